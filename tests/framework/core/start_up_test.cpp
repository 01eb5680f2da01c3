#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/backend/harbex_handler.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/loading/progress_bar.h"
#include "framework/core/notifications/notification_service.h"
#include "framework/core/popups/update_popup.h"
#include "framework/core/popups/yeln_popup_handler.h"
#include "framework/core/startup/framework_context.h"
#include "tests/support/framework_fixture.h"

namespace YelnGames::Framework {
namespace {

using StandIns::BackendFault;
using namespace testing;

class StartUpTest : public FrameworkTest {
protected:
    /// Each report as "step status".
    std::vector<std::string> Steps() {
        // Built anew from the recorded events on each call, so it can be polled. In the sequences
        // below 0 marks the start of a step and 1 its completion, while 2 appears for a step that
        // hit its time limit or could not succeed offline.
        std::vector<std::string> steps;
        for (const Json& fields : DesignEvents("log_progress")) {
            steps.push_back(fields.at("progress_name").get<std::string>() + " " +
                            DumpJson(fields.at("progress_status")));
        }
        return steps;
    }
    // Looks the bar up on each call, so it also finds the one that belongs to a scene loaded by a
    // restart. A scene with a bar must be loaded, since the result is dereferenced unchecked.
    static Image& Bar() { return Scenes::FindFirst<ProgressBar>()->GetNode().FindDescendant("Fill")->Require<Image>(); }
    bool ArrivesInGame() {
        // Both scenes exist side by side during the handover, so finding Main alone would be too
        // early.
        return StepUntil([] { return Scenes::Find("Main") && !Scenes::Find("YelnMainScene"); });
    }

    const Object listener;
};

TEST_F(StartUpTest, ReportsEveryStepAndHandsOverToTheGame) {
    Author({{"hasHarbexLiveOpsCalendar", true}});
    StartUp();
    ASSERT_TRUE(ArrivesInGame());
    // The adverts may finish initialising after the game's scene has taken over, so arrival is not
    // enough to compare the full list.
    ASSERT_TRUE(StepUntil([&] { return Steps().back() == "ads_service_init 1"; }));

    // The order is exact, so a step that is added or moved must be changed here too. The rating
    // and notification services report a start but no completion, and both fall inside the
    // initialisation of the adverts.
    EXPECT_THAT(Steps(), ElementsAreArray({"deeplink_init 0",
                                           "deeplink_init 1",
                                           "harbex_init 0",
                                           "harbex_init 1",
                                           "harbex_session 0",
                                           "harbex_session 1",
                                           "analytics_init 0",
                                           "analytics_init 1",
                                           "harbex_analytics 0",
                                           "harbex_analytics 1",
                                           "harbex_appconfiguration 0",
                                           "harbex_appconfiguration 1",
                                           "harbex_privacy 0",
                                           "harbex_privacy 1",
                                           "harbex_storage 0",
                                           "harbex_storage 1",
                                           "harbex_assets 0",
                                           "harbex_assets 1",
                                           "app_sdk_init 0",
                                           "app_sdk_init 1",
                                           "harbex_player_comm 0",
                                           "harbex_player_comm 1",
                                           "harbex_event_calendar 0",
                                           "harbex_event_calendar 1",
                                           "harbex_common_await 0",
                                           "harbex_common_await 1",
                                           "ads_service_install 0",
                                           "ads_service_install 1",
                                           "ads_service_init 0",
                                           "rating_service_init 0",
                                           "notification_service_init 0",
                                           "ads_service_init 1"}));
    EXPECT_FALSE(YelnFrameworkData::IsNewUser());
    EXPECT_EQ(YelnFrameworkData::SessionCount(), 1);
    EXPECT_EQ(Scenes::Active().Name(), "Main");
    EXPECT_TRUE(YelnFramework::GetHarbexAccountId());
}

TEST_F(StartUpTest, TheBarFollowsTheGamesSceneWhileItLoads) {
    StartUp();
    ASSERT_TRUE(StepUntil([] { return Scenes::Find("Main") != nullptr; }));
    // At the share of its stretch that the load reported last before the scene was made: 0.9 of 0.5 to 0.8.
    runtime->StepFor(0.3s);
    EXPECT_NEAR(Bar().FillAmount(), 0.77f, 1e-4f);
}

TEST_F(StartUpTest, GoesOnWithoutANetwork) {
    Launch({.reachability = Reachability::Offline});
    Start();
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady, 20s));
    EXPECT_FALSE(Alert());
    EXPECT_TRUE(ArrivesInGame());
    // Being offline does not fail the privacy and player steps. Just the common wait ends with 2,
    // and the start still goes on to the game.
    EXPECT_THAT(Steps(), IsSupersetOf({"harbex_privacy 1", "harbex_player_comm 1", "harbex_common_await 2"}));
    EXPECT_FALSE(YelnFramework::IsOptionsDialogRequired());
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Error when requesting consents: Code NetworkError")));
}

