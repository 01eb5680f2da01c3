#include "app/playtest/framing.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "game/content/tools/skin/pimple_tool.h"
#include "game/content/tools/skin/worm_tool.h"
#include "game/core/camera/camera_service.h"
#include "game/core/signals.h"
#include "game/levels/game_service.h"
#include "game/levels/gauges/indicator_service.h"
#include "game/levels/gauges/round_indicators.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/menus/game_play_menu.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

class SkinTools : public GameTest {
protected:
    void Enter(std::string_view kind, std::string_view spawnIndices) {
        DefineLevel(fmt::format(R"([{{"disease": "data/skin/{}", "spawnIndices": {}}}])", kind, spawnIndices));
        EnterLevel();
        GetHand().Wait(0.5s);
        for (auto* ailment : Scenes::FindAll<DiseaseHandler>()) ailments.emplace_back(ailment);
    }
    static const ToolHandlerBase& Tool() { return *Scenes::FindFirst<ToolHandlerBase>(); }

    /// Does what the newest hint shows, once: a slide (there and back, for one that goes to and fro), or one loop of
    /// the figure eight. Then it lifts and looks, unless it goes `onAndOn`; a finger that is down goes on from where it
    /// is.
    void FollowHint(bool onAndOn = false) {
        if (const auto eights = Scenes::FindAll<EightSlideHandTutorial>(); !eights.empty()) {
            return FollowEight(*eights.back(), onAndOn);
        }
        const auto hints = Scenes::FindAll<SlideHandTutorial>();
        ASSERT_FALSE(hints.empty());
        // Read before the finger moves: a hint may go while it does.
        const Vec2 from = Canvas::ToScreen(hints.back()->AppearPosition());
        const Vec2 to = Canvas::ToScreen(hints.back()->To());
        const bool goesBack = hints.back()->GetRepeatType() == RepeatType::PingPong;
        if (!GetHand().IsDown()) GetHand().Press(from);
        GetHand().Drag(to - from, 200);
        if (goesBack) GetHand().Drag(from - to, 200);
        if (!onAndOn) LiftAndLook();
    }
    /// Traces the figure of the hint's animation, a loop in 1.5 s, from where the hand appears.
    void FollowEight(BaseHandTutorial& hint, bool onAndOn) {
        constexpr Vec2 kFigure[] = {{50, 39},    {92, 55},   {120, 39},  {130, 0},  {120, -39}, {92, -55},
                                    {50, -39},   {0, 0},     {-50, 39},  {-92, 55}, {-120, 39}, {-130, 0},
                                    {-120, -39}, {-92, -55}, {-50, -39}, {0, 0}};
        const Vec2 center = hint.AppearPosition();
        if (!GetHand().IsDown()) GetHand().Press(Canvas::ToScreen(center));
        Vec2 last = Canvas::ToScreen(center);
        for (const Vec2& point : kFigure) {
            const Vec2 step = Canvas::ToScreen(center + point) - std::exchange(last, Canvas::ToScreen(center + point));
            GetHand().Drag(step, glm::length(step) * std::size(kFigure) / 1.5f);
        }
        if (!onAndOn) LiftAndLook();
    }
    void LiftAndLook() {
        GetHand().Lift();
        GetHand().Wait(0.4s);
    }

    std::vector<Handle<DiseaseHandler>> ailments;
};

TEST_F(SkinTools, FollowingTheHintsCuresAnAilment) {
    for (const auto& [kind, slides] : {std::pair{"pimple", 3}, {"blackhead", 2}, {"worm", 3}, {"blister", 8}}) {
        Launch();
        ailments.clear();
        Enter(kind, "[1]");
        for (int slide = 0; slide < slides && !ailments[0]->IsCompleted(); ++slide) FollowHint();
        EXPECT_TRUE(ailments[0]->IsCompleted()) << kind << " at " << ailments[0]->CurrentProgress();
        EXPECT_THAT(Scenes::FindAll<SlideHandTutorial>(), testing::IsEmpty()) << kind;
        EXPECT_THAT(Scenes::FindAll<EightSlideHandTutorial>(), testing::IsEmpty()) << kind;
    }
}

TEST_F(SkinTools, TheSqueezersHintStartsAtTheFingertipThatTheSkinSees) {
    Enter("pimple", "[2]");
    GetHand().Wait(0.5s);
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_FALSE(hints.empty());
    const Camera& camera = *Service<CameraService>().GetMainCamera();
    const Vec2 fingertip = camera.WorldToScreenPoint(Tool().GetNode().FindDescendant("Index")->Position());
    EXPECT_LT(glm::distance(Canvas::ToScreen(hints.back()->AppearPosition()), fingertip), 20 * Hand::Scale());
}

