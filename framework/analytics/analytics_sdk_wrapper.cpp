/*
 * Turns the framework's design, progression and advert events into calls on the product analytics
 * SDK. Each tracked event becomes an object that is sent at once if the SDK runs, waits in a queue
 * if it does not, or is dropped if consent is withheld. `Prepare` sets the keys and must come
 * before `Init`, which applies the consent, starts the SDK once and sends the queue in order. The
 * shared `State` lives in the runtime, so the wrapper's methods all work on the same flags and
 * queue.
 */
#include "framework/analytics/analytics_sdk_wrapper.h"

#include <algorithm>

#include "engine/base/enums.h"
#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/sdk/analytics_sdks.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

using Sdk = IProductAnalyticsSdk;

constexpr std::string_view kTag = "AnalyticsSdkWrapper";
constexpr std::size_t kMaxProgressionPartLength = 64;
constexpr std::size_t kMaxProgressionParts = 3;
/// Marks the keys of user properties, which must not reach design events.
constexpr std::string_view kRemovalText = "up.";
constexpr std::string_view kIllegalCharacter = ".";

// Resolved at each use, so the SDK must be registered in the root container before the first call.
Sdk& TheSdk() {
    return Runtime::Current().RootContainer().Resolve<Sdk>();
}

// If no field is marked, the fields pass unchanged, dots included. Otherwise every field is
// rewritten as text without the mark, and one that still has a dot is left out: "up.level" becomes
// "level", while "up.a.b" becomes "a.b" and is dropped. The mark is matched anywhere, not just at
// the start, so "setup.x" becomes "setx".
EventParameters CleanFields(const EventParameters& fields) {
    const auto isMarked = [](const EventParameters::Entry& field) {
        return ContainsText(field.first, kRemovalText) || ContainsText(field.second.ToText(), kRemovalText);
    };
    if (std::ranges::none_of(fields, isMarked)) return fields;

    EventParameters cleaned;
    for (const auto& [markedKey, markedValue] : fields) {
        const std::string key = ReplaceAll(markedKey, kRemovalText, "");
        const std::string value = ReplaceAll(markedValue.ToText(), kRemovalText, "");
        if (ContainsText(key, kIllegalCharacter) || ContainsText(value, kIllegalCharacter)) continue;
        // "up.level" beside "level" is such a clash. It ends the cleaning and yields the fields
        // unchanged.
        if (cleaned.Contains(key)) {
            YelnLog::LogE(kTag, fmt::format("Two fields clean to the same key: {}", key));
            return fields;
        }
        cleaned.Set(key, value);
    }
    return cleaned;
}

// A missing type, or text that names no `EndType`, means a start. Success and Skip both count as
// complete, and any other end as a failure.
Sdk::ProgressionStatus StatusOf(const ProgressionEvent& event) {
    const auto end = ParseEnum<EndType>(event.ProgressionType.value_or(""));
    if (!end) return Sdk::ProgressionStatus::Start;
    return end == EndType::Success || end == EndType::Skip ? Sdk::ProgressionStatus::Complete
                                                           : Sdk::ProgressionStatus::Fail;
}

/// The SDK numbers its values as we do, but has fewer; the others travel as `Undefined`.
template <class SdkEnum, class OurEnum>
SdkEnum ToSdk(OurEnum value) {
    // The conversion goes by number, not by name, so renumbering either enum would silently change
    // what is sent.
    const auto converted = static_cast<SdkEnum>(value);
    return EnumName(converted).empty() ? SdkEnum::Undefined : converted;
}

// An event that owns its data, so that it can wait in the queue after the caller's arguments are
// gone. Subclasses supply the SDK call in `Track` and their own members in `Summary`, which
// `ToJson` joins with the fields for the log.
class AnalyticsSdkEvent {
public:
    explicit AnalyticsSdkEvent(EventParameters fields) : fields_(std::move(fields)) {}
    virtual ~AnalyticsSdkEvent() = default;

    /// Sends it now.
    virtual void Track() const = 0;
    std::string ToJson() const {
        EventParameters members = Summary();
        members.Set("fields", fields_.ToJson());
        return members.ToJson();
    }

protected:
    virtual EventParameters Summary() const = 0;

