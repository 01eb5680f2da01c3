/*
 * Turns clocks, frame counts and conditions into tasks, and combines tasks into new ones. The
 * single waits go through Wait into Scheduler::Add, and Poll later ends those that are ready. The
 * scheduler holds them weakly, so a wait lives only as long as its task is held by somebody.
 * WhenAll and Race use Follow to tie a result to the tasks it depends on.
 */
#include "engine/async/waits.h"

#include "engine/async/scheduler.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

using Moment = Scheduler::Moment;

/// Sixty frames of 1/60 s must make a second, whichever way they round.
constexpr double kClockSlack = 1e-5;

Task<> Wait(Moment moment, std::function<bool()> isReady, std::stop_token stop) {
    return Runtime::Current().Waits().Add(moment, std::move(isReady), std::move(stop));
}

Task<> WaitForClock(double (*clock)(), Seconds duration, std::stop_token stop) {
    // A delay of 1 s that starts at 10 is due at 10.99999, so a clock that rounding left at
    // 10.9999999 still ends it in that frame.
    const double due = clock() + duration.count() - kClockSlack;
    return Detail::Poll([clock, due] { return clock() >= due; }, std::move(stop));
}

/// Runs `react` when `source` ends, if anybody still wants `result` by then.
void Follow(const std::shared_ptr<TaskState>& result, const std::shared_ptr<TaskState>& source,
            std::function<void(TaskState& result, TaskState& source)> react) {
    // The result holds its source strongly, and the source's callback holds the result only
    // weakly. That avoids a cycle, and lets the source's wait go when nobody wants the result. The
    // plain reference to the source holds because the source itself stores the callback.
    result->DependOn(source);
    source->OnDone([weak = std::weak_ptr(result), &source = *source, react = std::move(react)] {
        if (const auto state = weak.lock()) react(*state, source);
    });
}

}  // namespace

Task<> Scheduler::Add(Moment moment, std::function<bool()> isReady, std::stop_token stop) {
    const auto state = Task<>::NewState();
    // A frame wait added in frame 7 is first tried in frame 8, while the other moments can still
    // come in frame 7.
    const std::int64_t firstFrame = Time::Frame() + (moment == Moment::Frame ? 1 : 0);
    waits_[static_cast<int>(moment)].push_back({state, std::move(isReady), std::move(stop), firstFrame});
    return Task<>(state);
}

void Scheduler::Poll(Moment moment) {
    std::vector<Wait>& waits = waits_[static_cast<int>(moment)];
    // Conditions and resumed waiters may add waits during the loop. Those land in the emptied
    // list, are first tried at the next poll, and queue up behind the older ones that remain.
    std::vector<Wait> polled = std::exchange(waits, {});
    std::erase_if(polled, TryFinish);
    std::ranges::move(waits, std::back_inserter(polled));
    waits = std::move(polled);
}

bool Scheduler::TryFinish(const Wait& wait) {
    const auto state = wait.state.lock();
    if (!state) return true;
    if (Time::Frame() < wait.firstFrame) return false;
    try {
        // A stop request wins over a condition that holds at the same poll.
        if (wait.stop.stop_requested()) {
            state->Cancel();
        } else if (!wait.isReady || wait.isReady()) {
            state->Succeed();
        }
    } catch (const std::exception&) {
        state->Fail(std::current_exception());
    }
    return !state->IsPending();
}

double Scheduler::Now() {
    return Time::state_.now;
}

double Scheduler::UnscaledNow() {
    return Time::state_.unscaledNow;
}

Task<> Delay(Seconds duration, std::stop_token stop) {
    return WaitForClock(Scheduler::Now, duration, std::move(stop));
}

Task<> DelayUnscaled(Seconds duration, std::stop_token stop) {
    return WaitForClock(Scheduler::UnscaledNow, duration, std::move(stop));
}

Task<> DelayFrames(int frames, std::stop_token stop) {
    // Three frames asked for in frame 10 end in frame 13. Zero or less still takes until the next
    // frame, as that is when the first poll comes.
    return Detail::Poll([due = Time::Frame() + frames] { return Time::Frame() >= due; }, std::move(stop));
}

Task<> EndOfFrame(std::stop_token stop) {
    return Wait(Moment::EndOfFrame, nullptr, std::move(stop));
}

Task<> NextFixedStep(std::stop_token stop) {
    return Wait(Moment::FixedStep, nullptr, std::move(stop));
}

Task<> Detail::Poll(std::function<bool()> condition, std::stop_token stop) {
    return Wait(Moment::Frame, std::move(condition), std::move(stop));
}

// Needs a `work` that has a state, because Follow dereferences it; Timeout returns finished tasks
// before it gets here.
void Detail::Race(const std::shared_ptr<TaskState>& result, const Task<>& work, Seconds limit,
                  std::function<void(TaskState&, TaskState&)> succeed) {
    Follow(result, work.State(), [succeed = std::move(succeed)](TaskState& to, TaskState& from) {
        if (from.Status() == TaskStatus::Succeeded) {
            succeed(to, from);
        } else {
            to.FailLike(from);
        }
    });
    // Only the result keeps this delay alive. Once the work has decided the result, its
    // dependencies are cleared and the next poll drops the delay.
    Follow(result, Delay(limit).State(),
           [](TaskState& to, TaskState&) { to.Fail(std::make_exception_ptr(TimeoutError())); });
}

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    const auto result = Task<>::NewState();
    // The extra one stands for the loop itself, so that tasks which have already ended cannot
    // complete the result before the rest are counted. Two pending tasks raise it to 3, the line
    // after the loop makes it 2, and their successes bring it to 0. An empty list succeeds at
    // once.
    const auto left = std::make_shared<std::size_t>(1);
    for (const Task<>& task : tasks) {
        // A task without a state has already succeeded.
        if (!task.State()) continue;
        ++*left;
        Follow(result, task.State(), [left](TaskState& to, TaskState& from) {
            if (from.Status() != TaskStatus::Succeeded) {
                to.FailLike(from);
            } else if (--*left == 0) {
                to.Succeed();
            }
        });
    }
    if (--*left == 0) result->Succeed();
    return Task<>(result);
}

// The unnamed parameter makes the object the coroutine's owner, which OwnerAmong takes from the
// first argument. If the wait fails or is cancelled, co_await throws and the callback is skipped.
Task<> After(const Object*, Task<> wait, std::function<void()> callback) {
    co_await wait;
    callback();
}

std::stop_token Renew(std::stop_source& source) {
    // The fresh source is in place before the old one is stopped, so a stop callback that looks at
    // `source` already sees the new one.
    std::exchange(source, {}).request_stop();
    return source.get_token();
}

void Progress::Report(float value) {
    // The coroutine runs on though its task is discarded. It is owned by this object and unwound
    // with it, so the captured pointer does not outlive its target.
    if (Changed.HasSubscribers()) After(this, NextFrame(), [this, value] { Changed.Fire(value); });
}

}  // namespace Engine
