// What libxml2 says of a text validated against the schema: its errors kept with their lines and
// nodes, and its refusal of a text as XML.

#include "check/detail/SchemaProblems.h"

namespace linderia::check::schema {

std::string messageOf(const xmlError& error)
{
    std::string message = error.message ? error.message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

void keepProblem(void* sink, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    static_cast<std::vector<Problem>*>(sink)->push_back(
        {messageOf(*error), error->line, static_cast<xmlNodePtr>(error->node), {}});
}

Validation refusalOf(const std::vector<Problem>& parsing, bool wellFormed)
{
    Validation validation;
    validation.refusal = wellFormed
                             ? "El archivo no cumple las reglas de los espacios de nombres XML"
                             : "El archivo no es XML bien formado";
    if (!parsing.empty())
        validation.first = parsing.front();
    return validation;
}

}  // namespace linderia::check::schema
