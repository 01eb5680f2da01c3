#pragma once

#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

namespace Harbex {
class Analytics;
}

namespace YelnGames::Framework {

class ISessionProvider;
class YelnFrameworkSettings;

/// The backend's sink for analytics. It adds the user properties to every event as "up." parameters, and keeps them as
/// the session's profile fields, by which the backend targets configurations and events.
class HarbexAnalyticsService : public Object, public IDisposable {
public:
    HarbexAnalyticsService(ISessionProvider& sessionService, const YelnFrameworkSettings& settings);
    ~HarbexAnalyticsService() override;

    /// Throws when nobody is logged in. Events are dropped until it has succeeded.
    void Init();
    void Dispose() override;

    virtual void TrackEvent(const std::string& name, const EventParameters& parameters);
    virtual void TrackEvent(const std::string& name) { TrackEvent(name, {}); }
    /// Before `Init` the first value of each key is held back for it.
    virtual void SetUserProperty(const std::string& key, const EventValue& value);
    virtual void SetUserProperties(const EventParameters& properties) { SetProfileFields(properties); }
    void LogPostInstallEvent(const std::string& name);

private:
    EventParameters InitialProfileFields() const;
    void SetProfileFields(const EventParameters& fields);
    void SetProfileField(const std::string& key, const EventValue& value) { SetProfileFields({{key, value}}); }

    ISessionProvider& sessionService_;
    const YelnFrameworkSettings& settings_;
    std::unique_ptr<Harbex::Analytics> analytics_;
    EventParameters userProperties_;
    EventParameters userPropertiesToSet_;
    bool isInitialized_ = false;
};

}  // namespace YelnGames::Framework
