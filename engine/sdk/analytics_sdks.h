#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/sdk/event_parameters.h"

// The outside analytics components. The application binds them in the root container. Everything is called on the
// main thread and calls back on it.
namespace Engine {

/// Product analytics: design, progression and advert events.
class IProductAnalyticsSdk {
public:
    enum class Platform { iOS, Android };
    enum class ProgressionStatus { Start = 1, Complete, Fail };
    enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

    struct Options {
        bool useApplicationBuildNumber = false;
        bool submitAverageFrameRate = true;
        bool submitCriticalFrameRate = true;
        bool submitErrors = true;
        bool logInformation = true;
    };

    virtual ~IProductAnalyticsSdk() = default;

    /// Adds the platform when it is missing.
    virtual void SetKeys(Platform platform, std::string_view gameKey, std::string_view secretKey) = 0;
    virtual void RemovePlatform(Platform platform) = 0;
    virtual Options& Settings() = 0;
    /// Lets the SDK take impression revenue from the mediation by itself.
    virtual void SubscribeMediationImpressions() = 0;
    virtual void Initialize() = 0;

    virtual void NewDesignEvent(std::string_view name, std::optional<float> value, const EventParameters& fields) = 0;
    /// `levels` has one to three entries.
    virtual void NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                                     std::optional<int> score, const EventParameters& fields) = 0;
    virtual void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement,
                            const EventParameters& fields) = 0;
};

/// App events: named events with text parameters, and user properties.
class IAppEventsSdk {
public:
    virtual ~IAppEventsSdk() = default;

    virtual void LogEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    /// A failure that the application survived.
    virtual void LogException(std::string_view message) = 0;
    virtual void Log(std::string_view message) = 0;
};

/// The platform's app SDK, on which app events and crash reports stand.
class IAppSdk {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    virtual ~IAppSdk() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    virtual bool HasDefaultApp() const = 0;
    /// A device without an advertising identifier never calls back.
    virtual void RequestAdvertisingIdentifier(std::function<void(std::string_view)> onReceived) = 0;
    virtual void ListenForPushToken(std::function<void(std::string_view)> onReceived) = 0;
};

/// The social network's advertising SDK.
class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;

    virtual void SetDataProcessingOptions(std::span<const std::string> options) = 0;
};

}  // namespace Engine
