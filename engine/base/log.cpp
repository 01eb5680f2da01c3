/*
 * Passes a line that clears the filter to the error stream, if it is severe enough, and then to
 * the listeners. One mutex guards the listener list and is held for the whole write, so lines from
 * several threads do not mix; the two thresholds are atomics and can be changed without it.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

// Recursive, because a listener is called under the lock and may log or change the listeners on
// the same thread.
std::recursive_mutex mutex;
std::vector<Log::Listener*> listeners;
std::atomic filter = LogLevel::Info;
std::atomic printed = LogLevel::Warning;

// Indexed by the value of LogLevel, so the order must follow the enum.
constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};

}  // namespace

Log::Listener::Listener(std::function<void(LogLevel, std::string_view)> callback) : callback_(std::move(callback)) {
    const std::lock_guard lock(mutex);
    listeners.push_back(this);
}

Log::Listener::~Listener() {
    const std::lock_guard lock(mutex);
    std::erase(listeners, this);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < filter) return;
    const std::lock_guard lock(mutex);
    if (level >= printed) fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], message);
    // A listener may add or remove listeners.
    for (Listener* listener : std::vector(listeners)) {
        // The loop walks a copy, which may still hold a listener that an earlier callback
        // destroyed. Looking it up in the live list avoids calling through a dangling pointer.
        if (std::ranges::count(listeners, listener) > 0) listener->callback_(level, message);
    }
}

void Log::SetFilter(LogLevel lowest) {
    filter = lowest;
}

LogLevel Log::Filter() {
    return filter;
}

void Log::SetPrinted(LogLevel lowest) {
    printed = lowest;
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // Tested before formatting, so that a dropped line costs no string.
    if (level >= filter) Write(level, fmt::vformat(format, args));
}

}  // namespace Engine
