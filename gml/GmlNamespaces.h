#pragma once

#include <string_view>

// The namespaces of a cadastral parcel file, which readers match by URI whatever prefix a file
// binds them to.
namespace linderia::gmlns {

inline constexpr std::string_view kGml = "http://www.opengis.net/gml/3.2";
inline constexpr std::string_view kWfs = "http://www.opengis.net/wfs/2.0";
inline constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";

// Cadastral Parcels 4.0 and its base types, what the cadastre takes.
inline constexpr std::string_view kCp4 = "http://inspire.ec.europa.eu/schemas/cp/4.0";
inline constexpr std::string_view kBase = "http://inspire.ec.europa.eu/schemas/base/3.3";

// Cadastral Parcels 3.0, in its two published forms, with the base types it was written with. The
// URN form is the namespace as files of that version write it, word for word.
inline constexpr std::string_view kCp3 = "http://inspire.ec.europa.eu/schemas/cp/3.0";
inline constexpr std::string_view kCp3Urn =
    "urn:x-inspire:specification:gmlas:CadastralParcels:3.0";
inline constexpr std::string_view kBase32 = "http://inspire.ec.europa.eu/schemas/base/3.2";
inline constexpr std::string_view kBase32Urn = "urn:x-inspire:specification:gmlas:BaseTypes:3.2";

}  // namespace linderia::gmlns
