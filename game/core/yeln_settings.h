/*
 * Holds the settings of the game's services together in one data asset, which is read under a
 * fixed resource name. Each block is a nested type of its service and is stored by value, which is
 * why the full service headers are included here: a nested type cannot be declared ahead without
 * its class.
 */
#pragma once

#include "engine/assets/assets.h"
#include "game/core/audio/music_service.h"
#include "game/core/audio/sound_service.h"
#include "game/core/camera/camera_service.h"
#include "game/core/popups/popup_service.h"
#include "game/core/scenes/scene_service.h"
#include "game/hooks/marketing_analytics_service.h"
#include "game/levels/feedback/feedback_service.h"
#include "game/levels/hints/tutorial_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/currency/currency_service.h"

namespace Sanavel {

/// The game's tuning: one settings object for each of its services.
class YelnSettings : public DataAsset {
public:
    // Serves both the existence check and the load in Yeln::Settings, so the two cannot drift
    // apart.
    static constexpr auto kResourceName = "YelnSettings";

    static void Describe(Fields<YelnSettings>& f);

    // Like the accessors below, this returns a reference into the asset itself, not a copy. A
    // caller that writes through it changes the values for everyone who reads the same asset.
    SceneService::Settings& SceneServiceSettings() { return sceneServiceSettings_; }
    LevelService::Settings& LevelServiceSettings() { return levelServiceSettings_; }
    SoundService::Settings& SoundServiceSettings() { return soundServiceSettings_; }
    MusicService::Settings& MusicServiceSettings() { return musicServiceSettings_; }
    CurrencyService::Settings& CurrencyServiceSettings() { return currencySettings_; }
    PopupService::Settings& PopupServiceSettings() { return popupServiceSettings_; }
    FeedbackService::Settings& FeedbackServiceSettings() { return feedbackServiceSettings_; }
    TutorialService::Settings& TutorialServiceSettings() { return tutorialServiceSettings_; }
    CameraService::Settings& CameraServiceSettings() { return cameraServiceSettings_; }
    /// The level reward.
    CurrencyService::IncomeSettings& IncomeSettings() { return incomeSettings_; }
    // Has the same type as the level reward, so the compiler will not notice if a caller takes one
    // for the other.
    CurrencyService::IncomeSettings& DecorationItemsPriceSettings() { return itemPriceSettings_; }
    MarketingAnalyticsService::Settings& AnalyticsServiceSettings() { return analyticsServiceSettings_; }

private:
    SceneService::Settings sceneServiceSettings_;
    LevelService::Settings levelServiceSettings_;
    SoundService::Settings soundServiceSettings_;
    MusicService::Settings musicServiceSettings_;
    CurrencyService::Settings currencySettings_;
    PopupService::Settings popupServiceSettings_;
    FeedbackService::Settings feedbackServiceSettings_;
    TutorialService::Settings tutorialServiceSettings_;
    CameraService::Settings cameraServiceSettings_;
    // The reward and the price blocks share a type and are told apart only by their field names,
    // here and in Describe.
    CurrencyService::IncomeSettings incomeSettings_;
    CurrencyService::IncomeSettings itemPriceSettings_;
    MarketingAnalyticsService::Settings analyticsServiceSettings_;
};

}  // namespace Sanavel
