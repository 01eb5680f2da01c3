#include "game/content/diseases/inner_ear/inner_ear_diseases.h"
#include "game/content/tools/inner_ear/ear_tools.h"
#include "game/content/tools/suction/vacuum_tool.h"
#include "game/levels/game_service.h"
#include "game/levels/gauges/round_indicators.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/organ_handler.h"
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
        const Vec3 lump = Scenes::FindFirst<EarVacuumableDiseaseHandler>()->GetNode().Position();
        Treatment treatment(GetHand(), vacuum);
        for (int frame = 0; frame < 300 && !vacuum.LockedDisease(); ++frame) treatment.SteerToward(lump);
        return vacuum;
    }
    /// Where the screen shows the canal's axis, at the depth of `point`.
    static Vec2 Axis(Vec3 point) {
        const Vec3 center = Scenes::FindFirst<OrganHandler>()->Center()->Position();
        return Treatment::ScreenPoint({center.x, center.y, point.z});
    }
    static float Bearing(Vec3 point) {
        const Vec2 radius = Treatment::ScreenPoint(point) - Axis(point);
        return glm::degrees(std::atan2(radius.y, radius.x));
    }
    /// From where the finger is, in short straight strokes around the canal's axis.
    void DragAround(Vec3 depth, float degrees) {
        const Vec2 axis = Axis(depth);
        const Vec2 start = GetHand().Position() - axis;
        constexpr int kStrokes = 24;
        Vec2 at = start;
        for (int stroke = 1; stroke <= kStrokes; ++stroke) {
            const float angle = glm::radians(degrees * static_cast<float>(stroke) / kStrokes);
            const Vec2 next{start.x * std::cos(angle) - start.y * std::sin(angle),
                            start.x * std::sin(angle) + start.y * std::cos(angle)};
            GetHand().Drag((next - at) / Hand::Scale(), 200);
            at = next;
        }
    }
};

struct Window {
    glm::ivec2 size;
    int fps;
};

class CanalTurn : public InnerEar, public ::testing::WithParamInterface<Window> {};

// The tip goes the finger's way, as far as the finger goes, so that a person can aim it on any screen.
TEST_P(CanalTurn, TheTipGoesTheFingersWayWhereverTheFingerIs) {
    Launch([](Options& options) { options.size = GetParam().size; }, {.fps = GetParam().fps});
    const auto& spoon = Enter<EarWaxTool>("wax", "[0]");
    const Node& tip = spoon.Tip();
    const auto radius = [&tip] { return Treatment::ScreenPoint(tip.Position()) - Axis(tip.Position()); };

    // A finger on the tip, taken around the canal, keeps it under itself.
    GetHand().Press(Axis(tip.Position()) + radius());
    GetHand().Drag({0, 1});
    GetHand().Wait(1s);  // Until the tip is at the wax's depth, where it is seen nearer the axis.
    GetHand().Drag((Axis(tip.Position()) + radius() - GetHand().Position()) / Hand::Scale());
    const float before = Bearing(tip.Position());
    DragAround(tip.Position(), 70);
    EXPECT_NEAR(DeltaAngle(before, Bearing(tip.Position())), 70, 4);
    DragAround(tip.Position(), -40);
    EXPECT_NEAR(DeltaAngle(before, Bearing(tip.Position())), 30, 4);

    // A stroke across the tip's radius moves the tip the stroke's way, from beyond the tip as from the far side of
    // the canal.
    for (const float side : {1.5f, -1.5f}) {
        const Vec2 from = Treatment::ScreenPoint(tip.Position());
        const Vec2 way = Normalized(Vec2(-radius().y, radius().x));
        GetHand().Press(Axis(tip.Position()) + radius() * side);
        GetHand().Drag(way * 40.f);
        const float along = glm::dot(Treatment::ScreenPoint(tip.Position()) - from, way) / Hand::Scale();
        EXPECT_NEAR(along, 40, 6) << "finger at " << side << " times the tip's radius";
    }

    // Straight out from the canal turns nothing.
    const float now = Bearing(tip.Position());
    GetHand().Drag(Normalized(radius()) * 80.f);
    EXPECT_NEAR(DeltaAngle(now, Bearing(tip.Position())), 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanalTurn,
                         ::testing::Values(Window{{540, 960}, 60}, Window{{540, 960}, 30}, Window{{1080, 1920}, 60},
                                           Window{{1080, 1920}, 30}));

class LumpPlace : public InnerEar, public ::testing::WithParamInterface<int> {};

// A person brings the nozzle's end to the slime that they see, on the tallest screen, and it takes hold.
TEST_P(LumpPlace, TheNozzleSteeredToALumpWhereverItLiesTakesHoldOfIt) {
    Launch([](Options& options) { options.size = glm::ivec2(1080, 1920); }, {.fps = 30});
    auto& vacuum = Enter<VacuumTool>("lump", fmt::format("[{}]", GetParam()));
    EXPECT_TRUE(Lock(vacuum).LockedDisease());
}

// Every place of the middle ring, where the levels put their lumps.
INSTANTIATE_TEST_SUITE_P(MiddleRing, LumpPlace, ::testing::Range(12, 24));

TEST_F(InnerEar, CirclingWithoutAimingFillsTheSpoonAndOnlyLiftingEmptiesIt) {
    const auto& spoon = Enter<EarWaxTool>("wax", "[1, 4, 10, 19]");
    GetHand().Press(Axis(spoon.Tip().Position()) + Vec2(0, 140 * Hand::Scale()));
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
