/*
 * Runs a stored callback after a delay picked by an index that moves on after each attempt and
 * stays on the last entry.
 */
#include "framework/core/common/exp_backoff.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {

void ExpBackoff::Init(std::function<void()> callback, std::vector<Seconds> delays, std::string name) {
    callback_ = std::move(callback);
    name_ = std::move(name);
    if (!delays.empty()) delays_ = std::move(delays);
    // A new list may be shorter than the count reached so far. The list is never empty, so the
    // subtraction cannot wrap.
    attemptCount_ = std::min(attemptCount_, delays_.size() - 1);
}

Task<> ExpBackoff::Restart() {
    DebugLog("CallBack Started.");
    const Seconds delay = delays_[attemptCount_];
    try {
        co_await Delay(delay, cancellation_.get_token());
        DebugLog(fmt::format("CallBack Invoked After {} Seconds.", delay.count()));
        callback_();
    } catch (const std::exception&) {
        DebugLog("CallBack Failed.");
    }
    // Moves after the wait, so overlapping calls share one delay. With seven delays the index
    // stops at 6.
    attemptCount_ = std::min(attemptCount_ + 1, delays_.size() - 1);
}

void ExpBackoff::Stop() {
    DebugLog("CallBack Stopped.");
    attemptCount_ = 0;
    Renew(cancellation_);
}

void ExpBackoff::DebugLog(std::string_view message) const {
    YelnLog::Log("ExponentialBackoff", fmt::format("{} :: Name= {} Attempt= {}", message, name_, attemptCount_));
}

}  // namespace YelnGames::Framework
