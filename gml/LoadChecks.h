#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace linderia::xml::detail {

// The deepest nesting of elements a loaded document may have. The node searches go down one
// call per level, so this bounds the stack they need; a parcel file nests about a dozen levels.
inline constexpr std::size_t kMaxNesting = 256;

// The largest file that is loaded. A parcel file takes a few kilobytes and a grouping of twenty
// thousand parcels about 45 MB, while the parsed tree needs several times the file's size: a
// larger file is refused before anything is read.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{256} << 20;

// Throws PlatformError "El archivo «path» es demasiado grande para leerlo (N MB; el máximo es
// 256 MB)" when `bytes` is above kMaxDocumentBytes.
void checkFileSize(const std::string& path, std::uintmax_t bytes);

// What the loader refuses in a parsed tree beyond what pugixml refuses, so that nothing loaded
// can be saved as XML that is not well-formed. `subject` opens the message ("El archivo «x»",
// "El texto"). Throws PlatformError
// - "<subject> tiene demasiados niveles de anidamiento (más de 256)" past kMaxNesting;
// - "<subject> no es un XML válido: <reason>" for text that is not UTF-8 made of XML characters
//   (character references included), a name that is not an XML name, an attribute repeated on
//   one element, or an XML declaration other than version="1.x" followed by an optional
//   encoding name and standalone="yes" or "no".
// Walks the tree once, without recursion.
void checkLoadedTree(const pugi::xml_document& doc, const std::string& subject);

// True when elements nest deeper than kMaxNesting. Walks the tree once, without recursion.
bool nestsTooDeeply(const pugi::xml_document& doc);

}  // namespace linderia::xml::detail
