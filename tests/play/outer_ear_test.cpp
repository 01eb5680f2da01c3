/*
 * Plays the outer ear levels, from jewellery and pimples to dirt, and checks how tools answer
 * strokes, when hints come and go, and how the ear's skin bends. A test enters a level of one
 * ailment and gets that ailment back. For jewellery it then taps to take hold before it pulls,
 * while the pimple hands and the swab need no tap. Progress, blend shapes and hints are read from
 * the scene after the gesture, and tests that try several cases launch the app anew for each.
 */
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/diseases/ooze/capsule_generator.h"
#include "game/content/diseases/outer_ear/disease_squeeze_pimples.h"
#include "game/content/diseases/outer_ear/jewellery_diseases.h"
#include "game/content/organs/ear_handlers.h"
#include "game/content/tools/outer_ear/jewellery_tools.h"
#include "game/content/tools/outer_ear/tool_squeeze_pimples.h"
#include "game/core/signals.h"
#include "game/levels/hints/hand_tutorials.h"
#include "tests/play/game_fixture.h"
#include "tests/support/matchers.h"

namespace App {
namespace {

using Testing::IsNear;

class OuterEar : public GameTest {
protected:
    /// A level of one step, once the camera has come to rest.
    template <class Ailment>
    Ailment& Enter(std::string_view kind, int spawnIndex) {
        // Doubled braces come out as single ones in fmt. For "dirt" and 3 the text is [{"disease":
        // "data/outer_ear/dirt", "spawnIndices": [3]}].
        DefineLevel(fmt::format(R"([{{"disease": "data/outer_ear/{}", "spawnIndices": [{}]}}])", kind, spawnIndex),
                    "data/outer_ear/ear");
        EnterLevel();
        GetHand().Wait(1.2s);
        // Dereferenced without a check, so the ailment type asked for must match the kind. The
        // reference is good until the ailment goes or the app is launched again.
        return *Scenes::FindFirst<Ailment>();
    }
    void Grip(const DiseaseHandler& jewellery) {
        GetHand().Tap(Treatment::ScreenPoint(jewellery.GetNode().Position()));
        // Time for the tool to take hold after the tap; tests start pulling only once it is over.
        GetHand().Wait(1.1s);
    }
    /// From well below the ailment.
    void Stroke(Vec2 distance) {
        // Starts 250 below the centre so that the press doesn't count as a tap on the ailment.
        GetHand().Press(Hand::Center() - Vec2(0, 250));
        GetHand().Drag(distance);
        GetHand().Lift();
    }
};

TEST_F(OuterEar, JewelleryIsPulledOnlyAfterATapOnItAndOnlyItsOwnWay) {
    struct Case {
        const char* kind;
        int spawnIndex;
        Vec2 pull, other;
    };
    // For each kind, the pull that works comes first and then one in a direction that must do
    // nothing.
    for (const Case& c : {Case{"earring", 0, {60, 0}, {-60, 60}}, Case{"piercing_ball", 2, {0, -60}, {60, 0}},
                          Case{"piercing_bar", 2, {-60, 0}, {60, 60}}}) {
        SCOPED_TRACE(c.kind);
        Launch();
        const auto& jewellery = Enter<DiseaseHandler>(c.kind, c.spawnIndex);
        Stroke(c.pull);
        GetHand().Wait(1.1s);
        // The second stroke shows that the first hasn't armed the tool: without a tap, progress
        // stays at exactly 0.
        Stroke(c.pull);
        EXPECT_EQ(jewellery.CurrentProgress(), 0);
        EXPECT_TRUE(Scenes::FindFirst<TapHandTutorial>());
        const auto* words = Scenes::FindFirst<TextTutorial>();
        EXPECT_TRUE(words && words->GetText().starts_with("Tap")) << "a hand that only presses is no instruction";

        Grip(jewellery);
        EXPECT_FALSE(Scenes::FindFirst<TapHandTutorial>());
        // The words are given a moment longer to go than the tapping hand, which must be gone
        // already.
        GetHand().Wait(0.2s);
        EXPECT_FALSE(Scenes::FindFirst<TextTutorial>());
        EXPECT_TRUE(Scenes::FindFirst<SlideHandTutorial>());
        Stroke(c.other);
        EXPECT_EQ(jewellery.CurrentProgress(), 0);
        Stroke(c.pull);
        EXPECT_GT(jewellery.CurrentProgress(), 0.03f);
        GetHand().Wait(0.5s);
        EXPECT_FALSE(Scenes::FindFirst<SlideHandTutorial>());
    }
}

// A player who has touched the screen once and then wonders what to do is shown the pull again.
TEST_F(OuterEar, EachToolShowsItsPullAgainWhenThePlayerWaitsBeforeTheWorkIsDone) {
    struct Case {
        std::string_view kind;
        int spawnIndex;
        std::string_view way;  ///< What the words say, where the hand's slide is short or could be read either way.
    };
    for (const auto& [kind, spawnIndex, words] : {Case{"earring", 0, "right"}, Case{"piercing_ball", 2, "up and down"},
                                                  Case{"piercing_bar", 2, "left"}, Case{"pimple", 1, "towards"}}) {
        SCOPED_TRACE(kind);
        Launch();
        const auto& ailment = Enter<DiseaseHandler>(kind, spawnIndex);
        // The squeezing hands need no tap, so a wait takes the place of the grip.
        if (kind == "pimple") {
            GetHand().Wait(1s);  // The hands come by themselves.
        } else {
            Grip(ailment);
        }
        const auto* first = Scenes::FindFirst<SlideHandTutorial>();
        ASSERT_TRUE(first);
        // Copied before the idle, because the first hint may be gone by the time the second is
        // compared with it.
        const Vec2 way = first->To();
        EXPECT_THAT(first->GetText(), ::testing::HasSubstr(words));
        const auto* again = SlideAfterAnIdle(Hand::Center() + Vec2(0, 300), 2s);
        ASSERT_TRUE(again);
        EXPECT_LT(glm::distance(again->To(), way), 1) << "the same way";
        EXPECT_THAT(again->GetText(), ::testing::HasSubstr(words));
        // The touch that came before the idle must not have worked on the ailment.
        EXPECT_EQ(ailment.CurrentProgress(), 0);
    }
}

TEST_F(OuterEar, TheBallLeavesAlongItsOwnAxisAndStaysInTheTool) {
    const auto& piercing = Enter<DiseaseRemovePiercingStep1>("piercing_ball", 2);
    const Node& ball = piercing.PiercingHandle();
    // Both are copied before the pull, as the ball moves and may turn with the tool.
    const Vec3 start = ball.Position(), axis = ball.Up();
    Grip(piercing);
    while (!piercing.IsCompleted()) GetHand().Move({0, 600});
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(Normalized(ball.Position() - start), axis), 0.999f);
    EXPECT_TRUE(ball.IsWithin(Scenes::FindFirst<ToolRemovePiercingStep1>()->GetNode()));
}

TEST_F(OuterEar, TheBallIsScrewedOnAgainstTheRim) {
    const auto& piercing = Enter<DiseaseRemovePiercingStep1>("piercing_ball", 2);
    const Node& ball = piercing.PiercingHandle();
    const Node& skin = *Scenes::FindFirst<EarOutsideHandler>()->GetNode().FindDescendant("Skin");
    // Cast from the ball's centre down its own axis and limited to the skin's layer, so that
    // colliders on other layers don't get in the way.
    const auto rim = Physics::Raycast({ball.Position(), -ball.Up()}, kInfinity, LayerMask::Of(skin.GetLayer()));
    ASSERT_TRUE(rim);
    EXPECT_EQ(&rim->collider->GetNode(), &skin);
    // In the model's units: the ball's radius is 0.15, and its collar reaches 0.165 towards the rim.
    const float gap = rim->distance / ball.WorldScale().x;
    // Anything between 0.14 and 0.165 passes: the ball may sink into the rim by up to 0.01, and
    // the collar must reach the skin.
    EXPECT_GT(gap, 0.14f);
    EXPECT_LT(gap, 0.165f);
}

TEST_F(OuterEar, TheEarGivesWithTheBarAndSpringsBack) {
    const auto& bar = Enter<DiseaseRemovePiercingStep2>("piercing_bar", 2);
    const auto& ear = *Scenes::FindFirst<EarOutsideHandler>();
    const auto& skin = ear.GetNode().FindDescendant("Skin")->Require<MeshRenderer>();
    Grip(bar);
    // In strokes, as a mouse that comes to the window's edge must start again.
    const auto pullTo = [&](float progress) {
        while (bar.CurrentProgress() < progress) {
            // Begins a new stroke when the finger has gone left of half the centre's x. With the
            // centre at 270 that is below 135, and the finger comes down again at 370.
            if (GetHand().Position().x < Hand::Center().x / 2) GetHand().Press(Hand::Center() + Vec2(100, 0));
            GetHand().Move({-300, 0});
        }
    };
    pullTo(0.4f);
    EXPECT_NEAR(skin.BlendShapeWeight(0), 80, 2);
    pullTo(0.8f);
    // By 0.8 the first shape must have given way completely to the second.
    EXPECT_EQ(skin.BlendShapeWeight(0), 0);
    EXPECT_NEAR(skin.BlendShapeWeight(1), 40, 1);
    pullTo(1);
    GetHand().Wait(0.9s);
    // Once the bar is out, the skin has 0.9 seconds to return to rest.
    EXPECT_EQ(skin.BlendShapeWeight(1), 0);
    EXPECT_THAT(bar.ToolMoveTarget().Position(), IsNear(ear.GetOptionalTransform(bar.Data())->Position()));
}

TEST_F(OuterEar, ATimedBlendOfTheHeadStepsOnlyInTheFramesAfterItStarts) {
    // Runs a callback from inside a frame's update, which a test that steps the app from outside
    // can't do otherwise.
    class FrameHook : public Component {
    public:
        std::function<void()> once;

    private:
        void OnUpdate() override {
            // The callback is emptied before it is called, so it runs in a single frame.
            if (once) std::exchange(once, {})();
        }
    };
    Enter<DiseaseRemovePiercingStep2>("piercing_bar", 2);
    auto& ear = *Scenes::FindFirst<EarOutsideHandler>();
    const auto& skin = ear.GetNode().FindDescendant("Skin")->Require<MeshRenderer>();
    auto& hook = ear.GetNode().AddComponent<FrameHook>();
    constexpr int kKey = 0;
    constexpr Seconds kFrame(0.2f);
    const auto blend = [&] { ear.SetBodyBlendShapeKeysAsync(kKey, 1, 0.5s); };
    const auto weightsOver = [&](int frames) {
        std::vector<float> weights;
        for (; frames > 0; --frames) {
            application->Step(kFrame);
            weights.push_back(skin.BlendShapeWeight(kKey));
        }
        return weights;
    };
    const auto near = [](float weight) { return testing::FloatNear(weight, 0.01f); };

    // Sets the starting weight to 20 out of 100, and puts it back there before the second run.
    ear.SetBodyBlendShapeKeys(kKey, 0.2f);
    blend();
    // A frame of 0.2 seconds is 0.4 of the blend, so each adds 0.4 of the 80 still to go: 20 + 32
    // = 52, then 84. The third frame passes the end at 0.5 seconds and stops at 100.
    EXPECT_THAT(weightsOver(3), testing::ElementsAre(near(52), near(84), near(100))) << "started between frames";

    ear.SetBodyBlendShapeKeys(kKey, 0.2f);
    hook.once = blend;
    // One value more than above. The frame that starts the blend must leave the weight at 20, or
    // the blend would be a frame ahead.
    EXPECT_THAT(weightsOver(4), testing::ElementsAre(near(20), near(52), near(84), near(100)))
        << "started in a frame's update";
}

TEST_F(OuterEar, EachBurstOfSqueezingGrowsATubeUntilThePimpleIsGone) {
    const auto& pimple = Enter<DiseaseSqueezePimples>("pimple", 0);
    const auto tubes = [] { return Scenes::FindAll<CapsuleGenerator>().size(); };
    // A downward stroke must not squeeze.
    Stroke({0, -60});
    EXPECT_EQ(pimple.CurrentProgress(), 0);
    for (std::size_t burst = 1; burst <= 2; ++burst) {
        Stroke({0, 100});
        GetHand().Wait(1s);
        EXPECT_EQ(tubes(), burst);
    }

    while (!pimple.StartedComplete()) Stroke({0, 100});
    GetHand().Wait(1.5s);
    // Bounds the ending from both sides: not yet complete after 1.5 seconds, complete by 2.1.
    EXPECT_FALSE(pimple.IsCompleted());
    GetHand().Wait(0.6s);
    EXPECT_TRUE(pimple.IsCompleted());

    // As the next step's ailments do, while this tool is still about.
    Service<SignalBus>().Fire<ProgressUpdated>();
    GetHand().Wait();
    // Two tubes from the counted bursts and one from the strokes that finished the pimple. The
    // signal must not add a fourth.
    EXPECT_EQ(tubes(), 3u);
}

// Two strokes that a mouse makes easily on a screen 540 pixels wide.
TEST_F(OuterEar, EachAilmentGivesWayToTwoStrokesOfTheMouse) {
    struct Case {
        const char* kind;
        int spawnIndex;
        Vec2 stroke;
    };
    for (const Case& c : {Case{"pimple", 0, {0, 360}}, Case{"earring", 0, {360, 0}}, Case{"piercing_ball", 2, {0, 360}},
                          Case{"piercing_bar", 2, {-360, 0}}}) {
        SCOPED_TRACE(c.kind);
        Launch();
        const auto& ailment = Enter<DiseaseHandler>(c.kind, c.spawnIndex);
        if (!Scenes::FindFirst<ToolSqueezePimples>()) Grip(ailment);
        for (int stroke = 0; stroke < 2; ++stroke) {
            // Centres the stroke 150 below the screen's centre. An upward one of 360 runs from 330
            // below the centre to 30 above it.
            GetHand().Press(Hand::Center() - c.stroke / 2.f - Vec2(0, 150));
            GetHand().Drag(c.stroke);
            GetHand().Lift();
        }
        EXPECT_GE(ailment.CurrentProgress(), 1);
    }
}

TEST_F(OuterEar, TheHintsSlideSqueezesEvenFromBetweenTheFingersButADragAwayDoesNot) {
    auto& pimple = Enter<DiseaseSqueezePimples>("pimple", 1);
    const auto& hands = *Scenes::FindFirst<ToolSqueezePimples>();
    GetHand().Wait(1s);
    ASSERT_TRUE(hands.Started());
    // Both drags start from this one point, so their direction alone decides whether the pimple is
    // squeezed.
    const Vec2 onPimple = Treatment::ScreenPoint(pimple.PimpleRenderer().GetNode().Position());
    GetHand().Press(onPimple);
    GetHand().Drag({-30, -100});
    GetHand().Lift();
    EXPECT_EQ(pimple.CurrentProgress(), 0);
    GetHand().Press(onPimple);
    GetHand().Drag({20, 100});
    GetHand().Lift();
    EXPECT_GT(pimple.CurrentProgress(), 0.1f);
}

TEST_F(OuterEar, TheSwabGoesAsFarOnTheScreenAsTheFingerAtEverySizeAndFrameRate) {
    for (const auto& [width, fps] : {std::pair{540, 30}, {540, 60}, {1080, 30}, {1080, 60}}) {
        SCOPED_TRACE(fmt::format("{} wide at {} fps", width, fps));
        // Keeps the shape of the screen while its size changes: 540 by 960 and 1080 by 1920.
        Launch([&](Options& options) { options.size = glm::ivec2(width, width * 16 / 9); }, {.fps = fps});
        Enter<DiseaseCleanEar>("dirt", 3);
        const Node& tip = Scenes::FindFirst<ToolCleanEar>()->WorkingPoint();
        GetHand().Press(Hand::Center());
        // The finger stays down through all three strokes, and they add up to just (30, 30), which
        // keeps it near the centre.
        for (const Vec2& stroke : {Vec2(-90, -90), Vec2(120, 0), Vec2(0, 120)}) {
            const Vec2 start = Treatment::ScreenPoint(tip.Position());
            GetHand().Drag(stroke);
            // Dividing by the hand's scale turns screen pixels back into the units of the stroke,
            // so one pair of limits fits both sizes.
            const float moved = glm::length(Treatment::ScreenPoint(tip.Position()) - start) / Hand::Scale();
            // A little ahead of a mouse, so that at the window's edge the pointer is not left short of the dirt.
            EXPECT_GE(moved / glm::length(stroke), 1) << stroke.x << ", " << stroke.y;
            EXPECT_LE(moved / glm::length(stroke), 1.5f) << stroke.x << ", " << stroke.y;
        }
    }
}

TEST_F(OuterEar, APimpleThatGetsSmallerIsHiddenAfterHalfASecond) {
    auto& pimple = Enter<DiseaseSqueezePimples>("pimple", 0);
    // A straight curve makes the weight follow time: 0.25 of 0.5 seconds gives about 50.
    pimple.SetPimpleCurve(AnimationCurve::Linear(0, 0, 1, 1));
    pimple.GetSmaller();
    GetHand().Wait(0.25s);
    EXPECT_NEAR(pimple.PimpleRenderer().BlendShapeWeight(1), 50, 5);
    EXPECT_TRUE(pimple.PimpleRenderer().IsEnabled());
    GetHand().Wait(0.3s);
    // By now 0.55 seconds have passed, just over the half second.
    EXPECT_FALSE(pimple.PimpleRenderer().IsEnabled());
}

TEST_F(OuterEar, GravityEndsAsItWasWhicheverSqueezeToolGoesFirst) {
    const Vec3 before = Physics::Gravity();
    Enter<DiseaseCleanEar>("dirt", 3);
    const Placement placement{.container = &Service<ToolService>().GetNode().GetContainer()};
    // Both orders are tried. If each tool put back the gravity it had found, the order oldest
    // first would end with the changed value.
    for (const int first : {0, 1}) {
        std::array<Node*, 2> tools{};
        for (Node*& tool : tools) {
            tool = &Instantiate(Template("templates/outer_ear/squeeze_tool"), placement);
            // Lets a frame pass, so the first tool is already running when the second is made.
            GetHand().Wait();
        }
        tools[first]->DestroyNow();
        // One tool is still there, so its gravity must hold until that one is gone too.
        EXPECT_NE(Physics::Gravity(), before);
        tools[1 - first]->DestroyNow();
        EXPECT_EQ(Physics::Gravity(), before);
    }
}

}  // namespace
}  // namespace App