// A hand that only went from the fingertip to the pimple, a short way, looked like a tap on the pimple; the push that
// it shows must be one that pops it, and the same for every pimple.
TEST_F(SkinTools, OnePushAsTheSqueezersHintShowsPopsEachPimple) {
    for (const int fps : {60, 30}) {
        Launch({}, {.fps = fps});
        ailments.clear();
        Enter("pimple", "[2, 8, 3]");
        const Node& glove = *Tool().GetNode().FindDescendant("Index");
        Treatment eyes(GetHand(), Tool());
        for (int pimple = 0; pimple < 3; ++pimple) {
            SCOPED_TRACE(fmt::format("pimple {} at {} fps", pimple, fps));
            const auto target = eyes.NearestAilment();
            while (!Tool().LockedDisease()) eyes.SteerToward(glove, target->GetNode().Position());
            LiftAndLook();
            const auto hints = Scenes::FindAll<SlideHandTutorial>();
            ASSERT_EQ(hints.size(), 1u);
            const Vec2 push = Canvas::ToScreen(hints[0]->To()) - Canvas::ToScreen(hints[0]->AppearPosition());
            EXPECT_GT(push.y, 120 * Hand::Scale()) << "upward, and long enough to read as a push";
            FollowHint();
            EXPECT_TRUE(Treatment::IsCured(target));
        }
    }
}

TEST_F(SkinTools, TheExtractorsHintFollowedAtItsOwnPacePullsABlackheadOutEvenAtThirtyFrames) {
    Launch({}, {.fps = 30});
    Enter("blackhead", "[1]");
    Treatment(GetHand(), Tool()).SteerTo(ailments[0]->GetNode().Position());
    ASSERT_EQ(Tool().LockedDisease(), ailments[0].Get());
    GetHand().Lift();
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_FALSE(hints.empty());
    const Vec2 from = Canvas::ToScreen(hints.back()->AppearPosition());
    const Vec2 to = Canvas::ToScreen(hints.back()->To());
    GetHand().Press(from);
    GetHand().Drag(to - from, glm::length(to - from) / hints.back()->Duration().count());
    GetHand().Wait(0.2s);
    EXPECT_TRUE(ailments[0]->IsCompleted()) << ailments[0]->CurrentProgress();
}

// The extractor counts at most a few pixels of each frame, so a quick pull counts little of its length.
TEST_F(SkinTools, AQuickPullOfHalfTheScreenPullsABlackheadOutEvenAtThirtyFrames) {
    Launch({}, {.fps = 30});
    Enter("blackhead", "[1]");
    Treatment(GetHand(), Tool()).SteerTo(ailments[0]->GetNode().Position());
    ASSERT_EQ(Tool().LockedDisease(), ailments[0].Get());
    GetHand().Drag({0, 480}, 1200);
    GetHand().Wait(0.2s);
    EXPECT_TRUE(ailments[0]->IsCompleted()) << ailments[0]->CurrentProgress();
}

TEST_F(SkinTools, APimpleEasesWhenTheHandDrawsBackAndPopsOnAJerk) {
    Enter("pimple", "[1]");
    while (!Tool().LockedDisease()) GetHand().Move({0, 200});
    GetHand().Wait(0.5s);
    GetHand().Drag({0, 30});
    const float squeezed = ailments[0]->CurrentProgress();
    GetHand().Drag({0, -30});
    EXPECT_LT(ailments[0]->CurrentProgress(), squeezed);

    GetHand().Drag({0, 200}, 200 * 60);
    GetHand().Drag({0, 2});
    EXPECT_TRUE(ailments[0]->IsCompleted());
}

/// Pixels a second, at which a worm's pull comes to its end by small steps.
constexpr float kSlowPull = 25;

// A pull that stops short of the end leaves a hole that is closing but must be pulled again. The tweezers speed up
// as the worm gives way, so that most drags carry a pull past the end in one frame.
TEST_F(SkinTools, MostUnhurriedPullsCureAWormHoleInOneGo) {
    int pulls = 0;
    int cured = 0;
    for (float speed = 60; speed <= 600; speed += 20, ++pulls) {
        Launch();
        ailments.clear();
        Enter("worm", "[4]");
        const auto& tweezers = dynamic_cast<const WormTool&>(Tool());
        GetHand().Press();
        while (!tweezers.LockedDisease()) GetHand().Move({0, kSlowPull});
        GetHand().Drag({0, 200}, speed);
        cured += ailments[0]->IsCompleted() ? 1 : 0;
    }
    EXPECT_GE(cured * 4, pulls * 3) << cured << " of " << pulls;
}

