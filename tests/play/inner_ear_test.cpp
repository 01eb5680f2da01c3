#include "game/content/diseases/inner_ear/inner_ear_diseases.h"
#include "game/content/tools/inner_ear/ear_tools.h"
#include "game/content/tools/suction/vacuum_tool.h"
#include "game/levels/game_service.h"
#include "game/levels/gauges/round_indicators.h"
#include "game/levels/hints/hand_tutorials.h"
#include "tests/play/game_fixture.h"
#include "tests/support/matchers.h"

namespace App {
namespace {

using Testing::IsNear;

class InnerEar : public GameTest {
protected:
    template <class Tool>
    Tool& Enter(std::string_view kind, std::string_view places) {
        DefineLevel(fmt::format(R"([{{"disease": "data/inner_ear/{}", "spawnIndices": {}}}])", kind, places),
                    "data/inner_ear/canal");
        EnterLevel();
        GetHand().Wait(2.2s);  // Until the ailments have stopped pulsing.
        return *Scenes::FindFirst<Tool>();
    }
    /// Sweeps the vacuum until it holds the one lump.
    VacuumTool& LockLump() { return Lock(Enter<VacuumTool>("lump", "[17]")); }
    VacuumTool& Lock(VacuumTool& vacuum) {
        GetHand().Drag({0, 200});
        for (int frame = 0; frame < 300 && !vacuum.LockedDisease(); ++frame) GetHand().Move({150, 0});
        return vacuum;
    }
};

TEST_F(InnerEar, AToolStraightBelowTheCentreTurnsByADragAcrossItsRadiusOnly) {
    Node& tool = Enter<EarWaxTool>("wax", "[0]").GetNode();
    tool.SetPosition({0, -0.02f, -1.3f});
    GetHand().Drag({0, 80});
    EXPECT_EQ(tool.Position().x, 0);
    GetHand().Drag({80, 0});
    EXPECT_GT(tool.Position().x, 0.005f);
}

TEST_F(InnerEar, CirclingWithoutAimingFillsTheSpoonAndOnlyLiftingEmptiesIt) {
    const auto& spoon = Enter<EarWaxTool>("wax", "[1, 4, 10, 19]");
    for (int turn = 0; turn < 3; ++turn) GetHand().Circle(140, 2.5s);
    const auto load = spoon.LockedObjects();
    ASSERT_EQ(load.size(), 4u);
    EXPECT_TRUE(std::ranges::none_of(load, Treatment::IsCured));

    GetHand().Lift();
    GetHand().Wait(0.5s);
    EXPECT_TRUE(std::ranges::all_of(load, Treatment::IsCured));
}

TEST_F(InnerEar, DirtShrinksAndIsCuredEarlyButOnlyByRubbing) {
    Enter<EarYellowObjectTool>("dirt", "[0]");
    DiseaseHandler& dirt = *Scenes::FindFirst<EarDirt>();
    const Vec3 size = dirt.GetNode().LocalScale();
    dirt.IncreaseProgress(0.3f);
    EXPECT_THAT(dirt.GetNode().LocalScale(), IsNear(size * (2.f / 3)));
    dirt.SetProgress(0.75f);
    EXPECT_FALSE(dirt.IsCompleted());
    dirt.IncreaseProgress(0.01f);
    EXPECT_TRUE(dirt.IsCompleted());
}

TEST_F(InnerEar, TheVacuumSucksFromTheTouchAfterTheLockAndNotWhilePaused) {
    const DiseaseHandler* lump = LockLump().LockedDisease();
    ASSERT_TRUE(lump);
    GetHand().Wait(1s);
    EXPECT_EQ(lump->CurrentProgress(), 0);

    GetHand().Press();
    GetHand().Wait(0.4s);
    const float progress = lump->CurrentProgress();
    EXPECT_GT(progress, 0);
    Service<GameService>().PauseGame();
    GetHand().Wait(0.3s);
    EXPECT_EQ(lump->CurrentProgress(), progress);
}

TEST_F(InnerEar, TheVacuumTellsHowToPumpBeforeItsFirstLockAndLeavesItToTheGauge) {
    auto& vacuum = Enter<VacuumTool>("lump", "[17]");
    const auto* rule = Scenes::FindFirst<TextTutorial>();
    ASSERT_TRUE(rule);
    EXPECT_THAT(rule->GetText(), ::testing::HasSubstr("press and let go"));
    Lock(vacuum);
    GetHand().Wait(0.5s);
    EXPECT_FALSE(Scenes::FindFirst<TextTutorial>());
}

TEST_F(InnerEar, OnePressHeldInTheGaugeEmptiesMostOfALump) {
    const DiseaseHandler* lump = LockLump().LockedDisease();
    ASSERT_TRUE(lump);
    GetHand().Lift();
    GetHand().Press();
    GetHand().Wait(1.5s);
    EXPECT_GT(lump->CurrentProgress(), 0.5f);
}

TEST_F(InnerEar, AVacuumDraggedOnALaterTouchLetsGoAndTheLumpKeepsWhatWasSucked) {
    VacuumTool& vacuum = LockLump();
    const DiseaseHandler* lump = vacuum.LockedDisease();
    ASSERT_TRUE(lump);
    GetHand().Lift();
    GetHand().Press();
    GetHand().Wait(0.3s);
    EXPECT_EQ(vacuum.LockedDisease(), lump) << "a pumping press holds on";

    GetHand().Drag({-100, 0});
    EXPECT_FALSE(vacuum.LockedDisease());
    GetHand().Lift();
    GetHand().Drag({-40, 0});
    EXPECT_FALSE(vacuum.LockedDisease()) << "taken again on its way elsewhere";
    const float sucked = lump->CurrentProgress();
    EXPECT_GT(sucked, 0.1f);
    for (int frame = 0; frame < 300 && !vacuum.LockedDisease(); ++frame) GetHand().Move({150, 0});
    ASSERT_EQ(vacuum.LockedDisease(), lump);
    GetHand().Wait(0.2s);
    EXPECT_NEAR(lump->CurrentProgress(), sucked, 0.01f) << "it has grown back";
}

TEST_F(InnerEar, TheGaugeGoesWithAVacuumThatEndsWhileLocked) {
    VacuumTool& vacuum = LockLump();
    const Node& gauge = vacuum.Indicator().GetNode();
    ASSERT_EQ(gauge.LocalScale().x, 1);
    Service<ToolService>().ReleaseTool();
    GetHand().Wait(1s);
    EXPECT_EQ(gauge.LocalScale().x, 0);
}

}  // namespace
}  // namespace App
