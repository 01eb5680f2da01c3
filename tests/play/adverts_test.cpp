/*
 * Plays the game with scripted local advert SDKs and checks when adverts appear, when they can be
 * closed and what their requesters are told. Script sets how the SDKs behave, a request goes
 * through YelnFramework with Record as its completion, and the simulated hand waits or taps;
 * TakeOutcomes then gives the completions since the last look. The waits are part of the checks,
 * as the time-outs, cool-downs and load times they straddle decide the results. The last test
 * plays many levels with the shipped settings and samples the adverts on screen as frames run.
 */
#include <set>

#include "engine/ui/button.h"
#include "framework/ads/display_conditions.h"
#include "framework/ads/mediation/header_bidding_handler.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/core/yeln_framework.h"
#include "standins/adverts/local_adverts.h"
#include "tests/play/interface_fixture.h"
#include "tests/support/interface.h"

namespace App {
namespace {

using StandIns::AdvertBehaviour, StandIns::AdvertView;
using testing::ElementsAre, testing::IsEmpty;
using Format = IMediationSdk::Format;

class Adverts : public GameTest {
protected:
    /// Enters a level with adverts paced by these settings, and waits for every format to load.
    void Begin(Json settings = Json::object()) {
        // emplace leaves a key that is already there, so what a test passes in wins over these
        // defaults.
        settings.emplace("hasAdOnGameSceneReload", false);
        settings.emplace("timeBeforeFirstInterstitial", 0);
        settings.emplace("levelsBeforeFirstInterstitial", 0);
        settings.emplace("interstitialFrequency", 20);
        settings.emplace("delayBetweenRewardedVideoAndInterstitial", 5);
        Redefine("YelnFrameworkSettings", settings);
        EnterLevel();
        GetHand().Wait(6s);
    }

    template <class StandIn>
    StandIn& Get() {
        return application->GetRuntime().RootContainer().Resolve<StandIn>();
    }
    void Script(AdvertBehaviour behaviour) {
        // Mediated formats and house adverts come from different classes, so both have to be
        // scripted.
        for (const Format format : IMediationSdk::kFormats) Get<StandIns::LocalMediation>().Script(format, behaviour);
        Get<StandIns::LocalHouseAds>().Script(behaviour);
    }
    YelnFramework::AdCompletion Record() {
        return [this](bool outcome) { outcomes_.push_back(outcome); };
    }
    // Empties the list, so a check sees only the completions since the one before.
    std::vector<bool> TakeOutcomes() { return std::exchange(outcomes_, {}); }

