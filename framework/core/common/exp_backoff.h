#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/time.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Retries an operation after growing waits. Its owner calls `Restart` after a failure and `Stop` after a success.
class ExpBackoff : public Object {
public:
    /// Without `delays` the waits are 1, 2, 5, 10, 25, 45 and 60 s. The last one repeats. `name` is for the log.
    void Init(std::function<void()> callback, std::vector<Seconds> delays = {}, std::string name = {});
    /// Waits the next delay in scaled time, then calls back once. It never fails and leaves earlier waits pending.
    Task<> Restart();
    /// Cancels the pending waits and starts the series again. A wait that it cuts short still counts as an attempt.
    void Stop();

private:
    void DebugLog(std::string_view message) const;

    std::function<void()> callback_;
    std::vector<Seconds> delays_{1s, 2s, 5s, 10s, 25s, 45s, 60s};
    std::string name_;
    std::size_t attemptCount_ = 0;
    std::stop_source cancellation_;
};

}  // namespace YelnGames::Framework
