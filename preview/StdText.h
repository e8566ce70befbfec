#pragma once

#include <QString>
#include <string>

namespace linderia {

// The modules speak UTF-8 std::string and Qt speaks QString; these two cross between them,
// both ways in UTF-8, so that a name with accents comes back as it went.
inline std::string toStd(const QString& text)
{
    return text.toStdString();
}

inline QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace linderia