    /// False when no advert offers this button.
    bool Tap(std::string_view name) {
        // Takes the first advert that has the button and offers a tap point for it. A button that
        // is present but gives no point is passed over like a missing one.
        for (const AdvertView* view : Scenes::FindAll<AdvertView>()) {
            const Node* node = view->GetNode().FindDescendant(name);
            if (const auto point = node ? node->Require<Button>().TapPoint() : std::nullopt) {
                GetHand().Tap(*point);
                return true;
            }
        }
        return false;
    }
    bool WatchAndClose() {
        // The result is false when no advert offers a Close to tap after 6 s, as when it closed
        // itself or never appeared.
        GetHand().Wait(6s);
        return Tap("Close");
    }

private:
    std::vector<bool> outcomes_;
};

TEST_F(Adverts, EveryRequestCompletesExactlyOnceWhateverTheSdkDoes) {
    Begin({{"interstitialFrequency", 0}, {"delayBetweenRewardedVideoAndInterstitial", 0}});
    const std::function<void()> requests[] = {
        [&] { YelnFramework::ShowInterstitial("test", Record(), {}, false); },
        [&] { YelnFramework::ForceToShowAppOpen(Record()); },
        [&] { YelnFramework::ShowRewardedVideo("test", Record()); },
        [&] { YelnFramework::ShowPortfolio(YelnFrameworkSettings::PortfolioPlacement(), Record()); },
    };
    // Interstitial, app-open, rewarded, house.
    const std::pair<AdvertBehaviour, std::vector<bool>> cases[] = {
        {AdvertBehaviour::Normal, {true, true, true, true}},
        {AdvertBehaviour::EarlyClose, {true, true, false, true}},
        // A rewarded video has no show time-out: it waits for its SDK, which here never answers.
        {AdvertBehaviour::Silence, {true, true, true}},
        {AdvertBehaviour::DisplayFailure, {false, false, false, false}},
    };
    for (const auto& [behaviour, expected] : cases) {
        Script(behaviour);
        for (const auto& request : requests) {
            request();
            // Only a normal advert still offers Close after 6 s; the other behaviours leave
            // nothing to tap.
            EXPECT_EQ(WatchAndClose(), behaviour == AdvertBehaviour::Normal);
            GetHand().Wait(4s);
        }
        // The silent video leaves three outcomes of four. Were it completed later, the next case
        // would find one too many.
        EXPECT_EQ(TakeOutcomes(), expected) << EnumName(behaviour);
    }
}

TEST_F(Adverts, OnlyAnAdvertThePlayerDidNotAskForGivesUpOnALateDisplay) {
    Begin({{"interstitialFrequency", 0}, {"delayBetweenRewardedVideoAndInterstitial", 0}});
    Script(AdvertBehaviour::SlowDisplay);
    const std::pair<std::function<void()>, bool> cases[] = {
        {[&] { YelnFramework::ShowInterstitial("test", Record(), {}, false); }, true},
        {[&] { YelnFramework::ForceToShowAppOpen(Record()); }, true},
        {[&] { YelnFramework::ShowRewardedVideo("test", Record()); }, false},
    };
    for (const auto& [request, timesOut] : cases) {
        request();
        // Past the time-out but before the display at 3.5 s, so a request that gives up has
        // already completed with true.
        GetHand().Wait(3.2s);
        EXPECT_EQ(TakeOutcomes(), timesOut ? std::vector{true} : std::vector<bool>{});
        // Displayed after 3.5 s, and watched to the end.
        ASSERT_TRUE(WatchAndClose());
        GetHand().Wait(1s);
        // The advert that came late is still watched, but its request must not complete a second
        // time.
        EXPECT_EQ(TakeOutcomes(), timesOut ? std::vector<bool>{} : std::vector{true});
    }
}

TEST_F(Adverts, WithoutFillRequestsAreRefusedUntilARetryLoadsOne) {
    // Scripted before Begin, so that the first loads already find nothing.
    Script(AdvertBehaviour::NoFill);
    Begin();
    float height = 0;
    EXPECT_FALSE(YelnFramework::TryGetBannerHeight(height, false));
    YelnFramework::ShowRewardedVideo("test", Record());
    YelnFramework::ShowInterstitial("test", Record(), {}, false);
    EXPECT_THAT(TakeOutcomes(), ElementsAre(false, false));

    Script(AdvertBehaviour::Normal);
    // Nothing is requested here: 35 s must be enough for a retry to load the formats checked
    // below.
    GetHand().Wait(35s);
    EXPECT_TRUE(YelnFramework::HasRewardedVideo(""));
    EXPECT_TRUE(YelnFramework::HasInterstitial(""));
    EXPECT_TRUE(YelnFramework::TryGetBannerHeight(height, false));
    EXPECT_NEAR(height, 65, 1);
}

TEST_F(Adverts, ASkippedVideoPaysNothingAndAnInterstitialCannotBeClosedAtOnce) {
    Begin();
    YelnFramework::ShowRewardedVideo("test", Record());
    GetHand().Wait(4.5s);
    // At 4.5 s the video is not over: it can be skipped but not closed.
    EXPECT_FALSE(Tap("Close"));
    EXPECT_TRUE(Tap("Skip"));
    EXPECT_THAT(TakeOutcomes(), ElementsAre(false));

    YelnFramework::ShowInterstitial("test", Record(), {}, false);
    GetHand().Wait(0.5s);
    EXPECT_FALSE(Tap("Close"));
    GetHand().Wait(1s);
    EXPECT_TRUE(Tap("Close"));
    EXPECT_THAT(TakeOutcomes(), ElementsAre(true));
}

TEST_F(Adverts, OnlyWhatWasShownSpendsThePacing) {
    Begin();
    Script(AdvertBehaviour::DisplayFailure);
    YelnFramework::ShowInterstitial("test", {}, {}, false);
    GetHand().Wait(1s);
    EXPECT_FALSE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
    // The failed display must not have used up the first interstitial or started the interval.
    EXPECT_TRUE(YelnFramework::CanShowInterstitial());

    Script(AdvertBehaviour::Normal);
    const std::function<void()> shows[] = {[] { YelnFramework::ShowInterstitial("test", {}, {}, false); },
                                           [] { YelnFramework::ShowRewardedVideo("test"); }};
    for (const auto& show : shows) {
        show();
        ASSERT_TRUE(WatchAndClose());
        // The 20 s interval runs from the closing, not the request: 6 s of watching and 19 s more
        // are 25, and still no interstitial is allowed. The video starts the same interval.
        GetHand().Wait(19s);
        EXPECT_FALSE(YelnFramework::CanShowInterstitial());
        GetHand().Wait(1.5s);
        EXPECT_TRUE(YelnFramework::CanShowInterstitial());
    }
    // One custom condition that says no is enough, even with the interval over.
    YelnFramework::AddCustomInterstitialCondition([] { return false; });
    EXPECT_FALSE(YelnFramework::CanShowInterstitial());
}

TEST_F(Adverts, AShowRequestedFromACompletionHasItsOwnCompletionAndTimer) {
    Begin();
    const std::string placement = YelnFrameworkSettings::PortfolioPlacement();
    YelnFramework::ShowPortfolio(placement, [&](bool) {
        Script(AdvertBehaviour::Silence);
        YelnFramework::ShowPortfolio(placement, Record());
    });
    GetHand().Wait(2s);
    ASSERT_TRUE(Tap("Close"));
    // The first show began 2 s before the second. A timer left over from it would complete the
    // second too early, within these 2.5 s; the second's own fires between 2.5 and 3.5 s.
    GetHand().Wait(2.5s);
    EXPECT_THAT(TakeOutcomes(), IsEmpty());
    GetHand().Wait(1s);
    EXPECT_THAT(TakeOutcomes(), ElementsAre(true));
}

TEST_F(Adverts, ATapOnWhatIsAdvertisedIsAnsweredForAMoment) {
    const auto answer = [] {
        return std::ranges::count_if(Split(Testing::ShownTexts(), '\n'),
                                     [](auto line) { return ContainsText(line, "would open here"); });
    };
    Begin();
    YelnFramework::ShowInterstitial("test", {}, {}, false);
    GetHand().Wait(0.5s);
    ASSERT_TRUE(Tap("Want"));
    EXPECT_EQ(answer(), 1);
    GetHand().Wait(2s);
    // The first answer is still up after 2 s, and a second tap must not add another line.
    ASSERT_TRUE(Tap("Want"));
    EXPECT_EQ(answer(), 1) << "one at a time";
    GetHand().Wait(4s);
    EXPECT_EQ(answer(), 0);
}

TEST_F(Adverts, SwitchingAdvertsOffLeavesOnlyThoseThePlayerAsksFor) {
    Begin({{"isAdsEnabled", false}});
    EXPECT_THAT(Scenes::FindAll<AdvertView>(), IsEmpty());
    YelnFramework::ShowInterstitial("test", Record(), {}, false);
    YelnFramework::ShowAppOpenAd(YelnFramework::LaunchKind::SoftLaunch, "test", Record());
    YelnFramework::ShowRewardedVideo("test", Record());
    // Closes the rewarded video, the one advert that may appear; the two others were refused.
    WatchAndClose();
    EXPECT_THAT(TakeOutcomes(), ElementsAre(false, false, true));
}

TEST_F(Adverts, DestroyingThemLeavesNoRequestWaiting) {
    Begin();
    YelnFramework::ShowRewardedVideo("test", Record());
    // The video under way is completed with false, and what is requested afterwards is refused.
    YelnFramework::DestroyAds();
    YelnFramework::ShowInterstitial("test", Record(), {}, false);
    WatchAndClose();
    EXPECT_THAT(TakeOutcomes(), ElementsAre(false, false));
}

TEST_F(Adverts, ComingBackShowsAnAdvertByItsRules) {
    // Leaves for the given time and lists the adverts shown on return, without the banner. It
    // closes them too, so the next absence starts from a clear screen.
    const auto comeBackAfter = [&](std::chrono::seconds away) {
        application->GetRuntime().SetPaused(true);
        Time::Skip(away);
        application->GetRuntime().SetPaused(false);
        GetHand().Wait(1.5s);
        std::vector<std::string> shown;
        for (const AdvertView* view : Scenes::FindAll<AdvertView>()) {
            if (view->GetNode().Name() != "Banner") shown.push_back(view->GetNode().Name());
        }
        while (Tap("Close")) GetHand().Wait(1s);
        return shown;
    };
    Begin({{"hasAdOnApplicationPause", true},
           {"applicationPauseAdWaitDuration", 90},
           {"appOpenAdCooldownDuration", 60},
           {"appOpenAdCooldownInterstitial", 0}});
    EXPECT_THAT(comeBackAfter(89s), IsEmpty());
    EXPECT_THAT(comeBackAfter(91s), ElementsAre("Advert"));

    // With many sessions the app-open advert takes over, even after 10 s. Its 60 s cool-down
    // blocks the next return after 30 s; a further 30 s and the waits in between pass it.
    YelnFrameworkData::SetSessionCount(100);
    EXPECT_THAT(comeBackAfter(10s), ElementsAre("AppOpenAdvert"));
    EXPECT_THAT(comeBackAfter(30s), IsEmpty());
    EXPECT_THAT(comeBackAfter(30s), ElementsAre("AppOpenAdvert"));
}

TEST_F(Adverts, AReturningPlayerGetsTheColdStartAdvert) {
    // Both the count and the subscription have to be in place before Begin, which starts the game
    // and with it the advert.
    YelnFrameworkData::SetSessionCount(100);
    Object listener;
    int shown = 0;
    Get<IMediationSdk>().On(Format::AppOpen).Displayed.Subscribe(&listener, [&](const auto&) { ++shown; });
    Begin({{"appOpenAdOnColdStart", true}});
    EXPECT_EQ(shown, 1);
}

TEST_F(Adverts, ABannerHiddenBeforeTheSdkStartsStaysHiddenUntilItIsShown) {
    /// Whether the loaded banner is on the screen.
    const auto bannerShows = []() -> std::optional<bool> {
        // A hidden banner's node is inactive and would be missed without Include. An empty result
        // means that no banner has loaded, which the check for false must not mistake for hidden.
        for (const AdvertView* view : Scenes::FindAll<AdvertView>(Inactive::Include)) {
            if (view->GetNode().Name() == "Banner") return view->GetNode().IsActiveInHierarchy();
        }
        return std::nullopt;
    };
    Object listener;
    std::vector<std::string> wishes;
    YelnLog::OnLog.Subscribe(&listener, [&](std::string_view, std::string_view message) {
        if (message.starts_with("Banner will")) wishes.emplace_back(message);
    });
    application->Start();
    while (!YelnFramework::frameworkHandler || !YelnFramework::frameworkHandler->AdsService()) application->Step();
    // Called as soon as the adverts service exists; the logged message checked next confirms that
    // the call did not come too late.
    YelnFramework::HideBanner();
    ASSERT_THAT(wishes, ElementsAre(testing::StartsWith("Banner will no longer show after"))) << "too late";

    ASSERT_TRUE(player->Advance()) << Report();
    GetHand().Wait(6s);
    EXPECT_EQ(bannerShows(), false);
    YelnFramework::ShowBanner();
    GetHand().Wait(1s);
    EXPECT_EQ(bannerShows(), true);
}

TEST_F(Adverts, ABlankHousePlacementCostsNoOtherAdvert) {
    // Names a unit for iOS alone, so the placement is blank on the platform under test.
    Begin({{"portfolioAdUnits", Json::array({Json{{"iOS", "OnlyThere"}}})}});
    EXPECT_FALSE(YelnFramework::HasPortfolio(""));
    EXPECT_TRUE(YelnFramework::HasRewardedVideo(""));
}

TEST_F(Adverts, HoweverSlowlyTheyArePlayedTheFirstTwoLevelsAreNotInterrupted) {
    Object listener;
    int interruptions = 0;
    for (const Format format : {Format::Interstitial, Format::AppOpen}) {
        Get<IMediationSdk>().On(format).Displayed.Subscribe(&listener, [&](const auto&) { ++interruptions; });
    }
    // Begin is not used, as it would also set levelsBeforeFirstInterstitial to 0 and remove a
    // limit this test relies on.
    Redefine("YelnFrameworkSettings", {{"timeBeforeFirstInterstitial", 0}});
    EnterLevel();
    for (int level = 1; level <= 2; ++level) ASSERT_TRUE(player->PlayLevel() && player->Advance()) << Report();
    EXPECT_EQ(interruptions, 0);
}

TEST_F(Adverts, BidsAndTheirErrorsReachTheMediationsUnits) {
    const auto timesIn = [](const std::string& text, std::string_view word) {
        return std::ranges::count_if(Split(text, '\n'), [&](auto line) { return ContainsText(line, word); });
    };
    Begin();
    EXPECT_EQ(timesIn(Get<StandIns::LocalMediation>().Report(), "local_bidding_response"), 3);

    Get<StandIns::LocalBidding>().Script(AdvertBehaviour::NoFill);
    YelnFramework::frameworkHandler->Services().container.Resolve<HeaderBiddingHandler>().RequestAds();
    GetHand().Wait(1s);
    EXPECT_EQ(timesIn(Get<StandIns::LocalMediation>().Report(), "local_bidding_error"), 1) << "videos bid once a run";
}

/// A person who plays on with the shipped settings, declining every offer but one video, and who comes back now and
/// then. It counts the full-screen adverts that they meet.
class ShippedAdverts : public InterfaceTest {
protected:
    struct Sighting {
        std::string advert;
        float time = 0;  ///< Unscaled seconds since the first start.
        int level = 0;   ///< The level being played or just won, from 1.
    };

