/*
 * Puts the platform's app SDK, its event component and its crash reporter behind three readiness
 * flags. The bootstrap checks the dependencies and then raises the flags; calls made earlier are
 * dropped, not queued, so it has to finish before the first event, property or consent choice.
 * Events, properties and reports pass through one helper, which looks the component up in the root
 * container and turns a thrown standard exception into a warning. Event parameters become text of
 * limited length on the way.
 */
#include "framework/analytics/app_sdk_wrappers.h"

#include <fmt/format.h>

#include "engine/base/enums.h"
#include "engine/base/strings.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/sdk/analytics_sdks.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kEventsTag = "AppEventsWrapper";
constexpr std::string_view kCrashTag = "CrashReportWrapper";
constexpr std::string_view kBootstrapTag = "AppSdkBootstrap";
constexpr std::size_t kKeyLimit = 40;
constexpr std::size_t kValueLimit = 100;

// State shared by the three wrappers. The flags start as false, and nothing sets them back once
// they are raised.
struct ReadyFlags : System {
    bool appSdk = false;
    bool appEvents = false;
    bool crashReports = false;
};

ReadyFlags& Ready() {
    return Runtime::Use<ReadyFlags>();
}

template <class Sdk>
Sdk& Resolve() {
    return Runtime::Current().RootContainer().Resolve<Sdk>();
}

// The lookup happens inside the try block, so a component whose resolution throws a standard
// exception ends as a warning, just like a failed call. When `isReady` is false, nothing is
// resolved or logged. `call` runs before this returns, which lets callers capture their arguments
// by reference.
template <class Sdk>
void CallWhenReady(bool isReady, std::string_view tag, const std::function<void(Sdk&)>& call) {
    try {
        if (isReady) call(Resolve<Sdk>());
    } catch (const std::exception& error) {
        YelnLog::LogW(tag, error.what());
    }
}

void WithAppEvents(const std::function<void(IAppEventsSdk&)>& call) {
    CallWhenReady(Ready().appEvents, kEventsTag, call);
}

void WithCrashReporter(const std::function<void(ICrashReporter&)>& call) {
    CallWhenReady(Ready().crashReports, kCrashTag, call);
}

// A text of 40 characters passes a limit of 40 unchanged; one of 41 loses its last character and
// leaves a warning. The result is a view, so the text behind it has to outlive its use.
std::string_view Cut(std::string_view text, std::size_t limit, std::string_view what) {
    if (const std::size_t length = CharacterCount(text); length > limit) {
        YelnLog::LogW(kEventsTag, fmt::format("{} Length: {}! Limit is {}", what, length, limit));
    }
    return FirstCharacters(text, limit);
}

EventParameters ToSdkParameters(const EventParameters& parameters) {
    EventParameters texts;
    for (const auto& [wholeKey, value] : parameters) {
        const std::string_view key = Cut(wholeKey, kKeyLimit, "Key");
        if (!value.HasValue()) throw std::invalid_argument(fmt::format("The parameter {} has no value.", key));
        // Keys are compared after the cut: two keys of 45 characters that share their first 40
        // collide here. The exception ends in `CallWhenReady`, so the whole event is dropped with
        // a warning instead of losing one value.
        if (texts.Contains(key)) throw std::invalid_argument(fmt::format("Two parameters have the key {}.", key));
        texts.Set(key, Cut(value.ToText(), kValueLimit, "Value"));
    }
    return texts;
}

}  // namespace

bool AppEventsWrapper::IsInitialized() {
    return Ready().appEvents;
}

void AppEventsWrapper::LogAppEvent(const std::string& key, const EventParameters& parameters) {
    WithAppEvents([&](IAppEventsSdk& sdk) {
        // Converted before the SDK call, so bad parameters stop the event before anything is sent.
        const EventParameters texts = ToSdkParameters(parameters);
        sdk.LogEvent(key, texts);
        YelnLog::Log(kEventsTag, "LogEvent Key: " + key + ", Params: " + texts.ToJson());
    });
}

void AppEventsWrapper::LogAppEvent(const std::string& key) {
    WithAppEvents([&](IAppEventsSdk& sdk) {
        sdk.LogEvent(key, {});
        YelnLog::Log(kEventsTag, "LogEvent Key: " + key);
    });
}