TEST_F(StartUpTest, ASilentAppSdkCostsItsLimitAndNoMore) {
    Get<StandIns::LocalAppSdk>().Script(std::nullopt);
    StartUp();
    // The silent SDK holds the start for about 5 s, and the upper bound leaves less than 2 s for
    // everything else.
    EXPECT_THAT(Time::Now(), AllOf(Gt(5), Lt(7)));
    EXPECT_THAT(Steps(), Contains("app_sdk_init 2"));
    EXPECT_THAT(Get<StandIns::LocalAppEvents>().Records(), IsEmpty());
}

TEST_F(StartUpTest, AFailureBeforeTheAdServiceLeavesAGameWithoutAdverts) {
    struct BrokenSdk : IAdNetworkSdk {
        void SetDataProcessingOptions(std::span<const std::string>) override { throw std::runtime_error("Broken"); }
    } broken;
    Start();
    // The container is reached through the handler, so the replacement comes after Start, and
    // before the first step lets the initialisation get as far as the advert SDK.
    YelnFramework::frameworkHandler->Services().container.BindInstance<IAdNetworkSdk>(broken);
    ASSERT_TRUE(ArrivesInGame());

    EXPECT_THAT(TakeErrors(), ElementsAre("[YelnFramework] YelnFramework Init Exception.\n Broken"));
    EXPECT_TRUE(YelnFrameworkData::IsNewUser());
    std::vector<bool> completions;
    const auto record = [&](bool shown) { completions.push_back(shown); };
    // Each request must still answer its callback, with false, or a game that waits for the advert
    // to end would hang.
    YelnFramework::ShowInterstitial("any", record);
    YelnFramework::ShowRewardedVideo("any", record);
    YelnFramework::ShowPortfolio("any", record);
    YelnFramework::ShowAppOpenAd(YelnFramework::LaunchKind::SoftLaunch, "any", record);
    EXPECT_THAT(completions, ElementsAre(false, false, false, false));
}

TEST_F(StartUpTest, ANewerVersionStopsAtTheUpdatePrompt) {
    WriteServerFile("config.json", R"({"latestAppVersion": "99.1"})");
    Start();
    runtime->StepFor(1s);
    // The start waits here for the consent dialog, and the bar rests at 0.2 until Accept is
    // pressed.
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.2f);
    Press("Accept");
    ASSERT_TRUE(StepUntil([] { return Scenes::FindFirst<UpdatePopup>(); }));
    // Ample time for the start to slip past the prompt if it did not truly stop. The session count
    // of 0 and the unfinished update step show that nothing ran on behind the popup.
    runtime->StepFor(10s);

    EXPECT_FALSE(YelnFramework::IsReady());
    EXPECT_EQ(YelnFrameworkData::SessionCount(), 0);
    EXPECT_EQ(Steps().back(), "update_popup 0");
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.35f);
    const Node& popup = Scenes::FindFirst<UpdatePopup>()->GetNode();
    EXPECT_THAT(popup.FindDescendant("Message")->Require<Text>().GetText(), StartsWith("Sanavel 99.1 "));
    EXPECT_NEAR(popup.FindDescendant("Dimmer")->Require<Image>().Alpha(), 0.7f, 0.01f);

    Press("Update");
    EXPECT_EQ(Device::LastOpenedUrl(), "https://play.example.com/store/apps/details?id=com.yelngames.sanavel");
    EXPECT_TRUE(Get<YelnPopupHandler>().Hide<UpdatePopup>());
    // The first call has already hidden the popup, so there is none left to hide.
    EXPECT_FALSE(Get<YelnPopupHandler>().Hide<UpdatePopup>());
}