    /// Starts the game again on the same save.
    void Relaunch() {
        // Adds the old run's clock before Launch starts a new one. Now adds the current clock to
        // this sum, so times from both runs lie on one line.
        elapsed_ += Time::UnscaledNow();
        // Watch runs with each frame, so an advert that comes and goes during a wait is seen too.
        Launch({}, {.runFrame = [this](Seconds frame) {
                   application->Step(frame);
                   Watch();
               }});
        application->Start();
    }
    /// Takes the bigger reward with a video, and watches it to its end.
    void WatchAVideo() {
        Press("Claim");
        GetHand().Wait(6s);
        for (const AdvertView* view : Scenes::FindAll<AdvertView>()) {
            const Node* close = view->GetNode().FindDescendant("Close");
            if (const auto point = close ? close->Require<Button>().TapPoint() : std::nullopt) GetHand().Tap(*point);
        }
        // Taken after the closing, so the minute of rest is counted from the video's end.
        videoTime_ = Now();
    }
    float Now() const { return elapsed_ + Time::UnscaledNow(); }

    std::string Seen() const {
        std::string all;
        for (const auto& [advert, time, level] : sightings_) {
            all += fmt::format("{} at {:.0f} s in level {}; ", advert, time, level);
        }
        return all + fmt::format("the video at {:.0f} s", videoTime_);
    }

