#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace linderia {

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that cannot lead one.
std::size_t utf8SequenceLength(unsigned char lead);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short). Never fails.
bool isValidUtf8(std::string_view text);

// Appends `text`, read as Latin-1 (every byte is the code point of the same number), to `out`
// as UTF-8. Never fails.
void appendLatin1AsUtf8(std::string_view text, std::string& out);

// Shortens `text` by the bytes of a last UTF-8 sequence that lacks continuation bytes, as left
// when a line is cut at a byte count. Never fails.
void dropIncompleteUtf8Tail(std::string& text);

}  // namespace linderia
