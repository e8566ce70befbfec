#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linderia {

// The lines of a multi-line box, without their line breaks.
using Lines = std::vector<std::string>;

enum class ReferenceKind { Cadastral, Local };

// The parcel as the main window holds it. Every value is text exactly as typed, loaded or
// imported; each field carries the name of the control it mirrors.
struct ParcelEntry {
    std::string ERefCatas;                          // the reference, untrimmed
    ReferenceKind kind = ReferenceKind::Cadastral;  // RBRefCatas / RBRefOtra
    std::string ESup;                               // the area in square metres
    std::string CBHuso = "30";                      // the UTM zone, any typed text
    Lines MX;                                       // X of vertex i on line i
    Lines MY;                                       // Y of vertex i on line i
};

// Line i of a list, or the empty text when the list has no such line.
inline const std::string& lineAt(const Lines& lines, std::size_t i)
{
    static const std::string empty;
    return i < lines.size() ? lines[i] : empty;
}

// Splits the text of a multi-line box into lines at "\n" (a "\r" before it is dropped); a line
// break at the very end makes no extra empty line, and the empty text has no line.
Lines splitLines(std::string_view text);

// Joins lines with "\n" into the text of a multi-line box.
std::string joinLines(const Lines& lines);

// Appends `from` at the end of `to`, moving its lines; an empty `to` takes the whole list, so a
// large list read into a fresh entry is never copied.
void appendLines(Lines& to, Lines&& from);

}  // namespace linderia
