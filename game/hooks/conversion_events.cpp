/*
 * Decides when an authored analytics event is due and sends it, with its counters and its sent
 * mark kept in preferences. A game call raises a counter through Count, which then runs TryTrack.
 * That asks the virtual IsValid, so a subclass's thresholds are checked together with the base's
 * conditions. The data structs at the end pass one call on to each event in their list. Construct
 * has to supply the service before any counting, because the day check goes through it.
 */
#include "game/hooks/conversion_events.h"

#include <fmt/format.h>

#include "engine/assets/fields.h"
#include "engine/storage/preferences.h"
#include "framework/core/yeln_framework.h"
#include "game/hooks/marketing_analytics_service.h"

namespace Sanavel {
namespace {

// These suffixes are part of the stored keys. Renaming this one would lose the marks already
// saved, and an event that has gone out could go out again.
constexpr std::string_view kSent = ".sent";
constexpr std::string_view kProgressionCounter = ".ProgressionCounter";
constexpr std::string_view kInterstitialCounter = ".InterstitialCounter";
constexpr std::string_view kRewardedCounter = ".RewardedCounter";

}  // namespace

void CustomEventBase::Describe(Fields<CustomEventBase>& f) {
    f.Required("eventName", &CustomEventBase::eventName_);
    f.Required("conversionWindow", &CustomEventBase::conversionWindow_);
}

bool CustomEventBase::IsValid() const {
    // The window's end is exclusive: with a conversionWindow of 3, day indexes 0, 1 and 2 pass and
    // 3 does not.
    return !eventName_.empty() && !IsEventSent() && DayCounter() < conversionWindow_;
}

void CustomEventBase::TryTrack() {
    if (!IsValid()) return;
    YelnFramework::TrackEvent(eventName_);
    YelnFramework::LogPostInstallEvent(eventName_);
    // IsValid refuses a marked event, so later counts still raise the counter but send nothing.
    SetEventSent();
}

int CustomEventBase::DayCounter() const {
    return service_->GetDayIndexAfterFirstOpen();
}

bool CustomEventBase::IsEventSent() const {
    return Stored(kSent) == 1;
}

void CustomEventBase::SetEventSent() {
    Preferences::SetInt(Key(kSent), 1);
}

int CustomEventBase::Stored(std::string_view suffix) const {
    return Preferences::GetInt(Key(suffix));
}

void CustomEventBase::Count(std::string_view suffix) {
    // Adding 1.0 takes the sum in double, so the addition itself cannot overflow an int.
    Preferences::SetInt(Key(suffix), ToInt(Stored(suffix) + 1.0));
    TryTrack();
}

std::string CustomEventBase::Key(std::string_view suffix) const {
    // The suffix brings its own dot: the name "win5" with ".sent" gives
    // "Yeln.Analytics.CustomEvents.win5.sent".
    return fmt::format("{}.{}{}", SaveKeyPrefix, eventName_, suffix);
}

void ProgressionCountEvent::Describe(Fields<ProgressionCountEvent>& f) {
    f.Base<CustomEventBase>();
    f.Required("progressionCount", &ProgressionCountEvent::progressionCount_);
}

bool ProgressionCountEvent::IsValid() const {
    // With a progressionCount of 5, the win that raises the counter from 4 to 5 sends the event.
    return CustomEventBase::IsValid() && ProgressionCounter() >= progressionCount_;
}

int ProgressionCountEvent::ProgressionCounter() const {
    return Stored(kProgressionCounter);
}

void ProgressionCountEvent::OnProgression() {
    Count(kProgressionCounter);
}

void ImpressionCountEvent::Describe(Fields<ImpressionCountEvent>& f) {
    f.Base<CustomEventBase>();
    f.Optional("interstitialCount", &ImpressionCountEvent::interstitialCount_);
    f.Optional("rewardedCount", &ImpressionCountEvent::rewardedCount_);
}

bool ImpressionCountEvent::IsValid() const {
    // Both thresholds must be met. With 3 interstitials and 2 rewarded videos asked for, counters
    // of 3 and 1 still wait, and the next rewarded video sends the event. A threshold that is not
    // authored stays 0 and holds nothing back.
    return CustomEventBase::IsValid() && InterstitialCounter() >= interstitialCount_ &&
           RewardedCounter() >= rewardedCount_;
}

int ImpressionCountEvent::InterstitialCounter() const {
    return Stored(kInterstitialCounter);
}

int ImpressionCountEvent::RewardedCounter() const {
    return Stored(kRewardedCounter);
}

void ImpressionCountEvent::OnInterstitialShown() {
    Count(kInterstitialCounter);
}

void ImpressionCountEvent::OnRewardedShown() {
    Count(kRewardedCounter);
}

void ProgressionCountEventsData::Describe(Fields<ProgressionCountEventsData>& f) {
    f.Optional("progressionCountEvents", &ProgressionCountEventsData::progressionCountEvents);
}

void ProgressionCountEventsData::OnProgression() {
    for (ProgressionCountEvent& event : progressionCountEvents) event.OnProgression();
}

void ImpressionCountEventsData::Describe(Fields<ImpressionCountEventsData>& f) {
    f.Optional("impressionCountEvents", &ImpressionCountEventsData::impressionCountEvents);
}

void ImpressionCountEventsData::OnInterstitialShown() {
    for (ImpressionCountEvent& event : impressionCountEvents) event.OnInterstitialShown();
}

void ImpressionCountEventsData::OnRewardedShown() {
    for (ImpressionCountEvent& event : impressionCountEvents) event.OnRewardedShown();
}

}  // namespace Sanavel
