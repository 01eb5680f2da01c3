#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "game/prelude.h"

namespace Sanavel {

/// The game's own tagged log. `OnLog` hears every line, whatever the level.
class Logger {
public:
    enum class LogLevel { ERROR, WARNING, DEBUG, NONE };

    static constexpr std::string_view TAG = "WVJ";

    /// Lets every line through, whichever level it is given.
    static void SetLogLevel(LogLevel /*level*/) { logLevel_ = LogLevel::NONE; }

    static void Log(std::string_view tag, std::string_view message) {
        Write(LogLevel::DEBUG, Engine::LogLevel::Info, tag, message);
    }
    static void LogW(std::string_view tag, std::string_view message) {
        Write(LogLevel::WARNING, Engine::LogLevel::Warning, tag, message);
    }
    static void LogE(std::string_view tag, std::string_view message) {
        Write(LogLevel::ERROR, Engine::LogLevel::Error, tag, message);
    }
    static std::string Format(std::string_view tag, std::string_view message) {
        return fmt::format("[{0}/{1}]: {2}", TAG, tag, message);
    }

    /// The tag and the message.
    static inline Event<std::string_view, std::string_view> OnLog;

private:
    static void Write(LogLevel needed, Engine::LogLevel kind, std::string_view tag, std::string_view message) {
        OnLog.Fire(tag, message);
        if (logLevel_ >= needed) Engine::Log::Write(kind, Format(tag, message));
    }

    static inline LogLevel logLevel_ = LogLevel::ERROR;
};

}  // namespace Sanavel
