#pragma once

#include <optional>
#include <string>
#include <utility>

namespace linderia {

// Why a step whose failure is expected (a file that holds no ring to take, a system that gives no
// zone, parcels that do not unite) gave nothing: a Spanish text the user can read as it is.
struct Problem {
    std::string text;
};

// The value of such a step, or the problem that kept it from being made. As pugixml's
// xml_parse_result, it is tested first and read after: `if (!result) ... result.problem()`,
// otherwise `*result`. `Why` is Problem unless a caller needs more than the text to decide what
// to do (it then holds a `text` too).
template <typename T, typename Why = Problem>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Why problem) : problem_(std::move(problem)) {}

    explicit operator bool() const { return value_.has_value(); }

    // The value; only when the result holds one.
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Why there is no value; empty words when there is one.
    const Why& problem() const { return problem_; }

private:
    std::optional<T> value_;
    Why problem_;
};

}  // namespace linderia
