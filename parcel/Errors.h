#pragma once

#include <stdexcept>
#include <string>

namespace linderia {

// A failure of a platform operation (a text that is not a number, a division by a zero area, a
// file that cannot be read or written, XML that is not well-formed). It ends the command that
// raised it; the command's handler shows what() in the error box and the program goes on.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace linderia