TEST_F(SkinTools, AWormHolePoppedShortOfTheEndIsCuredOnlyByPullingItAgain) {
    Enter("worm", "[4]");
    const auto& tweezers = dynamic_cast<const WormTool&>(Tool());
    // Slowly, so that the pull stops short of the end.
    while (!tweezers.IsCarrying()) GetHand().Move({0, kSlowPull});
    const float popped = ailments[0]->CurrentProgress();
    ASSERT_THAT(popped, testing::AllOf(testing::Gt(0.97), testing::Lt(1)));
    EXPECT_FALSE(ailments[0]->IsCompleted());
    GetHand().Lift();
    EXPECT_FALSE(tweezers.IsCarrying());

    GetHand().Wait(0.5s);
    Treatment(GetHand(), Tool()).SteerTo(Tool().MovementBase(), ailments[0]->GetNode().Position());
    ASSERT_EQ(tweezers.LockedDisease(), ailments[0].Get());
    GetHand().Drag({0, 40});
    EXPECT_EQ(ailments[0]->CurrentProgress(), popped);
    // Briskly, since it pops again, short of the end, on the first frame that passes the mark.
    GetHand().Drag({0, 300}, 600);
    EXPECT_TRUE(ailments[0]->IsCompleted());
    EXPECT_FALSE(tweezers.IsCarrying());
}

TEST_F(SkinTools, TheNextWormHoleShowsNoPullUntilItPassesTheFurthestSoFar) {
    Enter("worm", "[4, 1]");
    const auto& tweezers = dynamic_cast<const WormTool&>(Tool());
    while (!tweezers.IsCarrying()) GetHand().Move({0, kSlowPull});
    const float first = std::ranges::max(ailments, {}, &DiseaseHandler::CurrentProgress)->CurrentProgress();
    EXPECT_EQ(std::ranges::count_if(ailments, Treatment::IsCured), 0);
    GetHand().Lift();
    EXPECT_FALSE(tweezers.IsCarrying());

    while (!tweezers.LockedDisease()) GetHand().Move({0, 100});
    DiseaseHandler* second = tweezers.LockedDisease();
    GetHand().Drag({0, 40});
    EXPECT_EQ(second->CurrentProgress(), 0);
    while (tweezers.LockedDisease()) GetHand().Move({0, 100});
    EXPECT_GT(second->CurrentProgress(), first);
    EXPECT_TRUE(tweezers.IsCarrying());
}

TEST_F(SkinTools, TheExtractorCountsOnlyUpwardDragsOfARunningGameAndThenLetsGo) {
    Enter("blackhead", "[4, 0]");
    Treatment eyes(GetHand(), Tool());
    const auto first = eyes.NearestAilment();
    eyes.SteerTo(first->GetNode().Position());
    ASSERT_EQ(Tool().LockedDisease(), first.Get());
    const float held = first->CurrentProgress();  // What the way in counted upward.
    GetHand().Drag({0, -60});
    EXPECT_EQ(first->CurrentProgress(), held);
    Service<GameService>().SetCurrentGameState(GameState::Paused);
    GetHand().Drag({0, 200});
    Service<GameService>().SetCurrentGameState(GameState::Playing);
    GetHand().Wait();
    EXPECT_EQ(first->CurrentProgress(), held);

    GetHand().Drag({0, 160});
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Treatment::IsCured(first));
    EXPECT_EQ(Tool().LockedDisease(), nullptr) << "the loop waits for the finger to bring it to the next";
}

// A player who has brought the loop to one blackhead may want another first.
TEST_F(SkinTools, ALongDragDownOrAcrossTakesTheExtractorOffItsBlackhead) {
    for (const Vec2& away : {Vec2(0, -200), Vec2(-200, 0)}) {
        Launch();
        ailments.clear();
        Enter("blackhead", "[4, 0]");
        const DiseaseHandler* held = Tool().LockedDisease();
        ASSERT_NE(held, nullptr);
        const Vec2 start = Treatment::ScreenPoint(Tool().WorkingPoint().Position());
        GetHand().Press(start);
        GetHand().Drag(away);
        GetHand().Drag(away);
        GetHand().Wait(0.5s);
        EXPECT_EQ(Tool().LockedDisease(), nullptr) << away.x;
        EXPECT_GT(glm::distance(Treatment::ScreenPoint(Tool().WorkingPoint().Position()), start), 100 * Hand::Scale());
        EXPECT_THAT(Scenes::FindAll<SlideHandTutorial>(), testing::IsEmpty());
    }
}

