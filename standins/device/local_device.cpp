/*
 * Supplies notifications and the rating prompt from inside the process. Notifications wait in a
 * map until a task that runs as long as their centre finds them due, then move to the displayed
 * ones and are announced. The rating prompt keeps its answer, session count and times in the
 * preference store, so its conditions span launches. `Init` has to come before either way of
 * showing it.
 */
#include "standins/device/local_device.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "engine/host/device.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_counter.h"
#include "engine/ui/alert_dialog.h"
#include "standins/device/notice.h"

namespace StandIns {

using namespace Engine;

namespace {

using Choice = IRatingAlert::Choice;

/// 1 once the player has rated or refused.
constexpr std::string_view kAnsweredKey = "RatingPrompt.Answered";
constexpr std::string_view kSessionsKey = "RatingPrompt.Sessions";
// Times, as text in seconds since 1970.
constexpr std::string_view kInstalledKey = "RatingPrompt.Installed";
constexpr std::string_view kPostponedKey = "RatingPrompt.Postponed";

class StoreSettings : public DataAsset {
public:
    static void Describe(Fields<StoreSettings>& f) { f.Required("page", &StoreSettings::page); }

    /// {0} stands for an application's identifier.
    std::string page;
};

REGISTER_TYPE(StoreSettings);

std::int64_t NowInSeconds() {
    return Time::UtcNow().time_since_epoch() / 1s;
}

void StoreNow(std::string_view key) {
    Preferences::SetString(key, std::to_string(NowInSeconds()));
}

/// Also true when no time is stored.
bool HasPassed(std::chrono::seconds span, std::string_view sinceKey) {
    const auto since = ParseNumber<std::int64_t>(Preferences::GetString(sinceKey));
    // A span of zero or less passes even if the stored time lies in the future, as after the clock
    // was set back. Otherwise, with 1000 stored and a span of 60, it passes from 1060 on.
    return !since || span <= 0s || *since <= NowInSeconds() - span.count();
}

void OnRatingChoice(Choice choice, const std::string& storeUrl) {
    // Postponing leaves the prompt unanswered, so it may return after the cooldown. The other two
    // choices end it for good, as far as `Show` is concerned.
    if (choice == Choice::Postpone) return StoreNow(kPostponedKey);
    Preferences::SetInt(kAnsweredKey, 1);
    // A page that opens is announced as every link is; one that cannot is not left unanswered.
    if (choice == Choice::Rate && !Device::OpenUrl(storeUrl)) Notice::Show("Thank you! The store could not be opened.");
}

}  // namespace

bool LocalNotificationCenter::AreEnabled(const std::optional<std::string>& channelId) const {
    // No channel at all counts as enabled, but an unknown channel or one without importance does
    // not.
    if (!channelId) return true;
    const auto channel = channels_.find(*channelId);
    return channel != channels_.end() && channel->second.importance > 0;
}

// A given id replaces what is scheduled under it. Without one, the next free number is taken: with
// 1 and 2 scheduled by the caller, the first chosen id is 3.
int LocalNotificationCenter::Send(const Record& record, const std::string& channelId, std::optional<int> id) {
    while (!id) {
        if (!scheduled_.contains(++lastChosenId_)) id = lastChosenId_;
    }
    scheduled_[*id] = {*id, channelId, record};
    return *id;
}

Task<> LocalNotificationCenter::DeliverWhenDue() {
    const auto findDue = [this] {
        // The search goes by id, so of two that are due in the same frame the lower id is
        // delivered first, whichever time is earlier.
        return std::ranges::find_if(scheduled_,
                                    [](const auto& entry) { return entry.second.record.fireTime <= Time::UtcNow(); });
    };
    const auto isOneDue = [&] { return findDue() != scheduled_.end(); };
    while (true) {
        co_await WaitUntil(isOneDue);
        while (isOneDue()) {
            // Taken out before the event fires, and searched for anew each time, because a
            // listener may send or cancel notifications and so change the map.
            const Delivery delivery = scheduled_.extract(findDue()).mapped();
            // The channel is judged at delivery, not in `Send`, so one registered in between
            // counts. A notification on a disabled channel is dropped.
            if (!AreEnabled(delivery.channel)) continue;
            displayed_[delivery.id] = delivery;
            Received.Fire(delivery);
        }
    }
}

std::string LocalRatingPrompt::StoreUrlOf(std::string_view applicationIdentifier) const {
    return FillPlaceholders(Assets::Load<StoreSettings>("data/device/store").page,
                            {PercentEncode(applicationIdentifier)});
}

void LocalRatingPrompt::Init(std::string storeUrl, Conditions conditions, Texts texts, bool /*useNativeReviewOnIos*/) {
    // Empty texts mark the first call, so a repeated `Init` changes the settings without counting
    // another session. This has to precede the assignment of `texts_` below.
    if (!texts_) IncrementStoredCounter(kSessionsKey);
    if (!Preferences::HasKey(kInstalledKey)) StoreNow(kInstalledKey);
    storeUrl_ = std::move(storeUrl);
    conditions_ = conditions;
    texts_ = std::move(texts);
}

// All conditions must hold at once. Since no custom events are counted here, a minimum above zero
// keeps the prompt from showing.
bool LocalRatingPrompt::AreConditionsMet() const {
    const bool isOnline = Device::NetworkReachability() != Reachability::Offline;
    return Preferences::GetInt(kAnsweredKey) == 0 && (isOnline || !conditions_.requireInternetConnection) &&
           Time::UtcNow() - launchTime_ >= conditions_.delayAfterLaunch &&
           HasPassed(conditions_.delayAfterInstall, kInstalledKey) &&
           HasPassed(conditions_.postponeCooldown, kPostponedKey) &&
           Preferences::GetInt(kSessionsKey) >= conditions_.minSessionsCount && conditions_.minCustomEventsCount <= 0;
}

bool LocalRatingPrompt::Show() {
    if (!texts_ || alert_ || !AreConditionsMet()) return false;
    ForceShow();
    return true;
}

void LocalRatingPrompt::ForceShow() {
    if (!texts_ || alert_) return;
    // The address is copied, so a later `SetStoreUrl` does not affect an alert that is already
    // open.
    const auto onChoice = [storeUrl = storeUrl_](Choice choice) { OnRatingChoice(choice, storeUrl); };
    // An alert of the game's own in the scene takes precedence over the general dialog.
    if (auto* custom = Scenes::FindFirst<IRatingAlert>()) return custom->Show(*texts_, onChoice);

    AlertDialog::Content content{texts_->title, texts_->message, {}, "sprites/ui/star"};
    // Maps a button's position to its choice, since an empty label gets no button. Without a
    // postpone label, button 1 means Reject.
    std::vector<Choice> choices;
    const auto offer = [&](Choice choice, const std::string& label) {
        if (label.empty()) return;
        content.buttons.push_back(label);
        choices.push_back(choice);
    };
    offer(Choice::Rate, texts_->rateButton);
    offer(Choice::Postpone, texts_->postponeButton);
    offer(Choice::Reject, texts_->rejectButton);
    alert_ = &AlertDialog::Show(this, content, [onChoice, choices](std::size_t button) { onChoice(choices[button]); });
}

void InstallDevice(Container& container) {
    container.Bind<LocalNotificationCenter>().As<INotificationCenter>();
    container.Bind<LocalRatingPrompt>().As<IRatingPrompt>();
    ShowOpenedLinks();
}

}  // namespace StandIns