TEST_F(StartUpTest, AMainSceneThatFailsOffersRetryAndQuit) {
    Assets::Define("scenes/Main", R"({"nodes": [{"components": {"NoSuchThing": {}}}]})");
    StartUp();
    // The scene is still broken at this first retry, so the alert must come back. The second retry
    // succeeds because the scene has been defined anew in between.
    Press("Retry");
    AwaitAlert();
    Assets::Define("scenes/Main", R"({"nodes": []})");
    Press("Retry");
    EXPECT_TRUE(ArrivesInGame());
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("NoSuchThing")));

    Launch();
    // A scene without its list of nodes fails to load as well.
    Assets::Define("scenes/Main", "{}");
    StartUp();
    Press("Quit");
    EXPECT_TRUE(Device::IsQuitting());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(StartUpTest, DamagedSettingsAreReportedOnceAndOfferRetryAndQuit) {
    // The shipped file needs a real JSON boolean. The text "yes" is an error here, although a
    // remote text "Yes" converts.
    Author({{"rewardedGold", "yes"}});
    Start();
    EXPECT_EQ(AwaitAlert(), "Oh no!");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("YelnFrameworkSettings.json: rewardedGold: expected true or false")));

    Author({{"rewardedGold", true}});
    Press("Retry");
    // Retry reads the corrected settings and goes on to the consent dialog, so either outcome ends
    // the wait.
    ASSERT_TRUE(StepUntil([] { return YelnFramework::IsReady() || Alert(); }));
    Press("Accept");
    EXPECT_TRUE(ArrivesInGame());
    // Inactive objects are included so that a context left behind by the failed attempt would be
    // counted.
    EXPECT_THAT(Scenes::FindAll<FrameworkContext>(Inactive::Include), SizeIs(1));

    Author({{"rewardedGold", "no"}});
    YelnFramework::Restart();
    EXPECT_EQ(AwaitAlert(), "Oh no!");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    Author({{"rewardedGold", true}});
    Press("Retry");
    EXPECT_TRUE(StepUntil(YelnFramework::IsReady));
    EXPECT_TRUE(ArrivesInGame());
    EXPECT_THAT(Scenes::FindAll<FrameworkContext>(Inactive::Include), SizeIs(1));

    Launch();
    Author({{"rewardedGold", 2}});
    Start();
    Press("Quit");
    EXPECT_TRUE(Device::IsQuitting());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(StartUpTest, RestartsAgainAndAgainWithFreshServices) {
    int notices = 0, pauses = 0;
    YelnFramework::OnBeforeRestart.Subscribe(&listener, [&] { ++notices; });
    YelnFramework::OnApplicationPaused.Subscribe(&listener, [&](bool paused) { pauses += paused; });
    StartUp();

    std::vector<std::size_t> objects;
    // Even rounds restart through the backend handler and odd ones through the facade, so each
    // route is taken twice.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(ArrivesInGame());
        runtime->StepFor(5s);
        objects.push_back(Object::LiveCount());
        const Handle<HarbexHandler> oldBackend = &Get<HarbexHandler>();
        round % 2 ? YelnFramework::Restart() : oldBackend->RestartFromSplashScreen();
        EXPECT_FALSE(YelnFramework::IsReady());
        runtime->Step();
        // The handle turns false once its object is destroyed, so the old backend must be gone one
        // step after the restart.
        EXPECT_FALSE(oldBackend);
        ASSERT_TRUE(StepUntil(YelnFramework::IsReady));
        EXPECT_TRUE(Get<HarbexHandler>().IsLoggedIn());
    }
    runtime->SetPaused(true);

    EXPECT_EQ(notices, 4);
    // The listener outlives all the restarts. A handler left over from an earlier round would pass
    // the pause on again and raise this above 1.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(YelnFrameworkData::SessionCount(), 5);
    // Rounds 1 and 3 both follow a restart by the backend route, so their counts are comparable,
    // and equality means that a restart leaves no objects behind.
    EXPECT_EQ(objects[3], objects[1]);
}