// A loop that starts on a blackhead must not show a hand that only sits on it.
TEST_F(SkinTools, TheExtractorRestingOnABlackheadTakesHoldAndShowsThePull) {
    Enter("blackhead", "[4, 0]");
    const DiseaseHandler* held = Tool().LockedDisease();
    ASSERT_NE(held, nullptr);
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_EQ(hints.size(), 1u);
    const Vec2 on = Canvas::FromScreen(Treatment::ScreenPoint(held->GetNode().Position()));
    EXPECT_LT(glm::distance(hints[0]->AppearPosition(), on), 20);
    EXPECT_GT(hints[0]->To().y, hints[0]->AppearPosition().y + 100);
}

// The loop goes where the finger takes it, as the other tools do; it takes hold of a blackhead only when it is brought
// to one, and then shows the pull.
TEST_F(SkinTools, TheExtractorFollowsTheFingerToABlackheadAndShowsThePullThere) {
    Enter("blackhead", "[1, 5]");
    const auto seen = [] { return Treatment::ScreenPoint(Tool().WorkingPoint().Position()); };
    const Vec2 start = seen();
    GetHand().Press(start);
    const Vec2 pointer = GetHand().Position();
    GetHand().Drag({-60, -60});
    EXPECT_EQ(Tool().LockedDisease(), nullptr);
    const Vec2 moved = seen() - start, dragged = GetHand().Position() - pointer;
    EXPECT_GT(glm::dot(moved, dragged), 0.8f * glm::dot(dragged, dragged));
    EXPECT_LT(glm::distance(moved, dragged), 0.25f * glm::length(dragged));

    Treatment eyes(GetHand(), Tool());
    const auto blackhead = eyes.NearestAilment();
    eyes.SteerTo(blackhead->GetNode().Position());
    ASSERT_EQ(Tool().LockedDisease(), blackhead.Get());
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_EQ(hints.size(), 1u);
    const Vec2 on = Canvas::FromScreen(Treatment::ScreenPoint(blackhead->GetNode().Position()));
    EXPECT_LT(glm::distance(hints[0]->AppearPosition(), on), 20);
    EXPECT_GT(hints[0]->To().y, hints[0]->AppearPosition().y + 100) << "a pull upward, in canvas units";
}

TEST_F(SkinTools, ABlisterNeedsRubbingAndNotJustTheToolOnIt) {
    Enter("blister", "[4]");
    Treatment(GetHand(), Tool()).SteerTo(Tool().MovementBase(), ailments[0]->GetNode().Position());
    GetHand().Wait(3s);
    EXPECT_LT(ailments[0]->CurrentProgress(), 0.5);
    for (int stroke = 0; stroke < 10; ++stroke) GetHand().Rub({30, 0});
    EXPECT_TRUE(ailments[0]->IsCompleted());
}

// The player aims with the blade, so the point that cuts must be seen on it.
TEST_F(SkinTools, TheClipperCutsAHairThatItsBladeIsSeenOn) {
    for (const std::string_view spawn : {"[17]", "[24]", "[11]"}) {
        Launch();
        ailments.clear();
        Enter("hair", spawn);
        Treatment(GetHand(), Tool()).SteerTo(ailments[0]->GetNode().Position());
        const Vec2 blade = Treatment::ScreenPoint(Tool().GetNode().FindDescendant("Blade")->Position());
        EXPECT_LT(glm::distance(blade, Treatment::ScreenPoint(Tool().WorkingPoint().Position())), 12 * Hand::Scale());
        for (int stroke = 0; stroke < 4 && !ailments[0]->IsCompleted(); ++stroke) GetHand().Rub({12, 0});
        EXPECT_TRUE(ailments[0]->IsCompleted()) << spawn;
    }
}

// The first hint brings the tube to the blister; the next must show a rub that keeps it on the blister, so that all of
// the rubbing counts.
TEST_F(SkinTools, RubbingAsTheHintShowsOverABlisterCountsAllTheWay) {
    Enter("blister", "[6]");
    FollowHint();
    const float progress = ailments[0]->CurrentProgress();
    const float start = Time::Now();
    FollowHint(true);
    const float rubbed = (ailments[0]->CurrentProgress() - progress) * 2;  // Its authored duration in seconds.
    EXPECT_GT(rubbed, 0.9f * (Time::Now() - start));
}

