#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace linderia {

// A failure of a platform operation (a text that is not a number, a division by a zero area, a
// file that cannot be read or written, XML that is not well-formed). It ends the command that
// raised it; the command's handler shows what() in the error box and the program goes on.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text a user reads for a failure that ends a command: a PlatformError's own; for memory
// running out, Spanish words; for any other exception (a library's), Spanish words with its own
// text in brackets.
inline std::string failureText(const std::exception& error)
{
    if (dynamic_cast<const PlatformError*>(&error))
        return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "No hay memoria suficiente para terminar la operación.";
    return std::string("Error inesperado: la operación no ha podido terminar («") + error.what() +
           "»).";
}

// How every message names a file: the word "archivo" and its name as the user knows it, in «»,
// e.g. archivo «/a/b.txt». A message puts the article in front: "No se puede abrir el " + ...
inline std::string namedFile(std::string_view path)
{
    return "archivo «" + std::string(path) + "»";
}

// The texts of the platform failures, in the user's language. Each names what it is about as
// the user wrote it.
namespace platform {

// A text that does not convert to a number, quoted exactly as typed.
inline std::string notANumber(std::string_view text)
{
    return "«" + std::string(text) + "» no es un número válido.";
}

// A number beyond the range of a double.
inline constexpr const char* kOverflow =
    "Desbordamiento de coma flotante: el número es demasiado grande.";

// The centroid of a polygon whose area is 0: 0 divided by 0, and a sum divided by 0.
inline constexpr const char* kInvalidOperation =
    "Operación de coma flotante no válida: el área del polígono es 0.";
inline constexpr const char* kDivisionByZero = "División por cero: el área del polígono es 0.";

// An XML document used before anything was loaded into it.
inline constexpr const char* kNoDocument = "No hay ningún documento XML cargado.";

// An element read as a text that is missing.
inline constexpr const char* kNoText = "Falta un texto: el elemento está vacío o no existe.";

// A handle that refers to no node.
inline constexpr const char* kNoNode = "El nodo XML no existe.";

inline std::string noSingleText(const std::string& element)
{
    return "El elemento «" + element + "» no contiene un único texto.";
}

inline std::string cannotHoldAttributes(const std::string& node)
{
    return "El nodo «" + node + "» no admite atributos.";
}

inline std::string cannotMoveIntoItself(const std::string& node)
{
    return "No se puede mover el nodo «" + node + "» dentro de sí mismo ni de sus descendientes.";
}

inline std::string cannotAppend(const std::string& node, const std::string& parent)
{
    return "No se puede añadir el nodo «" + node + "» al nodo «" + parent + "».";
}

}  // namespace platform

}  // namespace linderia
