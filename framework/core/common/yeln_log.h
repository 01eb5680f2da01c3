#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

enum class YelnLogLevel { NONE = -1, ERROR, WARNING, DEBUG };

/// The framework's logger. `tag` names the service that speaks. Main thread only.
class YelnLog {
public:
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);

    /// Silences the log, whichever level is asked for. Until it is called, errors are written.
    static void SetLogLevel(YelnLogLevel level);
    static std::string Format(std::string_view tag, std::string_view message);

    /// Hears the tag and the message of every call, written or not.
    static inline Event<std::string_view, std::string_view> OnLog;
};

/// The logger, for services that receive it by injection.
class IDebugAdapter {
public:
    virtual ~IDebugAdapter() = default;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
};

class DebugAdapter : public IDebugAdapter {
public:
    void Log(std::string_view tag, std::string_view message) override { YelnLog::Log(tag, message); }
    void LogWarning(std::string_view tag, std::string_view message) override { YelnLog::LogW(tag, message); }
    void LogError(std::string_view tag, std::string_view message) override { YelnLog::LogE(tag, message); }
};

}  // namespace YelnGames::Framework
