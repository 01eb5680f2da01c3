#pragma once

#include <memory>
#include <optional>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "framework/backend/client/application.h"
#include "framework/backend/client/consent_cache.h"
#include "framework/backend/client/event_queue.h"
#include "framework/backend/client/http_rate_limiter_addon.h"
#include "framework/backend/client/registry.h"

namespace Harbex {

class Analytics;

/// What all of the client's services share for the whole run. Private to the client.
class ClientState : public System {
public:
    static ClientState& Get() { return Runtime::Use<ClientState>(); }

    /// Where the application keeps its files; a folder that goes with the run when the device offers none.
    std::filesystem::path PersistentPath();
    const ClientKeys& Keys();

    ServerSettings server;
    std::shared_ptr<INativeDialogPresenter> dialogPresenter;
    /// None until `Application::Initialize`.
    std::optional<DeviceIds> deviceIds;
    EventQueue events;
    HttpRateLimiterAddon rateLimiter;
    /// The server's time at real time 0, in milliseconds.
    std::optional<std::int64_t> timeReference;
    ConsentCache consents;
    Handle<Analytics> analytics;
    Event<bool> pauseChanged;

private:
    std::optional<ClientKeys> keys_;
    std::optional<TemporaryFolder> scratchFolder_;
};

void WriteLog(LogLevel level, std::string_view tag, std::string_view message);

/// `locale`, or the device's when it is empty.
std::string LocaleOrDefault(const std::string& locale);

}  // namespace Harbex
