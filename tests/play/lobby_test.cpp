/*
 * Drives the lobby as a player would, with taps, drags and typing, and checks what is shown, what
 * is paid and what is stored. A test first sets the stored level, gems and settings, then calls
 * Enter() and works through Visitor() and Tap(). Launch() begins another game within the same
 * test; settings are then given again, while bought and saved things carry over. The parameterized
 * tests at the end repeat a tour of the menus on several screen sizes, with and without the
 * banner, and measure where labels and decoration bubbles are drawn.
 */
#include "app/playtest/clinic_visitor.h"
#include "app/playtest/gesture.h"
#include "app/playtest/way_through.h"
#include "engine/host/screen.h"
#include "engine/input/camera_rig.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/yeln_framework.h"
#include "game/core/popups/base_popup.h"
#include "game/core/save/preference_arrays.h"
#include "game/core/save/save_service.h"
#include "game/core/signals.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/menus/base_menu.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/achievements/achievement_menu_handler.h"
#include "game/meta/achievements/achievement_service.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/decorations/decoration_item_handler.h"
#include "game/meta/decorations/decoration_upgrade_popup.h"
#include "game/meta/lobby/clinic_camera.h"
#include "game/meta/lobby/meta_handler.h"
#include "game/meta/lobby/meta_menus.h"
#include "game/meta/lobby/player_name.h"
#include "game/meta/lobby/vip_level_popup.h"
#include "game/meta/titles/progression_widgets.h"
#include "game/meta/titles/title_frame_handler.h"
#include "game/meta/titles/title_service.h"
#include "game/meta/titles/title_unlock_popup.h"
#include "tests/play/game_fixture.h"
#include "tests/play/known_failures.h"
#include "tests/support/interface.h"

namespace App {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Beyond the order, so the last title is due, and a level at which a VIP patient is offered.
constexpr int kLateLevel = 1000;
constexpr int kFirstVipLevel = 8;

// Nothing is started on construction, so that a test can prepare settings and saved values which
// the lobby reads as it comes up.
class Lobby : public GameTest {
protected:
    ClinicVisitor Visitor() { return ClinicVisitor(*player); }
    void Enter() {
        application->Start();
        // A failed arrival is thrown and not asserted: a fatal assertion would leave just this
        // helper, and the test body would go on without a lobby.
        if (!player->Attempt([this] { Visitor().Arrive(); })) throw std::runtime_error(Report());
    }
    void Tap(std::string_view word) { Visitor().Tap(word); }
    // For buttons that share their word with others, such as the "Buy" of each cell. The call
    // throws when the button has no point to tap. The second of waiting lets menus and animations
    // settle.
    void Tap(const Node& button) {
        GetHand().Tap(button.Require<Button>().TapPoint().value());
        GetHand().Wait(1s);
    }

    static void Configure(const Json& settings) { Redefine("YelnFrameworkSettings", settings); }
    static void SetLevel(int number) { SaveService().Set(LevelService::kLevelNumberKey, number); }
    // Writes the stored balance directly, while Gems() reads it through the currency asset, so the
    // two together also cover the loading.
    static void SetGems(double gems) { SaveService().Set("currency_key_GoldID", gems); }
    static double Gems() { return Assets::Load<CurrencyData>("data/currency/gems").Currency(); }
    static AchievementData& Goal(const std::string& name) {
        return Assets::Load<AchievementData>("data/achievements/" + name);
    }

