#include "gml/NodeSearch.h"

namespace linderia {

namespace {

// The searches walk the lists without making a handle for every node they pass; only the node
// they give back gets one.

xml::Node firstIn(const std::string& nombre, xml::SearchList lista)
{
    xml::SearchNode nodo;
    while (lista.next(nodo)) {
        if (nodo.nameIs(nombre))
            return nodo.handle();
        if (!nodo.hasChildNodes())
            continue;
        if (xml::Node encontrado = firstIn(nombre, xml::SearchList(nodo)))
            return encontrado;
    }
    return {};
}

xml::Node occurrenceIn(const std::string& nombre, xml::SearchList lista, int posicion)
{
    xml::Node resultado;
    int contados = 0;
    xml::SearchNode nodo;
    while (contados < posicion && lista.next(nodo)) {
        if (nodo.nameIs(nombre)) {
            resultado = nodo.handle();
            ++contados;
        }
        if (!nodo.hasChildNodes())
            continue;
        // The subtree is asked only for what is still missing, and counts once if it yields.
        if (xml::Node encontrado =
                occurrenceIn(nombre, xml::SearchList(nodo), posicion - contados)) {
            resultado = encontrado;
            ++contados;
        }
    }
    return resultado;
}

int countIn(const std::string& nombre, xml::SearchList lista)
{
    int total = 0;
    xml::SearchNode nodo;
    while (lista.next(nodo)) {
        if (nodo.nameIs(nombre))
            ++total;
        if (nodo.hasChildNodes())
            total += countIn(nombre, xml::SearchList(nodo));
    }
    return total;
}

// Counts the matches of `nombre` until `enough` are found; the count reached. `first`, when
// given, receives the first match unless it holds one already.
int countUpTo(const std::string& nombre, xml::SearchList lista, int enough,
              xml::Node* first = nullptr)
{
    int total = 0;
    xml::SearchNode nodo;
    while (total < enough && lista.next(nodo)) {
        if (nodo.nameIs(nombre)) {
            if (first && !*first)
                *first = nodo.handle();
            ++total;
        }
        if (total < enough && nodo.hasChildNodes())
            total += countUpTo(nombre, xml::SearchList(nodo), enough - total, first);
    }
    return total;
}

}  // namespace

xml::Node buscaNodo(const std::string& nombre, const xml::NodeList& lista)
{
    return firstIn(nombre, xml::SearchList(lista));
}

xml::Node buscaOcurrencia(const std::string& nombre, const xml::NodeList& lista, int posicion)
{
    return occurrenceIn(nombre, xml::SearchList(lista), posicion);
}

int CuentaOcurrencias(const std::string& nombre, const xml::NodeList& lista)
{
    return countIn(nombre, xml::SearchList(lista));
}

bool occursMoreThan(const std::string& nombre, const xml::NodeList& lista, int n)
{
    return n < 0 || countUpTo(nombre, xml::SearchList(lista), n + 1) > n;
}

xml::Node onlyOccurrence(const std::string& nombre, const xml::NodeList& lista, bool& several)
{
    xml::Node first;
    several = countUpTo(nombre, xml::SearchList(lista), 2, &first) > 1;
    return several ? xml::Node() : first;
}

}  // namespace linderia