void AppEventsWrapper::SetSceneView(const std::string& sceneName) {
    WithAppEvents([&](IAppEventsSdk& sdk) {
        sdk.LogEvent("screen_view", {{"screen_name", sceneName}});
        YelnLog::Log(kEventsTag, "LogEvent Key: screen_view, Params: screen_name:" + sceneName);
    });
}

void AppEventsWrapper::SetUserProperty(const std::string& name, const std::string& value) {
    WithAppEvents([&](IAppEventsSdk& sdk) {
        sdk.SetUserProperty(name, value);
        YelnLog::Log(kEventsTag, "SetUserProperty Key: " + name + ", Property: " + value);
    });
}

void AppEventsWrapper::SetPrivateUserProperty(const std::string& name, const std::string& value) {
    WithAppEvents([&](IAppEventsSdk& sdk) { sdk.SetUserProperty(name, value); });
}

void AppEventsWrapper::SetConsent(bool consent) {
    WithAppEvents([&](IAppEventsSdk& sdk) { sdk.SetCollectionEnabled(consent); });
}

void AppEventsWrapper::ListenTokenReceived(std::function<void(std::string_view)> handler) {
    CallWhenReady<IAppSdk>(IsInitialized(), kEventsTag, [&](IAppSdk& sdk) { sdk.ListenForPushToken(handler); });
}

bool CrashReportWrapper::IsInitialized() {
    return Ready().crashReports;
}

// The flag is raised last, so a failing `SetCollectionEnabled` leaves the reporter switched off.
// That exception reaches the caller, because this method does not go through `CallWhenReady`.
void CrashReportWrapper::Init() {
    if (IsInitialized()) return;
    Resolve<ICrashReporter>().SetCollectionEnabled(true);
    Ready().crashReports = true;
}

void CrashReportWrapper::InitKeys(bool consent) {
    CallWhenReady<IAppSdk>(IsInitialized() && consent, kCrashTag, [](IAppSdk& sdk) {
        // The callback goes through `WithCrashReporter` again because it may run after this method
        // has returned, outside the try block that guards the request.
        sdk.RequestAdvertisingIdentifier(
            [](std::string_view id) { WithCrashReporter([&](ICrashReporter& reporter) { reporter.SetUserId(id); }); });
    });
}

void CrashReportWrapper::SetCustomKey(const std::string& key, const std::string& value) {
    WithCrashReporter([&](ICrashReporter& reporter) { reporter.SetCustomKey(key, value); });
}

void CrashReportWrapper::LogException(const std::exception& exception) {
    WithCrashReporter([&](ICrashReporter& reporter) { reporter.LogException(exception.what()); });
}

void CrashReportWrapper::Log(const std::string& message) {
    WithCrashReporter([&](ICrashReporter& reporter) { reporter.Log(message); });
}

bool AppSdkBootstrap::IsInitialized() {
    return Ready().appSdk;
}

Task<bool> AppSdkBootstrap::Init() {
    // A repeated call answers false although the SDK is running; `IsInitialized` tells that case
    // from a failure.
    if (IsInitialized()) co_return false;

    // Bridges the callback to the coroutine: the lambda keeps its own copy of the source, and the
    // method resumes once a status is set.
    const CompletionSource<IAppSdk::DependencyStatus> checked;
    Resolve<IAppSdk>().CheckAndFixDependencies([checked](auto status) { checked.SetResult(status); });
    const IAppSdk::DependencyStatus status = co_await checked.GetTask();
    // The `appSdk` flag is still false on this path, so a later call runs the check again.
    if (status != IAppSdk::DependencyStatus::Available) {
        YelnLog::LogE(kBootstrapTag, fmt::format("Could not resolve the app SDK's dependencies: {}", EnumName(status)));
        co_return false;
    }
    Ready().appSdk = Resolve<IAppSdk>().HasDefaultApp();
    YelnLog::Log(kBootstrapTag, "The app SDK is ready.");
    CrashReportWrapper::Init();
    Ready().appEvents = true;
    co_return IsInitialized();
}

}  // namespace YelnGames::Framework