TEST_F(StartUpTest, ARestartTakesAnOpenDialogAlongAndTheBarFollowsTheNewHandler) {
    Start();
    AwaitAlert();
    const Handle<AlertDialog> first = Alert();
    WriteServerFile("config.json", R"({"latestAppVersion": "99"})");
    YelnFramework::Restart();
    // Waiting for the old dialog to be destroyed makes sure that Accept reaches the new one. The
    // higher version then stops the new start at the update prompt, where the bar shows 0.35.
    ASSERT_TRUE(StepUntil([&] { return !first; }));
    Press("Accept");
    runtime->StepFor(2s);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.35f);
    EXPECT_FALSE(Alert());
}

TEST_F(StartUpTest, ASceneStartedOnItsOwnBuildsTheFrameworkThroughTheInjector) {
    // The null entry takes FrameworkContext off the template, which leaves the injector to build
    // the framework with no start-up scene involved.
    Assets::Define("scenes/Sandbox", R"({"nodes": [{"template": "templates/framework/framework",
        "components": {"FrameworkContext": null, "YelnFrameworkInjector": {}, "SceneContext": {}}}]})");
    Scenes::LoadNow("scenes/Sandbox");
    Press("Accept");
    EXPECT_TRUE(StepUntil(YelnFramework::IsReady));
}

