#include "gml/NodeSearch.h"

namespace linderia {

xml::Node buscaNodo(const std::string& nombre, const xml::NodeList& lista)
{
    for (std::size_t i = 0; i < lista.count(); ++i) {
        const xml::Node nodo = lista.item(i);
        if (nodo.name() == nombre)
            return nodo;
        if (!nodo.hasChildNodes())
            continue;
        if (xml::Node encontrado = buscaNodo(nombre, nodo.childNodes()))
            return encontrado;
    }
    return {};
}

xml::Node buscaOcurrencia(const std::string& nombre, const xml::NodeList& lista, int posicion)
{
    xml::Node resultado;
    int contados = 0;
    for (std::size_t i = 0; i < lista.count() && contados < posicion; ++i) {
        const xml::Node nodo = lista.item(i);
        if (nodo.name() == nombre) {
            resultado = nodo;
            ++contados;
        }
        if (!nodo.hasChildNodes())
            continue;
        // The subtree is asked only for what is still missing, and counts once if it yields.
        if (xml::Node encontrado =
                buscaOcurrencia(nombre, nodo.childNodes(), posicion - contados)) {
            resultado = encontrado;
            ++contados;
        }
    }
    return resultado;
}

int CuentaOcurrencias(const std::string& nombre, const xml::NodeList& lista)
{
    int total = 0;
    for (std::size_t i = 0; i < lista.count(); ++i) {
        const xml::Node nodo = lista.item(i);
        if (nodo.name() == nombre)
            ++total;
        if (nodo.hasChildNodes())
            total += CuentaOcurrencias(nombre, nodo.childNodes());
    }
    return total;
}

}  // namespace linderia
