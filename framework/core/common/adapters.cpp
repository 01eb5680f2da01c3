#include "framework/core/common/adapters.h"

#include "engine/async/main_thread.h"
#include "engine/base/culture.h"
#include "engine/host/device.h"

namespace YelnGames::Framework {

void ApplicationAdapter::Quit(int exitCode) {
    Device::Quit(exitCode);
}

void ApplicationAdapter::OpenURL(std::string_view url) {
    Device::OpenUrl(url);
}

Event<LogLevel, const std::string&>& ApplicationAdapter::LogMessageReceived() {
    if (!listener_) {
        // Any thread may log, and a subscriber may log in turn, so the lines travel through the frame loop.
        listener_.emplace([self = Handle(this)](LogLevel level, std::string_view line) {
            MainThread::Post([self, level, message = std::string(line)] {
                if (self) self->logMessageReceived_.Fire(level, message);
            });
        });
    }
    return logMessageReceived_;
}

CultureInfoAdapter::CultureInfoAdapter() : name_(Culture::Current().Name()) {}

}  // namespace YelnGames::Framework
