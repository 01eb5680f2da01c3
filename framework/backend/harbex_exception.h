#pragma once

#include <stdexcept>
#include <string>

#include "engine/async/task.h"
#include "framework/backend/client/errors.h"

namespace YelnGames::Framework {

/// Carries one of the backend client's error codes into awaiting code. Every member of the code has its name.
template <Engine::FullyNamedEnum T>
class HarbexException : public std::runtime_error {
public:
    /// The message is the code's name.
    explicit HarbexException(T errorCode) : HarbexException(errorCode, Harbex::CodeName(errorCode)) {}
    HarbexException(T errorCode, const std::string& message) : std::runtime_error(message), errorCode_(errorCode) {}

    T ErrorCode() const { return errorCode_; }

private:
    T errorCode_;
};

/// Turns a client operation's pair of callbacks into a task: `call` starts the operation with the two it is given.
/// The first of them to run counts. The error callback's code, and its message if it has one, fail the task as a
/// `HarbexException`. When `service` is disposed before either has run, the task ends as cancelled.
///
///     return Bridge<Erasure>(eraser, [&](auto onSuccess, auto onError) { eraser.GetErasureState(onSuccess, onError);
///     });
template <class Result = void, class Service, class Call>
Task<Result> Bridge(const Service& service, Call&& call) {
    const CompletionSource<Result> source;
    std::forward<Call>(call)(
        [source](const auto&... result) {
            if constexpr (std::is_same_v<Result, bool> && sizeof...(result) == 0) {
                source.SetResult(true);
            } else {
                source.SetResult(result...);
            }
        },
        [source]<class Code>(Code code, const auto&... message) {
            source.SetException(HarbexException<Code>(code, message...));
        });
    return service.EndWithService(source.GetTask());
}

}  // namespace YelnGames::Framework