// The lowest hairs are cut from just above them, where the clipper's body stays clear of the banner.
TEST_F(SkinTools, TheClipperPushedDownAsFarAsItGoesKeepsItsBodyAboveTheBanner) {
    Enter("hair", "[29, 10]");  // The one far off keeps the step going.
    const auto lowest = std::ranges::min(ailments, {}, [](const auto& hair) { return hair->GetNode().Position().y; });
    for (int push = 0; push < 3; ++push) {
        GetHand().Press(Treatment::ScreenPoint(Tool().WorkingPoint().Position()));
        GetHand().Drag({0, -400}, 600);
        GetHand().Lift();
    }
    GetHand().Wait(0.5s);
    EXPECT_LT(Framing::See(Tool()).ShareOutside(Framing::PlayArea()), 0.05f);
    EXPECT_TRUE(Treatment::IsCured(lowest));
}

TEST_F(SkinTools, AilmentsPulseForAnIdlePlayerAndKeepTheirSize) {
    Enter("blister", "[4]");
    const Node& blister = ailments[0]->GetNode();
    GetHand().Wait(2s);
    EXPECT_NEAR(blister.LocalScale().x, 1, 1e-4);
    GetHand().Wait(0.7s);
    EXPECT_GT(blister.LocalScale().x, 1.05);

    Service<SignalBus>().Fire(DiseaseScaleTimeCome{ailments[0]->Data()});
    GetHand().Wait(4s);
    EXPECT_NEAR(blister.LocalScale().x, 1, 1e-4);
}

TEST_F(SkinTools, TheHoldGaugeCountsOnlyWhileItsPointerMovesThroughTheZones) {
    Enter("blister", "[4]");
    auto& gauge = *Service<IndicatorService>().GetIndicator<IndicatorRoundFillHandler>();
    gauge.ShowByWorldPosition({});
    gauge.SetCompleteTime(1);
    gauge.MoveUp();
    GetHand().Wait(2s);
    const float afterClimb = gauge.GetProgress();
    EXPECT_THAT(afterClimb, testing::AllOf(testing::Gt(0.3), testing::Lt(0.8)));
    GetHand().Wait(2s);
    EXPECT_EQ(gauge.GetProgress(), afterClimb);

    gauge.MoveDown();
    GetHand().Wait(2s);
    EXPECT_NEAR(gauge.GetProgress(), std::min(2 * afterClimb, 1.f), 0.05);
}

TEST_F(SkinTools, TheHoldGaugeOverAnAilmentAtTheTopStaysBelowTheStepIcons) {
    Enter("blister", "[4]");
    auto& gauge = *Service<IndicatorService>().GetIndicator<IndicatorRoundFillHandler>();
    const Camera& camera = *Service<CameraService>().GetMainCamera();
    gauge.ShowByWorldPosition(camera.ViewportToWorldPoint({0.5f, 0.97f, 5}));
    GetHand().Wait(1s);
    const Rect advice = CanvasSystem::ScreenRectOf(*gauge.GetNode().FindDescendant("Advice"));
    const Rect steps =
        CanvasSystem::ScreenRectOf(*Scenes::FindFirst<GamePlayMenu>()->GetNode().FindDescendant("Steps"));
    // Screen rows count from the bottom.
    EXPECT_LT(advice.max.y, steps.min.y);
}

}  // namespace
}  // namespace App
namespace App {
namespace {

// The player holds the index finger's glove. Turned by each drag, the hands would swing it about the point that
// locks, away from the finger, as soon as the first pimple had let the hand go.
TEST_F(SkinTools, TheGloveFollowsTheFingerEveryWayAfterAPop) {
    Enter("pimple", "[3, 0]");
    const auto& hands = dynamic_cast<const PimpleTool&>(Tool());
    const Node& glove = *hands.GetNode().FindDescendant("Index");
    const auto seen = [&] { return Treatment::ScreenPoint(glove.Position()); };
    Treatment eyes(GetHand(), hands);
    const auto first = eyes.NearestAilment();
    while (!hands.LockedDisease()) eyes.SteerToward(glove, first->GetNode().Position());
    GetHand().Wait(0.5s);
    while (!Treatment::IsCured(first)) GetHand().Move(hands.SqueezeDirection() * 150.f);
    GetHand().Wait(0.5s);
    for (const Vec2& drag : {Vec2(-100, 0), Vec2(-80, -80), Vec2(0, -100), Vec2(100, 0), Vec2(0, 100)}) {
        const Vec2 from = seen(), pointer = GetHand().Position();
        GetHand().Drag(drag);
        const Vec2 moved = seen() - from, dragged = GetHand().Position() - pointer;
        EXPECT_LT(glm::distance(moved, dragged), 0.25f * glm::length(dragged)) << drag.x << ", " << drag.y;
    }
}

}  // namespace
}  // namespace App
