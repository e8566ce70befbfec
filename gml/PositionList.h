#pragma once

#include <string_view>
#include <vector>

namespace linderia {

// The values of a gml:posList or gml:pos text, as an XML list reads them: the pieces between
// runs of blanks, tabs, carriage returns and line feeds, so that a file writing one pair per
// line, or indenting them, gives the same values as one writing single blanks. A text of only
// whitespace gives none. The pieces point into `text`. Never fails.
std::vector<std::string_view> splitPositionList(std::string_view text);

// `text` without the blanks, tabs, carriage returns and line feeds around it, as XML reads a
// number or a name written with indentation. Points into `text`. Never fails.
std::string_view trimXmlSpace(std::string_view text);

}  // namespace linderia
