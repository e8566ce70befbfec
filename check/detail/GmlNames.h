#pragma once

#include <string_view>

namespace linderia::check {

// The namespaces of a cadastral parcel file, matched by URI whatever prefix a file binds them to.
inline constexpr std::string_view kGmlUri = "http://www.opengis.net/gml/3.2";
inline constexpr std::string_view kCadastralParcelsUri =
    "http://inspire.ec.europa.eu/schemas/cp/4.0";
inline constexpr std::string_view kOldCadastralParcelsUri =
    "http://inspire.ec.europa.eu/schemas/cp/3.0";
inline constexpr std::string_view kOldCadastralParcelsUrn =
    "urn:x-inspire:specification:gmlas:CadastralParcels:3.0";
inline constexpr std::string_view kBaseUri = "http://inspire.ec.europa.eu/schemas/base/3.3";
inline constexpr std::string_view kXlinkUri = "http://www.w3.org/1999/xlink";
inline constexpr std::string_view kXsiUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kWfsUri = "http://www.opengis.net/wfs/2.0";
inline constexpr std::string_view kXmlUri = "http://www.w3.org/XML/1998/namespace";

}  // namespace linderia::check
