#pragma once

#include <string>

#include "gml/XmlDocument.h"

namespace linderia {

// The first node named `nombre` (exact qualified name) in depth-first pre-order over the list
// and its descendants; a matching node's own descendants are not searched. None when absent.
xml::Node buscaNodo(const std::string& nombre, const xml::NodeList& lista);

// A node named `nombre` chosen by the counting rule: a node that matches counts one, and a
// child subtree that yields a node counts one as a whole; the search stops once `posicion`
// is reached and returns the last node counted, so a position past the last match yields the
// last match reached. None when nothing was counted or `posicion` < 1.
xml::Node buscaOcurrencia(const std::string& nombre, const xml::NodeList& lista, int posicion);

// The number of nodes named `nombre` in the list and all its descendants, nested ones included.
int CuentaOcurrencias(const std::string& nombre, const xml::NodeList& lista);

// CuentaOcurrencias(nombre, lista) > n, found without walking past the match that decides it.
bool occursMoreThan(const std::string& nombre, const xml::NodeList& lista, int n);

// The only node named `nombre` in the list and all its descendants, none when there is none,
// from one walk; when there are several, `several` is set and none is given, the walk having
// stopped at the second. The one node is the one buscaOcurrencia gives at position 1.
xml::Node onlyOccurrence(const std::string& nombre, const xml::NodeList& lista, bool& several);

}  // namespace linderia
