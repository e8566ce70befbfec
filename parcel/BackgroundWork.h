#pragma once

#include <chrono>
#include <exception>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "parcel/Dialogs.h"

namespace linderia {

// Runs `work` (a reading that touches nothing but its own data) on a thread of its own while
// `dialogs` shows the progress under `what`, and gives its result or rethrows its exception.
// When the user cancels, WorkCancelled is thrown at once and the work is left to finish on its
// own: the thread owns everything it uses, and its result is dropped.
template <typename Work>
auto runWithProgress(Dialogs& dialogs, const std::string& what, Work work) -> decltype(work())
{
    using Result = decltype(work());
    std::promise<Result> promise;
    std::future<Result> result = promise.get_future();
    std::thread([promise = std::move(promise), work = std::move(work)]() mutable {
        try {
            promise.set_value(work());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }).detach();
    while (result.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready) {
        if (!dialogs.progress(what, 0, 0)) {
            dialogs.progressDone();
            throw WorkCancelled();
        }
    }
    dialogs.progressDone();
    return result.get();
}

}  // namespace linderia