    EventParameters fields_;
};

class DesignEvent : public AnalyticsSdkEvent {
public:
    DesignEvent(std::string name, std::optional<float> value, EventParameters fields)
        : AnalyticsSdkEvent(std::move(fields)), name_(std::move(name)), value_(value) {}

    // Cleaning happens only on sending, so the logged JSON still shows the marked fields. The
    // other event kinds send their fields uncleaned.
    void Track() const override { TheSdk().NewDesignEvent(name_, value_, CleanFields(fields_)); }

private:
    // An absent value is logged as an empty `EventValue`, so the key stays visible.
    EventParameters Summary() const override { return {{"name", name_}, {"value", value_ ? *value_ : EventValue()}}; }

    std::string name_;
    std::optional<float> value_;
};

// Carries the progression as one text with its levels parted by '|', and splits it only on
// sending.
class ProgressEvent : public AnalyticsSdkEvent {
public:
    ProgressEvent(Sdk::ProgressionStatus status, std::string progress, std::optional<int> score, EventParameters fields)
        : AnalyticsSdkEvent(std::move(fields)), status_(status), progress_(std::move(progress)), score_(score) {}

    void Track() const override {
        std::vector<std::string> levels;
        for (const std::string_view part : Split(progress_, '|')) {
            if (const std::size_t length = CharacterCount(part); length > kMaxProgressionPartLength) {
                YelnLog::LogW(
                    kTag, fmt::format("Progression Key Length is {}! Limit is {}", length, kMaxProgressionPartLength));
            }
            // A level that is too long is shortened, not refused: one of 70 characters goes out as
            // its first 64, after a warning.
            levels.emplace_back(FirstCharacters(part, kMaxProgressionPartLength));
        }
        // Too many levels drop the whole event: "a|b|c|d" gives four and is never sent.
        if (levels.size() > kMaxProgressionParts) {
            YelnLog::LogW(
                kTag, fmt::format("Progressions Length: {}! Progressions Length must be 1 or 2 or 3", levels.size()));
            return;
        }
        TheSdk().NewProgressionEvent(status_, levels, score_, fields_);
    }

private:
    EventParameters Summary() const override {
        return {{"status", EnumName(status_)}, {"progress", progress_}, {"score", score_ ? *score_ : EventValue()}};
    }

    Sdk::ProgressionStatus status_;
    std::string progress_;
    std::optional<int> score_;
};

class AdEvent : public AnalyticsSdkEvent {
public:
    AdEvent(AdAction action, AdType type, std::string mediation, std::string placement, EventParameters fields)
        : AnalyticsSdkEvent(std::move(fields)),
          action_(action),
          type_(type),
          mediation_(std::move(mediation)),
          placement_(std::move(placement)) {}

    void Track() const override {
        TheSdk().NewAdEvent(ToSdk<Sdk::AdAction>(action_), ToSdk<Sdk::AdType>(type_), mediation_, placement_, fields_);
    }

private:
    EventParameters Summary() const override {
        return {{"action", EnumName(action_)},
                {"type", EnumName(type_)},
                {"mediation", mediation_},
                {"placement", placement_}};
    }

    AdAction action_;
    AdType type_;
    std::string mediation_;
    std::string placement_;
};

struct State : System {
    bool isInitialized = false;
    /// Follows the consent, and is set until that is first given or withheld.
    bool isEnabled = true;
    bool isAdvertiserTrackingEnabled = false;
    // Holds events tracked before the SDK starts. It is emptied by `Init`, or by a refused
    // consent.
    std::vector<std::unique_ptr<AnalyticsSdkEvent>> queue;
};

// An exception is logged and goes no further, so one failing event does not keep the rest of the
// queue from being sent.
void Send(const AnalyticsSdkEvent& event) {
    try {
        event.Track();
    } catch (const std::exception& error) {
        YelnLog::LogE(kTag, error.what());
    }
}

