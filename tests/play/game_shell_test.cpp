/*
 * Runs the real game through the play fixture and checks what surrounds the levels: music and
 * switches, consent, restarts, adverts, the offline popup and analytics. A test sets its
 * configuration first and then enters a level, so that the game starts with it. It then acts with
 * the scripted finger, by firing signals or by calling a service, and reads the outcome from
 * recorders, preferences, live scenes or sent events. Signal handlers hang on one listener owned
 * by the fixture, not on a game node.
 */
#include "engine/audio/audio_system.h"
#include "engine/audio/haptic_device.h"
#include "engine/host/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "framework/core/yeln_framework.h"
#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/core/utils/finger_controller.h"
#include "game/hooks/advert_services.h"
#include "game/hooks/analytics_service.h"
#include "game/hooks/marketing_analytics_service.h"
#include "game/levels/order/level_service.h"
#include "tests/play/game_fixture.h"
#include "tests/play/sent_events.h"

namespace App {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class GameShell : public GameTest {
protected:
    // Matches part of the node's path, so a leading slash in the name ties the match to the start
    // of a node's name. Buttons without a tap point are passed over, and the first match wins. The
    // wait lets the interface react before the next lookup. A miss fails the test but does not
    // stop the caller's loop.
    void TapButton(std::string_view name) {
        for (const Button* button : Scenes::FindAll<Button>()) {
            const auto point = button->TapPoint();
            if (!point || button->GetNode().Path().find(name) == std::string::npos) continue;
            GetHand().Tap(*point);
            return GetHand().Wait(1.2s);
        }
        FAIL() << name << " cannot be tapped";
    }
    static int SoundsPlayed() {
        int count = 0;
        for (const auto& [name, times] : AudioSystem::Recorder().Played()) count += times;
        return count;
    }
    void CountInterstitialRequests() {
        Service<SignalBus>().Subscribe<ShowInterstitialSignal>(&listener, [this](const auto&) { ++requests; });
    }

