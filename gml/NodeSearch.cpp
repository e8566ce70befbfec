#include "gml/NodeSearch.h"

namespace linderia {

namespace {

// The searches walk the lists without making a handle for every node they pass; only the node
// they give back gets one.

xml::Node firstIn(const std::string& name, xml::SearchList list)
{
    xml::SearchNode node;
    while (list.next(node)) {
        if (node.nameIs(name))
            return node.handle();
        if (!node.hasChildNodes())
            continue;
        if (xml::Node found = firstIn(name, xml::SearchList(node)))
            return found;
    }
    return {};
}

xml::Node occurrenceIn(const std::string& name, xml::SearchList list, int position)
{
    xml::Node result;
    int counted = 0;
    xml::SearchNode node;
    while (counted < position && list.next(node)) {
        if (node.nameIs(name)) {
            result = node.handle();
            ++counted;
        }
        if (!node.hasChildNodes())
            continue;
        // The subtree is asked only for what is still missing, and counts once if it yields.
        if (xml::Node found = occurrenceIn(name, xml::SearchList(node), position - counted)) {
            result = found;
            ++counted;
        }
    }
    return result;
}

int countIn(const std::string& name, xml::SearchList list)
{
    int total = 0;
    xml::SearchNode node;
    while (list.next(node)) {
        if (node.nameIs(name))
            ++total;
        if (node.hasChildNodes())
            total += countIn(name, xml::SearchList(node));
    }
    return total;
}

// Counts the matches of `name` until `enough` are found; the count reached. `first`, when
// given, receives the first match unless it holds one already.
int countUpTo(const std::string& name, xml::SearchList list, int enough, xml::Node* first = nullptr)
{
    int total = 0;
    xml::SearchNode node;
    while (total < enough && list.next(node)) {
        if (node.nameIs(name)) {
            if (first && !*first)
                *first = node.handle();
            ++total;
        }
        if (total < enough && node.hasChildNodes())
            total += countUpTo(name, xml::SearchList(node), enough - total, first);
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
