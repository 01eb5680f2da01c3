/*
 * Drives a running game by taps, button presses and direct calls to check the step row, the pause,
 * failed and won menus, the reward and the tool offer. Typically a test enters a two-step level
 * through Enter, ends it by a call on the game and acts on the menu that comes up. Results are
 * read from captions, node states, the gem balance and the golden tool flag. Tests that play on
 * share WaitForNextLevel, which also checks that no popup or won menu stays behind. Many waits are
 * tuned to fall just before or after a button or tween changes, so their lengths matter.
 */
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/alert_dialog.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "game/core/popups/popups.h"
#include "game/core/signals.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/menus/game_play_menu.h"
#include "game/levels/menus/game_won_menu.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/menus/simple_menus.h"
#include "game/levels/menus/step_indicator.h"
#include "game/levels/menus/tool_unlock_popup.h"
#include "game/levels/order/level_service.h"
#include "game/levels/tools/tool_data.h"
#include "game/meta/currency/currency_data.h"
#include "standins/adverts/local_mediation.h"
#include "tests/play/interface_fixture.h"

namespace App {
namespace {

using testing::ElementsAre;

class MenuTest : public InterfaceTest {
protected:
    /// Enters a level of two steps. It is the only one, so it is also the next, and offers its tool.
    void Enter(const Json& settings = Json::object()) {
        // The shared settings go in first and the caller's second, so that a test's own values
        // win. Both come before EnterLevel, so that the level starts with them.
        Redefine("YelnFrameworkSettings", {{"skipMetaScene", true}, {"rewardedGold", true}, {"incomeIncrease", 25}});
        Redefine("YelnFrameworkSettings", settings);
        DefineLevel(R"([{"disease": "data/skin/blister", "spawnIndices": [0]},
                        {"disease": "data/skin/worm", "spawnIndices": [1]}])");
        EnterLevel();
        GetHand().Wait(1.5s);
    }
    template <class T>
    static T& Menu() {
        return *Service<MenuService>().Get<T>();
    }
    static double Gems() { return Assets::Load<CurrencyData>("data/currency/gems").Currency(); }
    static bool HasGoldenTool() {
        // With a single level, the next level's tool is the one that the win offers, so the answer
        // still holds after the game has moved on.
        return Service<ToolService>().IsGoldenUnlocked(Service<LevelService>().NextLevel()->ToolToUnlock());
    }
    void WaitForNextLevel() {
        // A throw ends the whole test from inside this helper; a fatal gtest assertion would
        // return from the helper alone and let the caller go on.
        if (!player->Advance()) throw std::runtime_error(Report());
        GetHand().Wait(1.5s);
        EXPECT_EQ(Scenes::FindFirst<BasePopup>(), nullptr);
        EXPECT_FALSE(Menu<GameWonMenu>().GetNode().IsActiveSelf());
    }
};

/// Each icon's scale and whether it is ticked, once the icons have settled.
std::vector<std::pair<float, bool>> StepRow(Hand& hand) {
    hand.Wait(0.5s);
    std::vector<std::pair<float, bool>> row;
    // Inactive icons are included, so a hidden icon still takes its place in the row.
    for (const StepIcon* icon : Scenes::FindAll<StepIcon>(Inactive::Include)) {
        row.emplace_back(icon->GetNode().LocalScale().x, icon->GetNode().FindDescendant("Tick")->IsActiveSelf());
    }
    return row;
}

TEST_F(MenuTest, TheStepRowTicksStepsOffAndIsNeverDoubled) {
    Enter();
    Game().ResumeGame();
    Game().ResumeGame();
    Service<SignalBus>().Fire(
        OnStepCompletedSignal{nullptr, &Service<LevelService>().CurrentLevel()->MiniGameSteps()[0]});
    // ElementsAre also fixes the length: a row built again by the second ResumeGame would give
    // four entries and fail. The finished step has shrunk to 0.9 and the step now due has grown to
    // 1.25.
    EXPECT_THAT(StepRow(GetHand()), ElementsAre(std::pair(0.9f, true), std::pair(1.25f, false)));
}

TEST_F(MenuTest, AStepThatTheLevelDoesNotHoldTicksNothing) {
    Enter();
    // The first step of a level that is not being played.
    Service<SignalBus>().Fire(
        OnStepCompletedSignal{nullptr, &Assets::Load<MiniGameData>("data/levels/arm_fuzzy").MiniGameSteps()[0]});
    // The row is as it was on entering: the first step is still the enlarged one and nothing is
    // ticked.
    EXPECT_THAT(StepRow(GetHand()), ElementsAre(std::pair(1.25f, false), std::pair(1.f, false)));
}

TEST_F(MenuTest, AStepWhoseToolHasNoPictureHasAHiddenUnstyledIcon) {
    Redefine("data/skin/blister_tool", {{"ToolIcon", "sprites/tools/missing"}});
    Enter();
    std::vector<bool> shown;
    for (const StepIcon* icon : Scenes::FindAll<StepIcon>(Inactive::Include))
        shown.push_back(icon->GetNode().IsActiveSelf());
    EXPECT_THAT(shown, ElementsAre(false, true));
    // The first step is the one due, yet its hidden icon stays at scale 1 instead of growing to
    // 1.25.
    EXPECT_THAT(StepRow(GetHand()), ElementsAre(std::pair(1.f, false), std::pair(1.f, false)));
}

TEST_F(MenuTest, ThePlainClaimComesLateAndPaysOnce) {
    Enter();
    // A plain claim pays 100 at level number 0, as the unwatched video test shows. The 200
    // expected here fits that sum raised by 25 four times.
    Service<LevelService>().SetCurrentLevelNumber(4);
    Game().WinGame();
    GetHand().Wait(2.4s);
    EXPECT_EQ(Caption(Menu<GameWonMenu>(), "Amount"), "+200");
    EXPECT_FALSE(Reach("NoThanks"));
    EXPECT_FALSE(Reach("Settings"));

    // The repeated presses try to collect again; a second payment would show as more than 200 gems
    // below.
    for (const auto* name : {"NoThanks", "NoThanks", "Claim"}) Press(name);
    WaitForNextLevel();
    EXPECT_EQ(Gems(), 200);
    EXPECT_EQ(Caption(Menu<GameWonMenu>(), "Amount"), "+0");
    EXPECT_FALSE(HasGoldenTool());
}

TEST_F(MenuTest, AWatchedVideoPaysWhereThePointerStoppedAndAnotherGildsTheTool) {
    Enter({{"rewardMultiplier", true}});
    Game().WinGame();
    GetHand().Wait(0.4s);
    WaitFor([] { return Menu<GameWonMenu>().CurrentMultiplier() == 5; }, "the best zone");
    // Claimed by a direct call right after the multiplier reads 5, since the pointer moves on with
    // time. Five times the plain 100 gives the 500 expected below.
    Menu<GameWonMenu>().ClaimReward(true);
    Press("Close");
    WaitFor([] { return Gems() > 0; }, "the reward");
    EXPECT_EQ(Gems(), 500);
    EXPECT_EQ(Caption(Menu<GameWonMenu>(), "Claim"), "Claim x5");

    // This second video is for the tool, apart from the one that multiplied the gems.
    Press("Continue");
    Press("Close");
    WaitForNextLevel();
    EXPECT_TRUE(HasGoldenTool());
}

TEST_F(MenuTest, TheRewardTextRestsAtNoughtBeforeItsSequenceEnds) {
    for (const auto& [multiply, length] : {std::pair(false, 1.1s), std::pair(true, 1.6s)}) {
        Launch();
        Enter();
        Game().WinGame();
        GetHand().Wait(2.4s);
        GameWonMenu& menu = Menu<GameWonMenu>();
        menu.ClaimReward(multiply);
        if (multiply) Press("Close");
        // The two looks stand 0.1s either side of the end. For the plain claim they come at 1.0s
        // and 1.2s, for the multiplied one at 1.5s and 1.7s, so the text must already read nought
        // while the tween still runs.
        GetHand().Wait(length - 0.1s);
        EXPECT_EQ(Caption(menu, "Amount"), "+0") << multiply;
        EXPECT_TRUE(Tween::IsTweening(&menu)) << multiply;
        GetHand().Wait(0.2s);
        EXPECT_FALSE(Tween::IsTweening(&menu)) << multiply;
    }
}

class UnwatchedVideo : public MenuTest, public testing::WithParamInterface<StandIns::AdvertBehaviour> {};

INSTANTIATE_TEST_SUITE_P(, UnwatchedVideo,
                         testing::Values(StandIns::AdvertBehaviour::NoFill, StandIns::AdvertBehaviour::EarlyClose),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_P(UnwatchedVideo, LeavesThePlainRewardAndToolAndNoLoadingPopup) {
    // The behaviour is scripted before any button asks for a video, so both requests below meet
    // it.
    application->GetRuntime().RootContainer().Resolve<StandIns::LocalMediation>().Script(
        StandIns::LocalMediation::Format::Rewarded, GetParam());
    Enter({{"rewardMultiplier", false}});
    Game().WinGame();
    GetHand().Wait(0.5s);
    EXPECT_EQ(Caption(Menu<GameWonMenu>(), "Claim"), "Claim x3");
    Press("Claim");
    Press("Continue");
    // Its check for a remaining BasePopup is what shows that no loading popup was left open.
    WaitForNextLevel();
    // The button offered x3, so 300 here would mean that the unwatched video was paid for.
    EXPECT_EQ(Gems(), 100);
    EXPECT_FALSE(HasGoldenTool());
}

TEST_F(MenuTest, TapsMeantForTheLevelDoNotClaimTheRewardThatAppearsUnderThem) {
    Enter();
    Game().WinGame();
    GetHand().Wait();
    const Vec2 claim = CanvasSystem::ScreenRectOf(*Menu<GameWonMenu>().GetNode().FindDescendant("Claim")).Center();
    // Taps go to a fixed point on the screen, as a player's would who is still busy with the
    // level.
    for (int tap = 0; tap < 3; ++tap) GetHand().Tap(claim);
    EXPECT_FALSE(Popups().Get<LoadingPopup>()) << "a video was asked for";
    // Shows that the button does work later, so the check above cannot pass merely because it is
    // dead.
    Press("Claim");
    EXPECT_TRUE(Popups().Get<LoadingPopup>());
}

TEST_F(MenuTest, TheNewToolWaitsForAnOpenAlert) {
    Enter();
    Game().WinGame();
    bool isAnswered = false;
    AlertDialog::Show(&Service<PopupService>(), {"Like the game?", "", {"Later"}},
                      [&](std::size_t) { isAnswered = true; });
    Menu<GameWonMenu>().ClaimReward(false);
    // Long enough for the offer to have come up if the alert did not hold it back.
    GetHand().Wait(4s);
    EXPECT_FALSE(Popups().Get<ToolUnlockPopup>()) << "over the alert";
    Press("Later");
    ASSERT_TRUE(isAnswered);
    WaitFor([] { return Popups().Get<ToolUnlockPopup>(); }, "the offer");
    Popups().Get<ToolUnlockPopup>()->NoThanksButtonClick();
    WaitForNextLevel();
}

TEST_F(MenuTest, RefusingTheToolWhileItIsStillAppearingLeadsOn) {
    Enter();
    Game().WinGame();
    Menu<GameWonMenu>().ClaimReward(false);
    WaitFor([] { return Popups().Get<ToolUnlockPopup>(); }, "the offer");
    // Makes sure that the refusal falls within the appearance; otherwise the test would pass
    // without trying that case.
    ASSERT_EQ(Popups().Get<ToolUnlockPopup>()->GetUIState(), UIState::IsAppearing);
    Popups().Get<ToolUnlockPopup>()->NoThanksButtonClick();
    WaitForNextLevel();
}

TEST_F(MenuTest, EveryToolSwingsWhollyWithinItsPreview) {
    /// The most of the picture's edge that the tool covers, as a share of the edge's pixels.
    const auto edgeCovered = [](const Bitmap& picture) {
        int covered = 0;
        // One index serves for rows and columns, so the picture must be square. Corners count
        // twice, which does not matter where the expected share is exactly 0.
        for (int i = 0; i < picture.width; ++i) {
            for (const auto& [x, y] : {std::pair(i, 0), std::pair(i, picture.height - 1), std::pair(0, i),
                                       std::pair(picture.width - 1, i)}) {
                covered += picture.At(x, y).a > 0;
            }
        }
        return static_cast<float>(covered) / static_cast<float>(4 * picture.width);
    };
    EnterLevel();
    // The won menu is inactive during play, so a search without inactive nodes would miss it.
    auto& menu = *Scenes::FindFirst<GameWonMenu>(Inactive::Include);
    for (ToolData* tool : Assets::Load<ToolDataHolder>("data/tools/all").Tools()) {
        if (!tool) continue;
        menu.TestToolUnlock(tool);
        WaitFor([] { return Popups().Get<ToolUnlockPopup>(); }, "the offer");
        const Camera* camera = nullptr;
        for (const Camera* each : Scenes::FindAll<Camera>()) {
            if (each->GetNode().Name() == "PreviewCamera") camera = each;
        }
        ASSERT_TRUE(camera);
        float worst = 0;
        // Longer than a swing from one side to the other.
        for (int frame = 0; frame < 120; frame += 6) {
            // Twenty pictures 0.1s apart cover two seconds of the swing, and the worst of them
            // decides.
            GetHand().Wait(0.1s);
            worst = std::max(worst, edgeCovered(RenderSystem::Get().Capture(*camera)));
        }
        EXPECT_EQ(worst, 0) << tool->Path();
        Popups().Get<ToolUnlockPopup>()->NoThanksButtonClick();
        // The old offer must be gone before the next pass, or its WaitFor would find it at once
        // and the previous tool would be measured again.
        WaitFor([] { return !Popups().Get<ToolUnlockPopup>(); }, "the offer to go");
    }
}

TEST_F(MenuTest, ThePauseAndFailedMenusLeadBackIntoTheLevel) {
    Enter();
    Game().PauseGame();
    GetHand().Wait(0.6s);
    EXPECT_FALSE(Menu<GamePlayMenu>().GetNode().IsActiveSelf());
    Press("Resume");
    GetHand().Wait(0.6s);
    EXPECT_TRUE(Menu<GamePlayMenu>().IsVisible());

    Game().FailGame();
    Press("TryAgain");
    WaitForNextLevel();
    // Trying again restarts the same level, so the number has not moved on.
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 0);
}

TEST_F(MenuTest, TheFailedMenuTakesTheFacesBobbingAlongWhenItGoes) {
    Enter();
    Game().FailGame();
    GetHand().Wait(0.6s);
    Node& menu = Menu<GameFailMenu>().GetNode();
    // Authored content may place the face outside the menu.
    Node& face = *menu.FindDescendant("Emoji");
    // Outside the menu the face outlives menu.Destroy(), so the reference stays valid and its
    // tween ends only if the menu stops it.
    face.SetParent(nullptr);
    ASSERT_TRUE(Tween::IsTweening(&face));

    menu.Destroy();
    GetHand().Wait(0.1s);
    EXPECT_FALSE(Tween::IsTweening(&face));
}

}  // namespace
}  // namespace App
