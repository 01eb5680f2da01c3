#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "framework/prelude.h"

// The application and the current culture, for services that receive them by injection.
namespace YelnGames::Framework {

class IApplicationAdapter {
public:
    virtual ~IApplicationAdapter() = default;
    virtual void Quit(int exitCode = 0) = 0;
    /// Only http and https links are opened.
    virtual void OpenURL(std::string_view url) = 0;
};

class ILogMessageTracker {
public:
    virtual ~ILogMessageTracker() = default;
    /// The engine's log lines, on the main thread.
    virtual Event<LogLevel, const std::string&>& LogMessageReceived() = 0;
};

class ApplicationAdapter : public Object, public IApplicationAdapter, public ILogMessageTracker {
public:
    void Quit(int exitCode = 0) override;
    void OpenURL(std::string_view url) override;
    Event<LogLevel, const std::string&>& LogMessageReceived() override;

private:
    Event<LogLevel, const std::string&> logMessageReceived_;
    std::optional<Log::Listener> listener_;
};

class ICultureInfo {
public:
    virtual ~ICultureInfo() = default;
    /// A language tag such as "en-US".
    virtual const std::string& Name() const = 0;
};

/// Names the culture that was current when it was made.
class CultureInfoAdapter : public ICultureInfo {
public:
    CultureInfoAdapter();
    const std::string& Name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace YelnGames::Framework
