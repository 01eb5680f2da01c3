#include "framework/core/rating/rating_service.h"

#include <fmt/format.h>

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_counter.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kTag = "YelnGames.Framework.RatingService";
/// The checks since the last prompt.
constexpr std::string_view kCheckCountKey = "RatingService.CheckCount";
/// 1 once a prompt has been attempted.
constexpr std::string_view kShowCountKey = "RatingService.ShowCount";
constexpr std::string_view kTestingApplication = "com.example.ratingtest";

int CheckToShowRatingCount() {
    return Preferences::GetInt(kCheckCountKey);
}

int ShowCount() {
    return Preferences::GetInt(kShowCountKey);
}

int CountCheck() {
    return IncrementStoredCounter(kCheckCountKey);
}

}  // namespace

REGISTER_TYPE(CustomAndroidRatingWindow);

void RatingService::Initialize() {
    isEnabled_ = settings_.IsRatingPromptEnabled();
    minimumGamesPlayed_ = settings_.RatingPromptMinimumNumberOfGamesPlayed();
    firstRatingThreshold_ = settings_.FirstRatingThreshold();
    if (!isEnabled_) return;

    prompt_.Init(prompt_.StoreUrlOf(Device::Facts().identifier),
                 {.requireInternetConnection = true,
                  .postponeCooldown = std::chrono::seconds(settings_.RatingPromptPostponeCooldownInSeconds())},
                 {.title = "Like the game?",
                  .message = "Would you like to rate us?",
                  .rateButton = "Rate",
                  .postponeButton = "Later",
                  .rejectButton = ""},
                 /*useNativeReviewOnIos=*/true);
}

bool RatingService::OnReadyToShowRating(bool isPlayerHappy) {
    if (!isEnabled_) return false;
    if (ShowCount() == 0) {
        if (CountCheck() < firstRatingThreshold_ || !isPlayerHappy) return false;
    } else if (minimumGamesPlayed_ <= 0 || CountCheck() < minimumGamesPlayed_) {
        DebugLog("Cant Show.");
        return false;
    } else if (!isPlayerHappy) {
        DebugLog("Cant Show. Not Highscore nor level complete!");
        return false;
    }
    Preferences::SetInt(kCheckCountKey, 0);
    return TryToShow();
}

bool RatingService::TryToShow() {
    if (!isEnabled_) return false;
    DebugLog("Trying To Show Rating!");
    Preferences::SetInt(kShowCountKey, 1);
    return prompt_.Show();
}

bool RatingService::WillShowFirstRating() const {
    return isEnabled_ && ShowCount() == 0 && CheckToShowRatingCount() >= firstRatingThreshold_;
}

Task<> RatingService::ForceShowTesting() {
    const std::string ownUrl = prompt_.StoreUrl();
    prompt_.SetStoreUrl(prompt_.StoreUrlOf(kTestingApplication));
    prompt_.ForceShow();
    co_await Delay(1s);
    prompt_.SetStoreUrl(ownUrl);
}

void RatingService::DebugLog(std::string_view message) const {
    YelnLog::Log(kTag, fmt::format("Rating Interval: {} - Current Count: {} -- {}", CheckToShowRatingCount(),
                                   minimumGamesPlayed_, message));
}

void RatingInstaller::Install(Container& container) {
    container.Bind<RatingService>();
}

}  // namespace YelnGames::Framework