TEST_F(StartUpTest, LinksAreReportedAsReceivedAndKeptInCanonicalForm) {
    Launch({.launchLink = "Sanavel://Open?promo=a b"});
    StartUp();
    EXPECT_EQ(Get<DeepLinkService>().ActiveDeeplinkURL(), "sanavel://open/?promo=a%20b");

    // Text that does not parse as a link neither replaces the active link nor gets reported.
    Device::LinkActivated().Fire("not a link");
    Device::LinkActivated().Fire("https://example.com/second");
    EXPECT_EQ(Get<DeepLinkService>().ActiveDeeplinkURL(), "https://example.com/second");
    // The reported value is the link as received, wrapped in quotation marks, and not its
    // canonical form.
    EXPECT_THAT(DesignEvents("deep_link_activate"), ElementsAre(Json{{"dl_url", R"("Sanavel://Open?promo=a b")"}},
                                                                Json{{"dl_url", R"("https://example.com/second")"}}));
}

TEST_F(StartUpTest, NotificationsReachThePlatformOnlyWhileTheGameIsAway) {
    StartUp();
    const auto& scheduled = Get<StandIns::LocalNotificationCenter>().Scheduled();
    const auto titles = [&] {
        std::vector<std::string> all;
        for (const auto& [id, delivery] : scheduled) all.push_back(delivery.record.title);
        return all;
    };
    auto& service = Get<NotificationService>();
    const auto tagged = [&](const char* title) {
        const auto notification = service.CreateNotification();
        notification->Title = title;
        notification->Tag = "reminder";
        notification->SetDeliveryTime(Time::UtcNow() + 1min);
        YelnFramework::SendNotification(notification);
    };
    // A delivery 1 s away is too near and never reaches the platform, while 3 s is far enough.
    YelnFramework::SendNotification("too soon", "", Time::UtcNow() + 1s);
    YelnFramework::SendNotification("soon", "", Time::UtcNow() + 3s);
    YelnFramework::SendNotification("queued", "", 10min);
    tagged("replaced");
    // It shares its tag with the one before and therefore takes its place.
    tagged("kept");
    EXPECT_THROW(service.RegisterQueueNotification(service.CreateNotification()), std::invalid_argument);
    EXPECT_THAT(titles(), IsEmpty());

    runtime->SetPaused(true);
    EXPECT_THAT(titles(), UnorderedElementsAre("soon", "queued", "kept"));
    runtime->SetPaused(false);
    // On return the untagged entries are withdrawn from the platform, and the tagged one stays
    // scheduled.
    EXPECT_THAT(titles(), ElementsAre("kept"));

    int endings = 0;
    service.LocalNotificationDelivered.Subscribe(&listener, [&](const auto&) { ++endings; });
    service.LocalNotificationExpired.Subscribe(&listener, [&](const auto&) { ++endings; });
    // Two minutes pass the tagged notification's time but not the ten minutes of "queued". One
    // ending and an empty pending list therefore show that "queued" was dropped on return and did
    // not merely fall due.
    Time::Skip(2min);
    runtime->StepFor(0.1s);
    EXPECT_EQ(endings, 1);
    EXPECT_THAT(service.PendingNotifications(), IsEmpty());
    EXPECT_THAT(Get<StandIns::LocalNotificationCenter>().Displayed(), SizeIs(1));
}

TEST_F(StartUpTest, TheRatingPromptFollowsItsThresholdsAndTheAnswer) {
    Author({{"firstRatingThreshold", 3}, {"ratingPromptMinimumNumberOfGamesPlayed", 2}});
    StartUp();
    const auto checks = [](std::vector<bool> happiness) {
        std::vector<bool> prompted;
        // Asking has side effects: a call counts towards the thresholds and may open the prompt,
        // so the order and number of calls matter.
        for (const bool isHappy : happiness) prompted.push_back(YelnFramework::ReadyToShowRating(isHappy));
        return prompted;
    };
    EXPECT_THAT(checks({true, true, false, true}), ElementsAre(false, false, false, true));
    EXPECT_EQ(AwaitAlert(), "Like the game?");
    EXPECT_THAT(Alert()->Buttons(), SizeIs(2));
    Press("Later");
    EXPECT_THAT(checks({true, true}), Each(false)) << "still cooling down";

    Time::Skip(301s);
    // The first check after the pause is still refused and the second prompts, in line with the
    // minimum of 2 games. The checks made while cooling down did not count.
    EXPECT_THAT(checks({true, true}), ElementsAre(false, true));
    Press("Rate");
    EXPECT_THAT(Device::LastOpenedUrl(), EndsWith("details?id=com.yelngames.sanavel"));
    EXPECT_THAT(Testing::ShownTexts(), HasSubstr("Opening in your browser: play.example.com/store/apps/details\n"));
    EXPECT_THAT(checks({true, true}), Each(false)) << "rated already";
}

TEST_F(StartUpTest, TheFacadeReachesTheBackendsServicesAndNoSecretReachesALog) {
    std::string log;
    Object owner;
    // Both listeners are in place before the start, so the lines written during login are captured
    // too.
    const Log::Listener engineLines([&](LogLevel, std::string_view line) { log += line; });
    YelnLog::OnLog.Subscribe(&owner, [&](std::string_view, std::string_view line) { log += line; });
    const auto await = [&](const auto& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task;
    };
    WriteServerFile("assets/empty.txt", "");
    WriteServerFile("assets/poster.txt", "Brush twice a day");
    WriteServerFile("messages.json", R"({"directMessages": [{"id": "hello"}]})");
    StartUp();
    // A single 401 on a storage request makes the client renew its access token and try again, so
    // the value stored below must still arrive.
    server.AddFault({.pathPart = "storage", .status = 401, .times = 1});

    const auto keepOurs = [](const auto&, const std::string& ours, const auto&) { return ours; };
    await(YelnFramework::Set<int>("gems", 7, keepOurs, Harbex::Storage::UploadMode::ModeRaw));
    EXPECT_EQ(await(YelnFramework::Get<int>("gems")).Result().Payload, 7);
    EXPECT_TRUE(await(YelnFramework::LoadAllAssets({}, {}, {})).Result());
    EXPECT_EQ(ReadFile(YelnFramework::GetAssetPath("poster.txt").value()), "Brush twice a day");
    // An empty asset must still yield a path, and not count as absent.
    EXPECT_EQ(ReadFile(YelnFramework::GetAssetPath("empty.txt").value()), "");
    await(YelnFramework::SyncPlayerComm());
    EXPECT_TRUE(YelnFramework::HasNewMessage());
    EXPECT_TRUE(await(YelnFramework::FetchCalendar()).Result());

    const ISessionAdapter& session = *YelnFramework::GetCurrentSession();
    // Proves that the login and the token renewal were captured. Without these lines, finding no
    // secret in the log would mean nothing.
    EXPECT_THAT(log, AllOf(HasSubstr("Session logged in"), HasSubstr("Updating access token")));
    for (const std::string& secret :
         {session.GetAccessTokenString(), session.GetRefreshToken(), server.ClientSecret()}) {
        // A plain boolean check, so a failure prints neither the log nor the secret.
        EXPECT_FALSE(ContainsText(log, secret));
    }
}

}  // namespace
}  // namespace YelnGames::Framework
