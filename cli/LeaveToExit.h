#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace linderia::cli {

// What a command built over the files it read (a parsed document, the table of its vertices),
// handed to the end of the process: a command runs once and the process ends, and the system
// takes the process's memory back at once, where taking a large document apart would visit each
// of its nodes. Never freed.
void keepToExit(std::shared_ptr<void> built);

template <class T>
void leaveToExit(T&& built)
{
    keepToExit(std::make_shared<std::decay_t<T>>(std::forward<T>(built)));
}

}  // namespace linderia::cli