    // Resolves from the container of the lobby's own scene, so it needs a MetaHandler to be
    // present. Once a level has replaced the lobby, the tests use Service() instead.
    template <class T>
    static T& Get() {
        return Scenes::FindFirst<MetaHandler>()->GetNode().GetContainer().Resolve<T>();
    }
    // The search starts at the parent of the title frames, which also holds the decorations. The
    // name has to exist, since the result is dereferenced unchecked.
    static Node& InRoom(std::string_view name) {
        return *Scenes::FindFirst<TitleFrameHandler>()->GetNode().Parent()->FindDescendant(name);
    }
    // Asks for the part's own switch alone, so the answer does not depend on whether its parents
    // are active.
    static bool Shows(std::string_view owner, std::string_view part) {
        return InRoom(owner).FindDescendant(part)->IsActiveSelf();
    }
    // Cells exist only while an upgrade popup is open; at() throws when there are fewer than asked
    // for. Index 0 is level 1.
    static Node& Cell(int index) { return Scenes::FindAll<DecorationUpgradePopupCell>().at(index)->GetNode(); }
    static Node& BuyButton(int index) { return *Cell(index).FindDescendant("Buy"); }
};

TEST_F(Lobby, APreviewLastsUntilThePopupClosesAndOnlyPaymentKeepsIt) {
    SetGems(250);
    Enter();
    Tap("decor");
    Node& sofa = InRoom("Sofa");
    const auto& item = sofa.Require<DecorationItemHandler>();
    // Steps are indexed from 0, so index 1 is the price of level 2, the one purchase that this
    // test pays for in gems.
    const double left = 250 - item.Data()->ItemSteps()[1].Price();
    EXPECT_TRUE(Shows("Sofa", "Dot"));
    EXPECT_FALSE(Shows("Aquarium", "Dot"));

    Visitor().OpenUpgrades(item);
    EXPECT_THAT(Scenes::FindAll<DecorationItemBubble>(), IsEmpty());
    EXPECT_TRUE(sofa.Require<Outline>().IsEnabled());
    EXPECT_TRUE(Scenes::FindFirst<CameraDirector>()->ActiveVirtualCamera()->GetNode().IsWithin(sofa));
    Tap(BuyButton(1));
    EXPECT_EQ(Gems(), left);
    // Level 1 is owned already, so its button just switches back to it, and the one of level 2
    // switches forward again without a second payment.
    Tap(BuyButton(0));
    EXPECT_EQ(item.Data()->CurrentStepLevel(), 1);
    Tap(BuyButton(1));
    EXPECT_EQ(Gems(), left);

    // The rest of the gems does not pay for level 3, so the button leads to a video. Skipping that
    // buys nothing, but a tap on the cell still shows the level as a preview.
    Tap(BuyButton(2));
    Tap("skip");
    Tap(Cell(2));
    EXPECT_TRUE(Shows("Sofa", "Level3"));
    // The point is taken while the cell still exists. The two taps then follow without a pause, so
    // the second one hits the popup while it closes and must not bring the preview back.
    const Vec2 unpaid = Cell(2).Require<Button>().TapPoint().value();
    GetHand().Tap(FindButton("close").value());
    GetHand().Tap(unpaid);
    GetHand().Wait(1s);
    EXPECT_FALSE(Shows("Sofa", "Level3"));
    // The room returns to level 2, the last level that was paid for and chosen.
    EXPECT_TRUE(Shows("Sofa", "Level2"));
    EXPECT_FALSE(item.Data()->IsStepBought(2));
    EXPECT_FALSE(sofa.Require<Outline>().IsEnabled());
}

TEST_F(Lobby, OnlyALevelComingIntoViewReplaysItsAnimation) {
    Enter();
    Tap("decor");
    Visitor().OpenUpgrades(InRoom("Sofa").Require<DecorationItemHandler>());
    const auto preview = [this](int cell, std::string_view level) {
        // Taps by hand because Tap() waits a second, after which the animation could be over
        // before it is looked at.
        GetHand().Tap(Cell(cell).Require<Button>().TapPoint().value());
        const bool isPlaying = InRoom("Sofa").FindDescendant(level)->Require<TweenAnimation>().IsPlaying();
        GetHand().Wait(1s);
        return isPlaying;
    };
    EXPECT_TRUE(preview(2, "Level3"));
    EXPECT_FALSE(preview(2, "Level3")) << "it is on show already";
    EXPECT_TRUE(preview(1, "Level2"));
}

TEST_F(Lobby, TheOneButtonModeAsksForAVideoAfterThreePurchases) {
    // In this mode a single "upgrade" button takes the place of the bubbles and popups and picks
    // the decoration itself.
    Configure({{"simpleDecoration", true}});
    SetGems(1000);
    Enter();
    Tap("decor");
    EXPECT_THAT(Scenes::FindAll<DecorationItemBubble>(), IsEmpty());
    for (int purchase = 0; purchase < 3; ++purchase) Tap("upgrade");
    // The three purchases cost 450 in all and leave 550.
    EXPECT_EQ(Gems(), 1000 - 100 - 150 - 200);

    // The fourth purchase is offered for a video, although 550 gems would pay for it. As long as
    // no video is watched to its end, the offer stands.
    Tap("upgrade");
    Tap("skip");
    EXPECT_FALSE(Shows("Toys", "Level2")) << "a skipped video buys nothing";
    Visitor().WatchVideo("upgrade");
    EXPECT_EQ(Gems(), 550);
    EXPECT_TRUE(Shows("Toys", "Level2"));
    // With the video watched the button goes back to gems, and the next upgrade costs 300.
    Tap("upgrade");
    EXPECT_EQ(Gems(), 550 - 300);
}

TEST_F(Lobby, TheOneButtonModeUpgradesPastWhatThePopupsBought) {
    SetGems(5000);
    Enter();
    Tap("decor");
    // Cell 1 is level 2 and cell 2 is level 3, so the sofa and the plant get ahead of the order in
    // which the one button works.
    for (const auto& [item, cell] : {std::pair("Sofa", 1), std::pair("Plant", 2)}) {
        Visitor().OpenUpgrades(InRoom(item).Require<DecorationItemHandler>());
        Tap(BuyButton(cell));
        Tap("close");
    }
    const double gems = Gems();
    Launch();
    // The new game needs its settings before Enter(). The purchases of the last game are read from
    // the save.
    Configure({{"simpleDecoration", true}});
    Enter();
    Tap("decor");
    Tap("upgrade");
    // The difference is taken from the balance after the popups, so the prices paid there do not
    // matter. The 100 is the first price of the one-button order, now spent on the rug.
    EXPECT_EQ(Gems(), gems - 100);
    EXPECT_TRUE(Shows("Plant", "Level3")) << "an upgrade never lowers a decoration";
    EXPECT_TRUE(Shows("Sofa", "Level2"));
    EXPECT_TRUE(Shows("Rug", "Level2")) << "the first item of the order still at level 1";
}

TEST_F(Lobby, TheMarkOfAnAffordableDecorationFollowsANewLobby) {
    Enter();
    // The reference is kept across a whole level: the second check reads the same node, so the
    // mark has to be refreshed on arrival and not just when the menu is built.
    const Node& mark = *Get<MetaLobbyMenu>().GetNode().FindDescendant("Affordable");
    EXPECT_FALSE(mark.IsActiveSelf());
    ASSERT_TRUE(player->PlayLevel()) << Report();
    Visitor().Arrive();
    EXPECT_TRUE(mark.IsActiveSelf());
}

TEST_F(Lobby, ADecorationIsOfferedOnlyOnceTheOneThatItRequiresIsOwned) {
    // Initial level 0 means that the sofa is not owned at first; otherwise the requirement of the
    // aquarium would be met from the start.
    Redefine("data/decorations/sofa", {{"initialLevel", 0}});
    Redefine("data/decorations/aquarium", {{"requirement", "data/decorations/sofa"}});
    SetGems(5000);
    Enter();
    Tap("decor");
    const auto& aquarium = InRoom("Aquarium").Require<DecorationItemHandler>();
    EXPECT_FALSE(aquarium.GetNode().GetComponentInChildren<DecorationItemBubble>());
    // With 5000 gems money is no obstacle, so the missing sofa is the one thing that holds the
    // aquarium back.
    EXPECT_FALSE(aquarium.CanPurchaseAny() || Shows("Sofa", "Level1"));

    Visitor().OpenUpgrades(InRoom("Sofa").Require<DecorationItemHandler>());
    // Cell 0 buys level 1, which is enough to own the sofa. The aquarium gets its bubble and dot
    // at once, without a new arrival.
    Tap(BuyButton(0));
    Tap("close");
    EXPECT_TRUE(aquarium.GetNode().GetComponentInChildren<DecorationItemBubble>());
    EXPECT_TRUE(Shows("Aquarium", "Dot"));
}

// The assets outlive the lobby's services: after a restart they work on the new ones. Between the two games a read of
// the balance gives what is stored, from the preferences that outlive both, and a change is refused.
TEST_F(Lobby, AfterARestartEachAssetWorksOnTheNewServices) {
    SetGems(500);
    Enter();
    YelnFramework::Restart();
    auto& gems = Assets::Load<CurrencyData>("data/currency/gems");
    int framesWithoutAGame = 0;
    // Each pass waits for one frame, so the loop follows the restart from the old game through the
    // gap to the new one.
    for (int frame = 0; frame < 60; ++frame, GetHand().Wait()) {
        EXPECT_EQ(Gems(), 500);
        // As long as a save service is running, the old or the new game answers; just the frames
        // without one are of interest for the refused change.
        if (Container::TryResolveRunning<ISaveService>()) continue;
        ++framesWithoutAGame;
        EXPECT_THROW(gems.SetCurrency(1.0), std::logic_error);
    }
    // Without a frame in the gap the refusal would not have been tested at all.
    EXPECT_GT(framesWithoutAGame, 0);
    Visitor().Arrive();

    // The balance of 500 plus 25 has to be returned and also has to reach the save service of the
    // new game.
    EXPECT_EQ(gems.AddCurrency(25, false, false, "test"), 525);
    EXPECT_EQ(SaveService().Get("currency_key_GoldID", 0.0), 525);

    DecorationItemData& sofa = *InRoom("Sofa").Require<DecorationItemHandler>().Data();
    // Levels count from 1 and steps from 0, so the current level is also the index of the step
    // after it: at level 1, ItemSteps()[1] is level 2. The assertion keeps that index within the
    // list.
    const int shown = sofa.CurrentStepLevel();
    ASSERT_LT(shown, std::ssize(sofa.ItemSteps()));
    Get<SignalBus>().Fire(SelectedDecorationStepChangedSignal{&sofa.ItemSteps()[shown]});
    EXPECT_EQ(sofa.CurrentStepLevel(), shown + 1);
    // Loading again replaces the value in memory by the stored one, so the check after it shows
    // that the change was saved.
    sofa.Load();
    EXPECT_EQ(sofa.CurrentStepLevel(), shown + 1);

    auto& achievements = Get<AchievementService>();
    const int counted = achievements.Get(Goal("feet")).amount;
    // The service and the asset have to agree on the count; an asset still bound to the old
    // service would miss the addition.
    EXPECT_EQ(achievements.Add(Goal("feet"), 2), counted + 2);
    EXPECT_EQ(Goal("feet").Amount(), counted + 2);

    auto& titles = Get<TitleService>();
    const int last = static_cast<int>(Get<LevelService>().Titles().size()) - 1;
    // The last title must still be locked, or unlocking it would change nothing and the checks
    // below would mean little.
    ASSERT_LT(titles.SaveData().currentTitleIndex, last);
    titles.UnlockTitle(last, true);
    // Reads the record back from storage, so the title and its premium mark are known to be saved.
    titles.LoadPlayerData();
    EXPECT_EQ(titles.SaveData().currentTitleIndex, last);
    EXPECT_TRUE(titles.IsPremium(last));
}

TEST_F(Lobby, TheWonMenusTitleBarGrowsByOnePatient) {
    SetLevel(2);
    Enter();
    // Taken from the progress before the level is played. The bar must then have grown and also
    // match the new progress exactly, so a bar that is merely redrawn fails the first check.
    const float before = TitleShare(Get<LevelService>().CurrentProgress());
    ASSERT_TRUE(player->PlayLevel()) << Report();
    GetHand().Wait(1s);
    const Node& bar = Scenes::FindFirst<TitleProgressBarUI>()->GetNode();
    const float shown = bar.FindDescendant("Fill")->Require<Image>().FillAmount();
    EXPECT_GT(shown, before);
    EXPECT_FLOAT_EQ(shown, TitleShare(Service<LevelService>().CurrentProgress()));
}

TEST_F(Lobby, TheCrossPromotionButtonComesLateAndWorksMoreThanOnce) {
    Enter();
    const Node& button = *Get<MetaLobbyMenu>().GetNode().FindDescendant("MoreGames");
    EXPECT_FALSE(button.Require<Button>().AcceptsClicks());
    for (int round = 0; round < 2; ++round) {
        // The button accepts clicks only after a delay, which is waited for in both rounds. The
        // second round shows that closing the panel leaves the button usable.
        GetHand().Wait(8s);
        Tap(button);
        EXPECT_FALSE(FindButton("start")) << round;
        Tap("close");
    }
}

TEST_F(Lobby, AnAchievementHandlerCountsItsMomentUnlessTheApplicationIsLeaving) {
    Enter();
    const auto countAt = [](std::string_view moment, bool isPaused) {
        const int before = Goal("feet").Amount();
        const Template counter = Template::FromJson(fmt::format(
            R"({{"components": {{"AchievementHandler": {{"data": "data/achievements/feet", "autoEvaluation": "{}"}}}}}})",
            moment));
        // The handler is enabled as it is created, before the pause is set. That is why
        // "WhenEnabled" counts even in the paused case.
        Node& node = Instantiate(counter, &InRoom("Sofa"));
        Runtime::Current().SetPaused(isPaused);
        // Destroying the node at once brings about both the disabling and the destruction while
        // the pause still lasts.
        node.DestroyNow();
        // The pause stands for an application that is being left. It is lifted before the next
        // case, and before the lobby has to run again.
        Runtime::Current().SetPaused(false);
        return Goal("feet").Amount() - before;
    };
    EXPECT_EQ(countAt("Disabled", false), 0);
    EXPECT_EQ(countAt("WhenEnabled", true), 1);
    for (const char* moment : {"WhenDisabled", "WhenDestroyed"}) {
        EXPECT_EQ(countAt(moment, false), 1) << moment;
        EXPECT_EQ(countAt(moment, true), 0) << moment;
    }
}

TEST_F(Lobby, TheTitlePopupComesBeforeTheVipOfferAndTakesOneAnswer) {
    SetLevel(kLateLevel);
    Enter();
    EXPECT_FALSE(Scenes::FindFirst<VIPLevelPopup>());
    Tap("continue");
    // The way to decline comes up late, so it cannot be found right after the tap on "continue".
    EXPECT_FALSE(FindButton("nothanks"));
    GetHand().Wait(3s);
    const Vec2 noThanks = FindButton("nothanks").value();
    GetHand().Tap(noThanks);
    // Calls the handler directly, as a tap on the other button in the same moment would. The first
    // answer counts: no video starts, the title stays a plain one, and the achievement is counted
    // once though "no thanks" is tapped twice.
    Scenes::FindFirst<TitleUnlockPopup>()->OnRewardedButtonClick();
    GetHand().Tap(noThanks);

    EXPECT_FALSE(FindButton("skip"));
    EXPECT_EQ(Preferences::GetString("PremiumTitles"), R"({"currentTitleIndex":1,"premiumTitles":[]})");
    EXPECT_EQ(Goal("titles").Amount(), 1);
    // Title index 1 means that one title has been completed, so one frame is filled, with the
    // plain paper.
    EXPECT_TRUE(Shows("Frame1", "Paper"));
    EXPECT_FALSE(Shows("Frame2", "Paper"));
}

TEST_F(Lobby, ASkippedVideoLeavesTheTitleLockedAndACorruptRecordReadsAsNew) {
    SetLevel(kLateLevel);
    // A negative title index makes the whole record invalid. The complaint is tolerated, and the
    // title popup then comes up as for a new player.
    Preferences::SetString("PremiumTitles", R"({"currentTitleIndex":-4})");
    player->Tolerate("Corrupt value for PremiumTitles");
    Enter();
    for (const char* button : {"continue", "getvip", "skip"}) Tap(button);
    EXPECT_FALSE(Scenes::FindFirst<BasePopup>());
    // Neither kind of paper may hang there: a skipped video gives no premium certificate and no
    // plain one either.
    EXPECT_FALSE(Shows("Frame1", "Paper") || Shows("Frame1", "VipPaper"));
}

TEST_F(Lobby, OldCertificatesAreCarriedOverAndMoreTitlesThanFramesFillTheWall) {
    Json titles;
    // Six titles with one room and one patient each, named by their index so that a frame's text
    // tells which title it shows.
    for (int i = 0; i < 6; ++i) {
        titles.push_back({{"name", std::to_string(i)}, {"rooms", Json::array({{{"patientCount", 1}}})}});
    }
    Configure({{"activeTitleSetup", DumpJson({{"id", "long"}, {"titles", titles}})}});
    Preferences::SetString("PremiumTitles", R"({"currentTitleIndex":5})");
    // In the old array a 2 marks a premium title, so the entries 1, 2, 1, 2 become the premium
    // indices 1 and 3. The old key is removed afterwards.
    PreferenceArrays::SetIntArray("unlock.trophy", std::array{1, 2, 1, 2});
    Enter();

    EXPECT_EQ(Preferences::GetString("PremiumTitles"), R"({"currentTitleIndex":5,"premiumTitles":[1,3]})");
    EXPECT_FALSE(Preferences::HasKey("unlock.trophy"));
    // The three frames match titles 1, 2 and 3: premium, plain, premium. The text "3" in the last
    // one confirms it.
    EXPECT_TRUE(Shows("Frame1", "VipPaper") && Shows("Frame2", "Paper") && Shows("Frame3", "VipPaper"));
    EXPECT_EQ(InRoom("Frame3").GetComponentInChildren<Text>()->GetText(), "3");
}

TEST_F(Lobby, TheVipOfferCanBeDeclinedAfterTwoSecondsOrPlayedForAVideo) {
    const auto arrive = [this] {
        SetLevel(kFirstVipLevel);
        // A record that already stands at title 3 keeps the title popup from coming before the VIP
        // offer.
        Preferences::SetString("PremiumTitles", R"({"currentTitleIndex":3})");
        application->Start();
        player->GoOnUntil([] { return Scenes::FindFirst<VIPLevelPopup>(); });
    };
    arrive();
    const Button& noThanks =
        Scenes::FindFirst<VIPLevelPopup>()->GetNode().FindDescendant("NoThanks")->Require<Button>();
    // The two waits add up to 1.8 and 2.2 s, on either side of the 2 s after which the button may
    // be used.
    GetHand().Wait(1.8s);
    EXPECT_FALSE(noThanks.AcceptsClicks());
    GetHand().Wait(0.4s);
    EXPECT_TRUE(noThanks.AcceptsClicks());
    Tap("nothanks");
    EXPECT_TRUE(FindButton("start"));

    Launch();
    arrive();
    Tap("treatvip");
    Tap("skip");
    // A skipped video is no way into the VIP level and no dead end: the player is back in the
    // lobby.
    EXPECT_TRUE(FindButton("start"));

    Launch();
    arrive();
    Visitor().WatchVideo("treatvip");
    ASSERT_TRUE(player->Advance()) << Report();
    EXPECT_EQ(Service<LevelService>().CurrentLevel()->Name(), "vip_princess");
    EXPECT_THAT(Testing::ShownTexts(), AllOf(HasSubstr("VIP patient"), Not(HasSubstr("Level "))));
    // The level has to start without the lobby's menu left over it.
    EXPECT_FALSE(Service<MenuService>().IsVisible<MetaLobbyMenu>());
}

TEST_F(Lobby, AchievementsAreListedByWhatCanBeClaimedAndKeepTheirOrderOnTies) {
    const auto store = [](const std::string& name, std::string_view record) {
        Preferences::SetString(Goal(name).SaveKey(), record);
    };
    // All that was reached here has been claimed, which puts "skin" at the end of the list in
    // spite of its large amount.
    store("skin", R"({"amount":900,"maxClaimed":900})");
    store("feet", R"({"amount":1})");
    store("ears", R"({"amount":4})");
    store("titles", R"({"amount":1})");
    Enter();
    const auto order = [] {
        std::vector<std::string> names;
        for (const auto* goal : Scenes::FindFirst<AchievementMenuHandler>()->SortedAchievements()) {
            names.push_back(goal->Name());
        }
        return names;
    };
    Tap("goals");
    // Just "titles" has something to claim and leads. The four after it tie, although "ears" has
    // counted more than "feet", and so they keep the order in which they are given.
    EXPECT_THAT(order(), ElementsAre("titles", "ears", "feet", "nails", "teeth", "skin"));
    Tap("claim");
    EXPECT_EQ(Gems(), 100);
    // Claiming uses the reward up: the balance went from nothing to 100, and no second claim is
    // offered.
    EXPECT_FALSE(FindButton("claim"));
}

TEST_F(Lobby, WithAchievementsOffNothingIsCountedOrOffered) {
    Configure({{"achievementsActive", false}});
    Enter();
    for (const char* button : {"decor", "back"}) Tap(button);
    EXPECT_FALSE(FindButton("goals"));
    ASSERT_TRUE(player->PlayLevel()) << Report();
    // A level has been won by now, yet no record was written for the achievement.
    EXPECT_FALSE(Preferences::HasKey(Goal("skin").SaveKey()));
}

TEST_F(Lobby, AnyNameIsKeptAsTypedAndDrawnReadablyWithinItsBoard) {
    Enter();
    const Text& label = InRoom("PlayerName").Require<Text>();
    // This is the size that the label asks for. The layout may shrink the letters to fit the
    // board, but by the checks below to no less than 55% of it.
    const float size = label.FontSize();
    // The longest name that can be typed is cut on the board, where it would be too small to read.
    const std::pair<std::string, std::string> names[] = {
        {"<b>Al</b>", "<b>Al</b>"}, {std::string(16, 'W'), std::string(8, 'W') + "..."}, {"", ""}};
    for (const auto& [name, drawn] : names) {
        Visitor().Rename(name);
        // The default "unset" tells a stored empty name from a missing key.
        EXPECT_EQ(Preferences::GetString("PlayerNameKey", "unset"), name);
        std::string glyphs;
        for (const auto& glyph : label.Layout().Glyphs()) glyphs += static_cast<char>(glyph.character.code);
        EXPECT_EQ(glyphs, drawn);
        EXPECT_GE(label.Layout().FontSize(), size * 0.55f) << name;
        EXPECT_LE(label.Layout().Size().x, label.Area().Size().x) << name;
    }
}

TEST_F(Lobby, TypingANameReplacesTheOneThatTheFieldShows) {
    Enter();
    // The second name is the real test: the field then shows the first one, and typing has to
    // replace it and not add to it.
    for (const char* name : {"Dr. Ada", "Dr. Bo"}) {
        GetHand().Tap(Treatment::ScreenPoint(Scenes::FindFirst<PlayerNameBubble>()->GetNode().Position()));
        GetHand().Wait(1s);
        GetHand().Type(name);
        Tap("save");
        EXPECT_EQ(InRoom("PlayerName").Require<Text>().GetText(), name);
    }
}

TEST_F(Lobby, TheCameraMovesOnlyWhileDecoratingAndWithinItsLimits) {
    Enter();
    const auto& keeper = *Scenes::FindFirst<MaintainDistance>();
    // Dragging moves this parent of the camera, while zooming changes the distance that the camera
    // keeps from it.
    const Node& pivot = *keeper.GetNode().Parent();
    const Vec3 start = pivot.Position();
    const float startZoom = keeper.Distance();
    const auto dragAndScroll = [this] {
        // Four strokes of wheel and drag together are more than the limits allow, so the view ends
        // at them and not somewhere in between.
        for (int stroke = 0; stroke < 4; ++stroke) {
            Input::InjectWheel(5);
            GetHand().Press(Hand::Center() * Vec2(0.3f, 1.5f));
            GetHand().Drag({300, 0}, 900);
            GetHand().Lift();
        }
        GetHand().Wait(0.5s);
    };
    dragAndScroll();
    // In the plain lobby the same gestures have no effect.
    EXPECT_EQ(pivot.Position(), start);

    Tap("decor");
    dragAndScroll();
    // Dragging to the right moves the view to the left, so it stops at the lower limit of x, and
    // the wheel brings it to the closest distance.
    EXPECT_FLOAT_EQ(pivot.Position().x, -2.2f);
    EXPECT_EQ(keeper.Distance(), keeper.ClampMin());

    Tap("back");
    GetHand().Wait(1s);
    // Leaving the decoration mode undoes both the shift and the zoom.
    EXPECT_LT(glm::distance(pivot.Position(), start), 0.001f);
    EXPECT_FLOAT_EQ(keeper.Distance(), startZoom);
}

TEST_F(Lobby, TheGlideTakesItsTimeFromWhereTheViewIsWhenItStarts) {
    Enter();
    auto& camera = *Scenes::FindFirst<CameraMovementHandler>();
    Node& pivot = camera.GetNode();
    const Vec3 start = pivot.Position();
    constexpr Seconds kDelay = 1s;
    constexpr Seconds kFrames = 0.05s;
    // The time grows with the square root of the way: 2.25 is a quarter of 9 and takes half as
    // long, 0.175 s against 0.35 s.
    for (const auto& [way, time] : {std::pair(9.f, 0.35s), std::pair(2.25f, 0.175s)}) {
        camera.Move(start, Scenes::FindFirst<MaintainDistance>()->Distance(), kDelay, {});
        // The view is moved after Move() was called and within its delay. Had the glide measured
        // its way at the call, it would have found none to go.
        pivot.SetPosition(start + Vec3(way, 0, 0));
        // Looks 0.05 s before the expected end and 0.05 s after it. For the longer way that is at
        // 1.30 and 1.40 s, so a glide that is too fast or too slow fails one of the checks.
        GetHand().Wait(kDelay + time - kFrames);
        EXPECT_GT(glm::distance(pivot.Position(), start), 0.1f) << way;
        GetHand().Wait(2 * kFrames);
        EXPECT_LT(glm::distance(pivot.Position(), start), 1e-4f) << way;
    }
}

TEST_F(Lobby, HastyTapsLeaveNoMenuOverALevel) {
    Enter();
    // The point is noted while the lobby's button is there, since the taps below have to land on
    // it while the menus are still changing.
    const Vec2 start = FindButton("start").value();
    Tap("decor");
    GetHand().Tap(FindButton("back").value());
    for (int tap = 0; tap < 10; ++tap) GetHand().Tap(start);
    ASSERT_TRUE(player->Advance()) << Report();
    GetHand().Wait(1s);
    EXPECT_FALSE(Scenes::FindFirst<MetaMenu>());
}

/// Where a label's letters are drawn in its own space, when it is seen at all: from the deepest descender to the
/// tallest ascender of the font, over the width of the characters but for spaces.
std::optional<Rect> InkOf(const Text& text) {
    constexpr float kUnseen = 0.05f;
    constexpr float kAscender = 0.78f;
    constexpr float kDescender = 0.22f;
    const TextLayout& layout = text.Layout();
    // The label's own opacity is multiplied by what it inherits, so a label in a menu that is
    // fading out counts as unseen below 5%.
    if (!text.IsActiveAndEnabled() || CanvasSystem::PoseOf(text.GetNode()).tint.a * text.Alpha() < kUnseen) return {};
    const float size = layout.FontSize();
    std::optional<Rect> ink;
    for (const auto& glyph : layout.Glyphs()) {
        if (glyph.character.code == U' ') continue;
        // The pen stands on the baseline. At a font size of 100, a letter reaches from 22 below it
        // to 78 above it, whatever character it is.
        const Rect letter{glyph.pen - Vec2(0, kDescender * size), glyph.pen + Vec2(glyph.advance, kAscender * size)};
        ink = ink ? Rect{glm::min(ink->min, letter.min), glm::max(ink->max, letter.max)} : letter;
    }
    return ink;
}

/// The screen pixels of the letters that are not cut off.
std::optional<Rect> OnScreen(const Text& text, const Rect& ink) {
    const ScreenPose pose = CanvasSystem::PoseOf(text.GetNode());
    Rect screen = pose.ScreenBounds(ink);
    // What a scroll view or mask cuts off is taken away. When nothing is left, the lower edge
    // passes the upper one and the label counts as not on screen.
    if (pose.clip) screen = {glm::max(screen.min, pose.clip->min), glm::min(screen.max, pose.clip->max)};
    if (screen.min.x >= screen.max.x || screen.min.y >= screen.max.y) return {};
    return screen;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 2;
    // Rectangles that lie apart give a negative side here. Those that share no more than 2 pixels
    // in one direction only touch: a common strip of 50 by 2 is no overlap.
    const Vec2 shared = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    return shared.x > kTouch && shared.y > kTouch;
}

/// What a label is laid out with: its popup, else its menu, else its canvas, else itself in the world.
const Node* LayerOf(const Text& text) {
    if (const auto* popup = text.GetNode().GetComponentInParent<BasePopup>()) return &popup->GetNode();
    if (const auto* menu = text.GetNode().GetComponentInParent<BaseMenu>()) return &menu->GetNode();
    const auto* canvas = text.GetNode().GetComponentInParent<Canvas>();
    // A label in the world is a layer of its own, so it is not compared with any other label.
    return canvas ? &canvas->Root().GetNode() : &text.GetNode();
}

std::string Describe(const Text& text) {
    return fmt::format("{} \"{}\"", text.GetNode().Path(), text.GetText());
}

/// The labels that are drawn now and need more room than their rectangles give them, that cover one another within
/// their layer, or that lie under the banner.
std::vector<std::string> Misplaced() {
    // Half a unit is allowed for rounding in the layout.
    constexpr float kSlack = 0.5f;
    std::vector<std::string> found;
    std::vector<std::pair<const Text*, Rect>> seen;
    const Canvas* banner = nullptr;
    for (const Canvas* canvas : Scenes::FindAll<Canvas>()) {
        if (canvas->GetNode().Name() == "Banner" && canvas->IsActiveAndEnabled()) banner = canvas;
    }
    const std::optional<Rect> strip =
        banner ? std::optional(CanvasSystem::ScreenRectOf(*banner->GetNode().FindDescendant("Strip"))) : std::nullopt;
    for (const Text* text : Scenes::FindAll<Text>()) {
        const std::optional<Rect> ink = InkOf(*text);
        if (!ink) continue;
        const Rect room = text->Area();
        // This is measured in the label's own space and before any clipping, so a label that is
        // scrolled out of view is still checked for its size.
        if (ink->min.x < room.min.x - kSlack || ink->max.x > room.max.x + kSlack || ink->min.y < room.min.y - kSlack ||
            ink->max.y > room.max.y + kSlack) {
            found.push_back("too big: " + Describe(*text));
        }
        const std::optional<Rect> seenInk = OnScreen(*text, *ink);
        if (!seenInk) continue;
        // The banner's own labels lie on the strip by design and are left out.
        if (strip && !text->GetNode().IsWithin(banner->GetNode()) && Overlap(*seenInk, *strip)) {
            found.push_back("under the banner: " + Describe(*text));
        }
        // Each label is compared with those before it, so a pair is reported once. Labels in
        // different layers may cover one another, as a popup covers its menu.
        for (const auto& [other, otherInk] : seen) {
            if (LayerOf(*other) == LayerOf(*text) && Overlap(otherInk, *seenInk)) {
                found.push_back(fmt::format("{} over {}", Describe(*text), Describe(*other)));
            }
        }
        seen.emplace_back(text, *seenInk);
    }
    return found;
}

struct Display {
    glm::ivec2 size;
    bool hasBanner;
};

// GoogleTest finds this function by its parameter and uses it to name the display in its messages.
void PrintTo(const Display& screen, std::ostream* out) {
    *out << screen.size.x << "x" << screen.size.y << (screen.hasBanner ? " with a banner" : "");
}

class LobbyOnScreen : public Lobby, public testing::WithParamInterface<Display> {};

TEST_P(LobbyOnScreen, KeepsEveryLabelWithinItsPlace) {
    const auto arrive = [this](int level, int reachedTitle, double gems, const Json& settings) {
        // The launch has to come first: the settings and the saved values are meant for the game
        // that it creates.
        Launch([](Options& options) { options.size = GetParam().size; });
        Configure(settings);
        Preferences::SetString("PremiumTitles", fmt::format(R"({{"currentTitleIndex":{}}})", reachedTitle));
        if (!GetParam().hasBanner) Configure({{"mediationAutoShowBanner", false}});
        SetLevel(level);
        SetGems(gems);
        Enter();
        // The banner loads some time after the arrival. Without this wait the labels could be
        // checked before it covers anything.
        if (GetParam().hasBanner) player->GoOnUntil([] { return YelnFramework::IsBannerLoaded; });
    };
    const auto look = [](const char* moment) { EXPECT_THAT(Misplaced(), IsEmpty()) << moment; };

    arrive(kLateLevel, 0, 5000, Json::object());
    look("title popup");
    Tap("continue");
    // The button to decline comes late; both the picture checked here and the tap after it need
    // it.
    GetHand().Wait(3s);
    look("title upgrade");
    Tap("nothanks");
    look("lobby");
    GetHand().Tap(Treatment::ScreenPoint(Scenes::FindFirst<PlayerNameBubble>()->GetNode().Position()));
    GetHand().Wait(1s);
    look("name popup");
    Tap("close");
    // The longest name that can be typed, in a wide letter.
    Visitor().Rename(std::string(16, 'W'));
    look("long name");
    Tap("settings");
    look("settings");
    Tap("close");
    Tap("goals");
    look("achievements");
    Tap("close");
    Tap("decor");
    look("decoration");
    const auto& sofa = InRoom("Sofa").Require<DecorationItemHandler>();
    Visitor().OpenUpgrades(sofa);
    look("upgrades for gems");
    Tap("close");
    // With no gems left the same popup offers its upgrades for a video, which changes its labels.
    Assets::Load<CurrencyData>("data/currency/gems").SetCurrency(0);
    Visitor().OpenUpgrades(sofa);
    look("upgrades for a video");

    arrive(kFirstVipLevel, 3, 5000, {{"simpleDecoration", true}});
    GetHand().Wait(3s);
    look("vip offer");
    Tap("nothanks");
    Tap("decor");
    look("one button for gems");
    // Three purchases for gems bring up the offer for a video, as in the test of the one-button
    // mode.
    for (int purchase = 0; purchase < 3; ++purchase) Tap("upgrade");
    look("one button for a video");
    Tap("back");
    bool stopped = false;
    const bool isWon = player->PlayLevel();
    // A level that stops at a failure on the list of known ones ends the test as skipped, since
    // there is no won menu to look at; other failures still count.
    ASSERT_TRUE(WonOrStoppedAtAKnownFailure(isWon, Report(), &stopped));
    if (stopped) GTEST_SKIP() << "The level is known to fail.";
    GetHand().Wait(1s);
    // Makes sure that the won menu is up, so that the last look does not pass on another screen.
    ASSERT_TRUE(Scenes::FindFirst<TitleProgressBarUI>());
    look("level won");
}

/// Where a decoration's bubble is drawn, with its dot, when it is seen at all.
std::optional<Rect> DrawnArea(const DecorationItemBubble& bubble) {
    constexpr float kUnseen = 0.05f;
    const Camera& camera = *Camera::Main();
    std::optional<Rect> area;
    for (const SpriteRenderer* picture : bubble.GetNode().GetComponentsInChildren<SpriteRenderer>()) {
        // Pictures that are switched off or nearly transparent take up no room. When none is left,
        // there is no area at all.
        if (!picture->IsEnabled() || picture->GetColor().a < kUnseen) continue;
        const Bounds bounds = picture->WorldBounds();
        for (const Vec3& corner : {bounds.min, bounds.max, Vec3(bounds.min.x, bounds.max.y, bounds.min.z),
                                   Vec3(bounds.max.x, bounds.min.y, bounds.max.z)}) {
            const Vec2 point(camera.WorldToScreenPoint(corner));
            area = area ? Rect{glm::min(area->min, point), glm::max(area->max, point)} : Rect{point, point};
        }
    }
    return area;
}

TEST_P(LobbyOnScreen, KeepsTheDecorationBubblesSmallAndClearOfTheButtonsAndTheBanner) {
    // On a screen 960 pixels high a bubble may be about 115 pixels tall, on one of 2400 it may be
    // 288.
    constexpr float kMostShareOfHeight = 0.12f;
    Launch([](Options& options) { options.size = GetParam().size; });
    if (!GetParam().hasBanner) Configure({{"mediationAutoShowBanner", false}});
    SetGems(5000);
    Enter();
    if (GetParam().hasBanner) player->GoOnUntil([] { return YelnFramework::IsBannerLoaded; });
    Tap("decor");
    const Node& menu = Scenes::FindFirst<MetaDecorationMenu>()->GetNode();
    // The rectangles that the bubbles must keep clear of. They are measured once, as they stay in
    // place while the view moves.
    std::vector<std::pair<std::string, Rect>> interface;
    for (const char* part : {"Back", "GemCounter"}) {
        interface.emplace_back(part, CanvasSystem::ScreenRectOf(*menu.FindDescendant(part)));
    }
    for (const Canvas* canvas : Scenes::FindAll<Canvas>()) {
        if (canvas->GetNode().Name() == "Banner" && canvas->IsActiveAndEnabled()) {
            interface.emplace_back("banner", CanvasSystem::ScreenRectOf(*canvas->GetNode().FindDescendant("Strip")));
        }
    }

    // Every corner of the view's box, and its middle, from afar and from the closest.
    auto& keeper = *Scenes::FindFirst<MaintainDistance>();
    Node& pivot = *keeper.GetNode().Parent();
    const Vec3 start = pivot.Position();
    int seen = 0;
    // Both distances are read before the loop changes the first of them. With the five shifts that
    // makes ten views.
    for (const float zoom : {keeper.Distance(), keeper.ClampMin()}) {
        for (const Vec2& shift : {Vec2(0, 0), Vec2(-3, -2), Vec2(-3, 2), Vec2(3, -2), Vec2(3, 2)}) {
            keeper.SetDistance(zoom);
            // Each view is set from the noted start, so the shifts do not add up. The wait lets
            // the camera and the bubbles follow.
            pivot.SetPosition(start + Vec3(shift, 0));
            GetHand().Wait(0.5s);
            for (const DecorationItemBubble* bubble : Scenes::FindAll<DecorationItemBubble>()) {
                const std::optional<Rect> area = DrawnArea(*bubble);
                if (!area) continue;
                ++seen;
                const std::string where =
                    fmt::format("{} at {} ({}, {})", bubble->GetNode().Path(), zoom, shift.x, shift.y);
                EXPECT_LE(area->Size().y, kMostShareOfHeight * static_cast<float>(Screen::Height())) << where;
                for (const auto& [name, rect] : interface) EXPECT_FALSE(Overlap(*area, rect)) << where << " " << name;
            }
        }
    }
    // If no bubble was in sight in any view, the checks above never ran, and the test must not
    // pass.
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(, LobbyOnScreen,
                         testing::Values(Display{{540, 960}, false}, Display{{540, 960}, true},
                                         Display{{1080, 2400}, false}, Display{{1080, 2400}, true},
                                         Display{{768, 1024}, false}, Display{{768, 1024}, true}));

TEST_F(Lobby, CanBeSkipped) {
    Configure({{"skipMetaScene", true}});
    application->Start();
    // The wait ends at a level or at a lobby, whichever comes first, so a lobby that should have
    // been skipped shows up as a failed check and not as an endless wait.
    player->GoOnUntil([] { return Scenes::FindFirst<ToolService>() || Scenes::FindFirst<MetaHandler>(); });
    ASSERT_TRUE(player->PlayLevel()) << Report();
    // The handle turns false when the first level is torn down. That tells the next level's
    // service from the one still there right after the win.
    const Handle<ToolService> first = Scenes::FindFirst<ToolService>();
    player->GoOnUntil([&] { return !first && (Scenes::FindFirst<ToolService>() || Scenes::FindFirst<MetaHandler>()); });
    EXPECT_FALSE(Scenes::FindFirst<MetaHandler>());
}

}  // namespace
}  // namespace App