    Object listener;
    int requests = 0;
};

TEST_F(GameShell, TheLobbyAndALevelHaveMusicAndTheSwitchesStayOffAfterARestart) {
    EnterLevel();
    GetHand().Wait(1.5s);
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/music/clinic"), 1);
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/music/treatment"), 1);
    EXPECT_FALSE(FingerController::HasInstance());
    // Settings comes first because the three switches are looked for in what it opens.
    for (const char* button : {"/Settings", "/Sound", "/Music", "/Haptics"}) TapButton(button);

    Launch();
    // Recording begins before Start, so that a buzz during startup would count too.
    HapticDevice::StartRecording();
    application->Start();
    ASSERT_TRUE(player->PlayLevel()) << Report();
    EXPECT_EQ(SoundsPlayed(), 0);
    EXPECT_THAT(HapticDevice::Recorded(), IsEmpty());
}

TEST_F(GameShell, TheSettingsReopenTheConsentDialog) {
    ASSERT_TRUE(WriteFile(Device::DataPath() / "backend/config.json", R"({"TcfConsentDialogEnabled": true})"));
    EnterLevel();
    GetHand().Wait(1.5s);
    // Each character of this string is the consent for one purpose, 1 for granted and 0 for
    // refused, so the first one shows whether the choice changed.
    EXPECT_THAT(Preferences::GetString("IABTCF_PurposeConsents"), testing::StartsWith("1"));

    for (const char* button : {"/Settings", "/Privacy", "/Reject all"}) TapButton(button);
    EXPECT_THAT(Preferences::GetString("IABTCF_PurposeConsents"), testing::StartsWith("0"));
}

TEST_F(GameShell, ARestartLeavesNoNodeOfTheGameBehind) {
    // Inactive components count as well, or a leftover that is merely switched off would go
    // unnoticed.
    const auto components = [] { return Scenes::FindAll<Component>(Inactive::Include).size(); };
    std::vector<std::size_t> counts;
    EnterLevel();
    for (int restart = 0; restart < 3; ++restart) {
        YelnFramework::Restart();
        GetHand().Wait(0.5s);
        ASSERT_TRUE(player->Advance()) << Report();
        GetHand().Wait(5s);
        counts.push_back(components());
    }
    // The restarts are compared with one another, not with the first launch. One component left
    // behind each time would give n, n+1, n+2 and fail.
    EXPECT_THAT(counts, testing::Each(counts.front()));
}

TEST_F(GameShell, TheCallersCompletionRunsBeforeTheClaimSignal) {
    EnterLevel();
    std::vector<std::string> order;
    Service<SignalBus>().Subscribe<ShowRewardedSignal>(&listener, [&](const auto&) { order.push_back("show"); });
    Service<SignalBus>().Subscribe<ClaimRewardedSignal>(&listener, [&](const ClaimRewardedSignal& signal) {
        order.push_back(fmt::format("claim {}", signal.claimed));
    });

    YelnFramework::IsRewardedSkipped = true;
    Service<RewardedService>().ShowRewardedVideo("test", [&](bool) { order.push_back("caller"); });
    Service<RewardedService>().ShowRewardedVideo("test");
    YelnFramework::IsRewardedSkipped = false;
    // Nothing waits between the calls and this check, so the whole sequence has to run inside
    // ShowRewardedVideo. The second call has no completion and therefore adds only two entries.
    EXPECT_THAT(order, ElementsAre("show", "caller", "claim true", "show", "claim true"));
}

TEST_F(GameShell, OnlyAnAbsenceBeyondTheLimitAsksForAnInterstitial) {
    Redefine("YelnFrameworkSettings", {{"hasAdOnApplicationPause", true}});
    EnterLevel();
    CountInterstitialRequests();
    // The expected numbers are running totals: 90 seconds away still asks for nothing, 91 asks
    // once.
    for (const auto& [away, expected] : {std::pair(90s, 0), std::pair(91s, 1)}) {
        application->GetRuntime().SetPaused(true);
        Time::Skip(away);
        application->GetRuntime().SetPaused(false);
        EXPECT_EQ(requests, expected);
    }
}

TEST_F(GameShell, AStepsInterstitialWaitsAndOutlivesTheGameScene) {
    Redefine("YelnFrameworkSettings", {{"hasAdOnMiniGameStepComplete", true}});
    EnterLevel();
    CountInterstitialRequests();
    Service<SignalBus>().Fire<OnStepCompletedSignal>();
    // The two waits bracket the delay: no request after 1.1 seconds, one by 1.3.
    GetHand().Wait(1.1s);
    EXPECT_EQ(requests, 0);
    GetHand().Wait(0.2s);
    EXPECT_EQ(requests, 1);

    Service<SignalBus>().Fire<OnStepCompletedSignal>();
    // With the scenes gone while the request is pending, the count can reach 2 only if the delay
    // does not depend on them.
    for (const char* scene : {"MiniGame", "SkinFace", "Clinic", "Game"}) Scenes::UnloadNow(*Scenes::Find(scene));
    GetHand().Wait(1.1s);
    EXPECT_EQ(requests, 1);
    GetHand().Wait(0.2s);
    EXPECT_EQ(requests, 2);
}

TEST_F(GameShell, OfflineBeyondTheLimitShowsOnePopup) {
    Redefine("YelnFrameworkSettings", {{"maxOfflineLevel", 0}});
    EnterLevel();
    Device::SetNetworkReachability(Reachability::Offline);
    // The level number doubles as the expected popup count. Level 0 is within the limit of 0.
    // Level 1 is beyond it, and its two signals must still give a single popup.
    for (const int levelNumber : {0, 1}) {
        Service<LevelService>().SetCurrentLevelNumber(levelNumber);
        Service<SignalBus>().Fire<OnStepCompletedSignal>();
        Service<SignalBus>().Fire<MiniGameCompleted>();
        EXPECT_THAT(Scenes::FindAll<NoInternetPopup>(), SizeIs(levelNumber));
    }
}

TEST_F(GameShell, AStepIsReportedWithItsPath) {
    EnterLevel();
    Service<LevelService>().SetCurrentLevelNumber(7);
    Service<AnalyticsService>().Track(LevelType::End, "Room 2", "3_patient", InfoTool{0, "Brush"}, 12);
    ASSERT_THAT(SentEvents("custom_level_end"), SizeIs(1));
    // Level 7 is padded to 007, "Room 2" becomes 0002_room, and the tool's index 0 is reported as
    // 01.
    EXPECT_THAT(DumpJson(SentEvents("custom_level_end").front()),
                testing::HasSubstr("007|0002_room|3_patient|01_brush"));

    player->Tolerate("Attic");
    Service<AnalyticsService>().Track(LevelType::End, "Attic");
    EXPECT_THAT(SentEvents("custom_level_end"), SizeIs(1));
}

TEST_F(GameShell, AConversionEventIsSentOnceAndOnlyWithinItsWindow) {
    Redefine("YelnSettings", {{"analyticsServiceSettings", ParseJson(R"({
        "andMiniGameCount": {"progressionCountEvents": [
            {"eventName": "early", "conversionWindow": 1, "progressionCount": 2},
            {"eventName": "late", "conversionWindow": 1, "progressionCount": 4}]},
        "andImpressionCount": {"impressionCountEvents": [
            {"eventName": "viewer", "conversionWindow": 7, "interstitialCount": 2}]}})")
                                                               .value()}});
    EnterLevel();
    auto& marketing = Service<MarketingAnalyticsService>();
    for (int level = 0; level < 3; ++level) marketing.OnLevelCompleted();
    // Three levels have passed the early event's count of 2 without sending it twice. The fourth
    // level reaches the late event's 4, but a day later its window of 1 has closed. The counter
    // goes on to 4 all the same.
    Time::Skip(24h);
    marketing.OnLevelCompleted();
    EXPECT_THAT(SentEvents("early"), SizeIs(1));
    EXPECT_THAT(SentEvents("late"), IsEmpty());
    EXPECT_EQ(Preferences::GetInt("Yeln.Analytics.CustomEvents.early.ProgressionCounter"), 4);

    for (const char* format : {"REWARDED", "BANNER", "INTER", "REWARDED_INTER"}) {
        // Checked before each impression, so the event may go out only on the fourth.
        // REWARDED_INTER therefore counts towards the 2, and just one of the three formats before
        // it does.
        EXPECT_THAT(SentEvents("viewer"), IsEmpty()) << format;
        YelnFramework::OnImpressionTracked.Fire({.ADType = format});
    }
    EXPECT_THAT(SentEvents("viewer"), SizeIs(1));
}

}  // namespace
}  // namespace App
