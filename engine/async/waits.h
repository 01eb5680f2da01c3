#pragma once

#include <stop_token>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/base/time.h"

// Things to await. A wait ends as cancelled at the first poll after its stop token is triggered, and is dropped when
// nobody holds it any more.
namespace Engine {

/// Scaled time; at least until the next frame.
[[nodiscard]] Task<> Delay(Seconds duration, std::stop_token stop = {});
[[nodiscard]] Task<> DelayUnscaled(Seconds duration, std::stop_token stop = {});
[[nodiscard]] Task<> DelayFrames(int frames, std::stop_token stop = {});
[[nodiscard]] inline Task<> NextFrame(std::stop_token stop = {}) {
    return DelayFrames(1, std::move(stop));
}
/// After this frame's drawing.
[[nodiscard]] Task<> EndOfFrame(std::stop_token stop = {});
/// After the next physics step.
[[nodiscard]] Task<> NextFixedStep(std::stop_token stop = {});

namespace Detail {
Task<> Poll(std::function<bool()> condition, std::stop_token stop);
/// Makes `result` end like `work`, through `succeed`, unless `limit` passes first.
void Race(const std::shared_ptr<TaskState>& result, const Task<>& work, Seconds limit,
          std::function<void(TaskState& result, TaskState& work)> succeed);
}  // namespace Detail

/// Polls once a frame, first in the next one.
template <class Condition>
[[nodiscard]] Task<> WaitUntil(Condition&& condition, std::stop_token stop = {}) {
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<Condition>,
                  "g++ 12 destroys a temporary lambda inside co_await twice: give it a name first");
    return Detail::Poll(std::forward<Condition>(condition), std::move(stop));
}

/// Ends when all have succeeded, or with the first that does not.
[[nodiscard]] Task<> WhenAll(const std::vector<Task<>>& tasks);
template <std::derived_from<Task<>>... Tasks>
[[nodiscard]] Task<> WhenAll(const Tasks&... tasks) {
    return WhenAll(std::vector<Task<>>{tasks...});
}

/// Fails with TimeoutError after `limit` of scaled time. The work itself runs on.
template <class T>
[[nodiscard]] Task<T> Timeout(const Task<T>& work, Seconds limit) {
    if (work.IsDone()) return work;
    const Task<T> result = CompletionSource<T>().GetTask();
    Detail::Race(result.State(), work, limit, [](TaskState& to, [[maybe_unused]] TaskState& from) {
        if constexpr (std::is_void_v<T>) {
            to.Succeed();
        } else {
            static_cast<ValueState<T>&>(to).SucceedWith(*static_cast<ValueState<T>&>(from).value);
        }
    });
    return result;
}

/// Calls back once `wait` has succeeded, unless `owner` has ended by then: `After(this, Delay(1s), [this] { ... })`.
Task<> After(const Object* owner, Task<> wait, std::function<void()> callback);

/// Cancels whatever holds a token of `source`, and gives the first token of a fresh one.
std::stop_token Renew(std::stop_source& source);

/// Hands reports, in a later frame, to those who were listening when they were made.
class Progress : public Object {
public:
    void Report(float value);

    Event<float> Changed;
};

}  // namespace Engine
