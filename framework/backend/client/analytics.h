#pragma once

#include <functional>
#include <string>

#include "engine/sdk/event_parameters.h"
#include "framework/backend/client/harbex_service.h"

namespace Harbex {

/// The player's event log. Events wait on disk, and go out in batches every 30 s and when the application pauses.
class Analytics : public AsyncService {
public:
    /// Beyond this many waiting events, the oldest are dropped.
    static constexpr int kMaxQueuedEvents = 1000;

    /// Throws `InvalidOperationError` when the session has no player.
    explicit Analytics(Session& session);
    ~Analytics() override;

    void Log(const std::string& name, const EventParameters& parameters = {});
    /// Logs through the newest component that is not disposed; without one it does nothing.
    static void LogStatic(const std::string& name, const EventParameters& parameters = {});
    /// The same, for what happens in the privacy operations.
    static void LogGdprEvent(const char* event, const EventParameters& details = {});
    void LogPostInstallEvent(const std::string& name);
    /// Hears the name of each post-install event.
    void SetAttributionHandler(std::function<void(const std::string&)> handler) { attribution_ = std::move(handler); }

private:
    class Queue;

    void FlushPeriodically();
    void Flush();

    std::unique_ptr<Queue> queue_;
    bool isFlushing_ = false;
    std::function<void(const std::string&)> attribution_;
};

}  // namespace Harbex