    std::vector<Sighting> sightings_;
    float videoTime_ = -kInfinity;
    int level_ = 0;

private:
    void Watch() {
        std::set<const AdvertView*> shown;
        for (const AdvertView* view : Scenes::FindAll<AdvertView>()) {
            // The banner interrupts nobody, and the rewarded video was asked for.
            if (view->GetNode().Name() == "Banner" || view->GetNode().Name() == "RewardedAdvert") continue;
            // Recorded only in the first frame it is seen; later frames find it in onScreen_,
            // whose pointers are compared but not followed.
            if (!onScreen_.contains(view)) sightings_.push_back({view->GetNode().Name(), Now(), level_});
            shown.insert(view);
        }
        onScreen_ = std::move(shown);
    }

    std::set<const AdvertView*> onScreen_;
    float elapsed_ = 0;
};

TEST_F(ShippedAdverts, InterruptAPersonRarelyAndNeverRightAfterAnother) {
    constexpr int kLevels = 15;
    constexpr int kVideoLevel = 7;
    constexpr int kRelaunchBefore = 9;
    /// What a person spends on a level beyond what the quick player here needs: a level takes about a minute.
    constexpr Seconds kLingering = 40s;
    Relaunch();
    // Counts in the member, not a local, because Watch stamps each sighting with it.
    for (level_ = 1; level_ <= kLevels; ++level_) {
        if (level_ == kRelaunchBefore) {
            // By then, as a player who has come back many times.
            YelnFrameworkData::SetSessionCount(10);
            Relaunch();
        }
        ASSERT_TRUE(player->PlayLevel()) << Report();
        GetHand().Wait(kLingering);
        if (level_ == kVideoLevel) WatchAVideo();
    }
    ASSERT_TRUE(player->Advance()) << Report();

    EXPECT_LE(sightings_.size(), kLevels / 3) << Seen();
    float last = -kInfinity;
    for (const auto& [advert, time, level] : sightings_) {
        EXPECT_GT(level, 3) << "before the fourth level: " << Seen();
        EXPECT_GE(time - last, 60) << Seen();
        // Applies to adverts after the video only: with the video at 400 s, one at 450 s fails,
        // while one at 460 s or at 390 s passes.
        EXPECT_FALSE(time > videoTime_ && time - videoTime_ < 60) << "right after the video: " << Seen();
        EXPECT_NE(advert, "AppOpenAdvert") << "on a start: " << Seen();
        last = time;
    }
}

}  // namespace
}  // namespace App
