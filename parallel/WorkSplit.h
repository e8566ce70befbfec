#pragma once

// Where one job is shared by two threads, and from what size on. Each split is measured against
// one thread doing the whole job (bench/CheckBench.cpp, the BM_Split rows; docs/performance.md)
// and is kept because it pays there; below its size the thread costs more than it saves.

#include <cstddef>
#include <future>
#include <utility>

namespace linderia::parallel {

// The walk that checks a parsed document (xml::parseXml): from this size of text on, a second
// thread walks the root's children from the middle one on.
inline constexpr std::size_t kSharedWalkFrom = std::size_t{1} << 20;

// The checker (check::checkGml): from this many bytes of the files checked together on, the
// schema validation runs beside the parse and the checks of the parcels, and the checks of the
// gml:id fall to whichever of the two is free first.
inline constexpr std::size_t kValidationBesideFrom = std::size_t{64} << 10;

// Runs `work` on a thread of its own when `beside` (or, when no thread can be had, when its
// result is first asked for), else on the thread that first asks for its result. Either way the
// future gives the same result, and waits for `work` when destroyed.
template <class Work>
[[nodiscard]] auto runBeside(Work&& work, bool beside = true)
{
    return std::async(beside ? std::launch::async | std::launch::deferred : std::launch::deferred,
                      std::forward<Work>(work));
}

}  // namespace linderia::parallel
