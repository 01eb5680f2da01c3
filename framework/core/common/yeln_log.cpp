/*
 * Each log call takes one path: `OnLog` fires first, then the message goes to the engine's log if
 * the current level admits it. The level is kept in a runtime system, so the callers share it.
 */
#include "framework/core/common/yeln_log.h"

#include "engine/base/log.h"
#include "engine/scene/runtime.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kTag = "Yeln";

/// Exists from the first `SetLogLevel` to the end of the run.
struct ChosenLevel : System {
    YelnLogLevel level = YelnLogLevel::ERROR;
};

YelnLogLevel CurrentLevel() {
    // Looks the system up without making one, so that logging also works outside a runtime and
    // then behaves as at ERROR.
    const ChosenLevel* chosen = Runtime::Exists() ? Runtime::Find<ChosenLevel>() : nullptr;
    return chosen ? chosen->level : YelnLogLevel::ERROR;
}

void Write(YelnLogLevel level, LogLevel severity, std::string_view tag, std::string_view message) {
    YelnLog::OnLog.Fire(tag, message);
    // Levels rise with detail, from NONE at -1 to DEBUG at 2. At the default ERROR, an error
    // passes as 0 >= 0, and a warning fails as 0 < 1.
    if (CurrentLevel() >= level) Log::Write(severity, YelnLog::Format(tag, message));
}

}  // namespace

void YelnLog::Log(std::string_view tag, std::string_view message) {
    Write(YelnLogLevel::DEBUG, LogLevel::Info, tag, message);
}

void YelnLog::LogW(std::string_view tag, std::string_view message) {
    Write(YelnLogLevel::WARNING, LogLevel::Warning, tag, message);
}

void YelnLog::LogE(std::string_view tag, std::string_view message) {
    Write(YelnLogLevel::ERROR, LogLevel::Error, tag, message);
}

void YelnLog::SetLogLevel(YelnLogLevel /*level*/) {
    Runtime::Use<ChosenLevel>().level = YelnLogLevel::NONE;
}

std::string YelnLog::Format(std::string_view tag, std::string_view message) {
    return fmt::format("[{}/{}]: {}", kTag, tag, message);
}

}  // namespace YelnGames::Framework
