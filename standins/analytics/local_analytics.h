#pragma once

#include <set>

#include "engine/base/object.h"
#include "engine/sdk/analytics_sdks.h"
#include "standins/analytics/json_lines_file.h"

namespace Engine {
class Container;
}

// Analytics sinks that write what they are told to files. Nothing leaves the machine, and no key is written.
namespace StandIns {

/// Each record has "time", in milliseconds since 1970, and "kind".
class LocalSink {
public:
    explicit LocalSink(std::filesystem::path file) : file_(std::move(file)) {}

    /// Those of this run and of earlier ones.
    std::vector<Engine::Json> Records() const;

protected:
    /// Drops the record while the sink is not collecting.
    void Write(std::string_view kind, const Engine::Json& members);

    bool isCollecting_ = false;

private:
    JsonLinesFile file_;
};

/// Its kinds are "design", "progression" and "ad". It collects from `Initialize` on, given keys for a platform.
class LocalProductAnalytics : public LocalSink, public Engine::IProductAnalyticsSdk {
public:
    using LocalSink::LocalSink;

    void SetKeys(Platform platform, std::string_view gameKey, std::string_view secretKey) override;
    void RemovePlatform(Platform platform) override { platforms_.erase(platform); }
    Options& Settings() override { return options_; }
    /// Revenue reaches this sink as design events already.
    void SubscribeMediationImpressions() override {}
    void Initialize() override;

    void NewDesignEvent(std::string_view name, std::optional<float> value,
                        const Engine::EventParameters& fields) override;
    void NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels, std::optional<int> score,
                             const Engine::EventParameters& fields) override;
    void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement,
                    const Engine::EventParameters& fields) override;

private:
    std::set<Platform> platforms_;
    Options options_;
};

/// Its kinds are "event" and "userProperty".
class LocalAppEvents : public LocalSink, public Engine::IAppEventsSdk {
public:
    explicit LocalAppEvents(std::filesystem::path file) : LocalSink(std::move(file)) { isCollecting_ = true; }

    void LogEvent(std::string_view name, const Engine::EventParameters& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetCollectionEnabled(bool enabled) override { isCollecting_ = enabled; }
};

/// Its kinds are "exception", "log", "key" and "userId".
class LocalCrashReporter : public LocalSink, public Engine::ICrashReporter {
public:
    using LocalSink::LocalSink;

    void SetCollectionEnabled(bool enabled) override { isCollecting_ = enabled; }
    void SetUserId(std::string_view id) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void LogException(std::string_view message) override;
    void Log(std::string_view message) override;
};

/// A device with neither an advertising identifier nor push messages, and with no advertising network to configure.
class LocalAppSdk : public Engine::Object, public Engine::IAppSdk, public Engine::IAdNetworkSdk {
public:
    /// What the check answers, a frame later. With none it never does.
    void Script(std::optional<DependencyStatus> answer) { answer_ = answer; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    bool HasDefaultApp() const override { return answer_ == DependencyStatus::Available; }
    void RequestAdvertisingIdentifier(std::function<void(std::string_view)>) override {}
    void ListenForPushToken(std::function<void(std::string_view)>) override {}
    void SetDataProcessingOptions(std::span<const std::string>) override {}

private:
    std::optional<DependencyStatus> answer_ = DependencyStatus::Available;
};

/// Binds the four under their own classes and their interfaces. The files go to "analytics" in the data folder.
void InstallAnalytics(Engine::Container& container);

}  // namespace StandIns
