#pragma once

#include <string_view>

#include "gml/GmlNamespaces.h"

namespace linderia::check {

// The namespaces of a cadastral parcel file, matched by URI whatever prefix a file binds them to:
// the reader's, and the two the checker alone asks for.
inline constexpr std::string_view kGmlUri = gmlns::kGml;
inline constexpr std::string_view kCadastralParcelsUri = gmlns::kCp4;
inline constexpr std::string_view kOldCadastralParcelsUri = gmlns::kCp3;
inline constexpr std::string_view kOldCadastralParcelsUrn = gmlns::kCp3Urn;
inline constexpr std::string_view kBaseUri = gmlns::kBase;
inline constexpr std::string_view kXlinkUri = "http://www.w3.org/1999/xlink";
inline constexpr std::string_view kXsiUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kWfsUri = gmlns::kWfs;
inline constexpr std::string_view kXmlUri = gmlns::kXml;

}  // namespace linderia::check