void SendOrQueue(std::unique_ptr<AnalyticsSdkEvent> event) {
    State& state = Runtime::Use<State>();
    if (!state.isEnabled) return;
    // The text is made before the event is moved into the queue, as the pointer is empty after
    // that.
    YelnLog::Log(kTag, (state.isInitialized ? "Sending " : "Queueing ") + event->ToJson());
    if (state.isInitialized) {
        Send(*event);
    } else {
        state.queue.push_back(std::move(event));
    }
}

// Switches the SDK's automatic reports together, so that they follow the consent as tracked events
// do.
void SetReports(bool enabled) {
    Sdk::Options& options = TheSdk().Settings();
    options.submitAverageFrameRate = options.submitCriticalFrameRate = options.submitErrors = enabled;
}

}  // namespace

void AnalyticsSdkWrapper::Prepare(const YelnFrameworkSettings& settings) {
    YelnLog::Log(kTag, "Preparing the analytics SDK.");
    // An absent key registers as the empty one, as an absent value of the running platform does.
    const auto keyText = [](const std::optional<YelnPlatformSpecificString>& key) {
        return std::string(Trim(key.value_or(YelnPlatformSpecificString()).Text()));
    };
    const std::string gameKey = keyText(settings.AnalyticsSdkKeys.GameKey);
    const std::string secretKey = keyText(settings.AnalyticsSdkKeys.SecretKey);
    Sdk& sdk = TheSdk();
    sdk.SetKeys(Sdk::Platform::iOS, gameKey, secretKey);
    // On Android both entries hold the same keys; on other platforms the Android entry is removed.
    if (Device::Facts().platform == Platform::Android) {
        sdk.SetKeys(Sdk::Platform::Android, gameKey, secretKey);
    } else {
        sdk.RemovePlatform(Sdk::Platform::Android);
    }
    sdk.Settings().useApplicationBuildNumber = true;
    sdk.Settings().logInformation = false;
    // Reports stay off until `SetConsent` is called with a consent.
    SetReports(false);
}

// Without consent the SDK is not started, and a later call with consent can still start it. Once
// it runs, further calls only update the flags. The result tells whether the SDK has been started,
// so it stays true if consent is withdrawn afterwards.
Task<bool> AnalyticsSdkWrapper::Init(bool consent, bool isAdvertiserTrackingEnabled) {
    State& state = Runtime::Use<State>();
    state.isAdvertiserTrackingEnabled = isAdvertiserTrackingEnabled;
    SetConsent(consent);
    if (state.isEnabled && !state.isInitialized) {
        TheSdk().SubscribeMediationImpressions();
        TheSdk().Initialize();
        YelnLog::Log(kTag,
                     fmt::format("The analytics SDK is initialized. Sending {} queued events.", state.queue.size()));
        // The exchange empties the shared queue before the first send, so the loop runs over a
        // list that nothing else can change.
        for (const auto& event : std::exchange(state.queue, {})) Send(*event);
        state.isInitialized = true;
    }
    co_return state.isInitialized;
}

void AnalyticsSdkWrapper::SetConsent(bool consent) {
    State& state = Runtime::Use<State>();
    state.isEnabled = consent;
    // Events gathered before the refusal are discarded. None are added while consent is withheld,
    // so a later consent begins with an empty queue.
    if (!consent) state.queue.clear();
    SetReports(consent);
    YelnLog::Log(kTag, fmt::format("{} the analytics SDK. Consent: {}", consent ? "Enabling" : "Disabling", consent));
}

void AnalyticsSdkWrapper::TrackDesignEvent(const std::string& name, std::optional<float> value,
                                           const EventParameters& fields) {
    SendOrQueue(std::make_unique<DesignEvent>(name, value, fields));
}

void AnalyticsSdkWrapper::TrackProgressEvent(const ProgressionEvent& event, const std::string& progress,
                                             std::optional<int> score, const EventParameters& fields) {
    // The status is worked out now, because the queued event keeps no reference to `event`.
    SendOrQueue(std::make_unique<ProgressEvent>(StatusOf(event), progress, score, fields));
}

void AnalyticsSdkWrapper::TrackAdEvent(AdAction action, AdType type, const std::string& mediation,
                                       const std::string& placement, const EventParameters& fields) {
    SendOrQueue(std::make_unique<AdEvent>(action, type, mediation, placement, fields));
}

}  // namespace YelnGames::Framework
