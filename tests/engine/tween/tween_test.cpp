/*
 * Checks tweens by stepping a runtime through known times and comparing the node's values with
 * ones worked out by hand. Most tests move one node along x with linear easing, so that the
 * expected position is plain arithmetic, and collect callbacks as notes to check which ran and in
 * what order. Further tests cover easing and curves alone, sequences, shakes, awaiting a tween and
 * an animation built from a template.
 */
#include "engine/tween/tween.h"

#include "engine/scene/template.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_system.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::IsNear;

class TweenTest : public Testing::RuntimeTest {
protected:
    Tween MoveX(float x, Seconds duration) { return Tween::LocalMove(node, {x, 0, 0}, duration).Ease(Ease::Linear); }
    float X() const { return node.LocalPosition().x; }
    Tween::Callback Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }

    Node& node = Node::Create("Subject");
    std::vector<std::string> notes;
};

TEST(EaseTest, MatchesTheStandardEquations) {
    // Each case is an ease, a time and the expected value. For example, `InExpo` at 0.9 is 2 to
    // the power of 10 * (0.9 - 1), which is 0.5. `OutBack` and `OutElastic` rightly go above 1 on
    // their way.
    const std::vector<std::tuple<Ease, float, float>> cases{
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutSine, 0.25f, 0.1464f},
        {Ease::InExpo, 0.9f, 0.5f},       {Ease::OutBack, 0.58f, 1.1f},    {Ease::InOutBack, 0.25f, -0.0997f},
        {Ease::OutBounce, 0.5f, 0.7656f}, {Ease::OutElastic, 0.1f, 1.25f}, {Ease::InOutBounce, 1.0f, 1.0f}};
    for (const auto& [ease, time, expected] : cases) EXPECT_NEAR(EvaluateEase(ease, time), expected, 1e-3f);
}

TEST(AnimationCurveTest, SmoothKeysNeverOvershootAndWeightsBendTheTiming) {
    const auto smooth = AnimationCurve::Smooth({{0, 0}, {0.1f, 1}, {1, 1}});
    // Within 0.5001 of 0.5 means between 0 and 1 with a little slack, also before the first key
    // and after the last.
    for (float time = -0.5f; time < 1.5f; time += 0.01f) EXPECT_NEAR(smooth.Evaluate(time), 0.5f, 0.5001f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 4, 4).Evaluate(1), 2.5f);

    const AnimationCurve lingering({{.time = 0, .value = 0, .outWeight = 1}, {.time = 1, .value = 1, .inWeight = 1}});
    // Full weights make the time a Bezier curve with control values 0, 1, 0, 1. At u = 0.25 the
    // time is 3 * 0.5625 * 0.25 + 0.015625 = 0.4375, and the value is 3 * 0.75 * 0.0625 + 0.015625
    // = 0.15625.
    EXPECT_NEAR(lingering.Evaluate(0.4375f), 0.15625f, 1e-3f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEasesOutByDefault) {
    Tween::LocalMove(node, {10, 0, 0}, 1s).Delay(0.5s).OnStart(Note("start")).OnComplete(Note("end"));
    runtime.StepFor(0.25s);
    node.SetLocalPosition({2, 0, 0});
    runtime.StepFor(0.75s);
    // The start is the 2 set during the delay. Half a second into the move the default ease is at
    // 0.75, so x is 2 + 8 * 0.75 = 8; a start read at creation would give 7.5.
    EXPECT_NEAR(X(), 8, 1e-3f);
    runtime.StepFor(0.5s);
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(notes, ElementsAre("start", "end"));
}

TEST_F(TweenTest, TheLatestWinsAlsoWhenSlotsAreReused) {
    Tween early = MoveX(1, 0s);
    MoveX(-100, 1s);
    runtime.Step();
    MoveX(5, 0.5s);
    // `early` ended in the step above, so the new tween may sit in its slot. The old handle must
    // not kill it, and the new tween must win over the one still heading for -100.
    early.Kill();
    runtime.StepFor(0.5s);
    EXPECT_EQ(X(), 5);
}

TEST_F(TweenTest, EndsSilentlyWithItsTargetOwnerOrId) {
    Node& other = Node::Create("Other");
    Tween::Scale(other, 2, 1s).OnComplete(Note("target"));
    MoveX(1, 1s).Owner(other).OnComplete(Note("owner"));
    MoveX(1, 1s).Id(other).OnComplete(Note("id"));
    // The part dies with its target, but the sequence belongs to `node` and still goes on to its
    // callback.
    Sequence(node).Append(Tween::Scale(other, 2, 1s).OnComplete(Note("part"))).AppendCallback(Note("rest"));
    other.Destroy(0.5s);
    runtime.StepFor(2s);
    EXPECT_THAT(notes, ElementsAre("rest"));
    EXPECT_EQ(Runtime::Use<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingLeavesTheValueUnlessItCompletes) {
    Node& tag = Node::Create("Tag");
    MoveX(10, 1s).Id(tag).OnComplete(Note("killed"));
    runtime.StepFor(0.5s);
    EXPECT_TRUE(Tween::IsTweening(tag));
    Tween::KillAll(tag);
    runtime.StepFor(1s);
    EXPECT_NEAR(X(), 5, 1e-3f);

    MoveX(7, 1s).Delay(1s).OnComplete(Note("completed"));
    // Completing jumps to the end value at once and runs the callback, even though the tween is
    // still in its delay.
    Tween::KillAll(node, true);
    EXPECT_EQ(X(), 7);
    EXPECT_THAT(notes, ElementsAre("completed"));
}

TEST_F(TweenTest, Loops) {
    for (const auto& [type, expected] :
         {std::pair{LoopType::Restart, 2.5f}, {LoopType::Yoyo, 7.5f}, {LoopType::Incremental, 12.5f}}) {
        node.SetLocalPosition({});
        MoveX(10, 1s).Loops(Tween::kForever, type);
        runtime.StepFor(1.25s);
        EXPECT_NEAR(X(), expected, 1e-2f);
        // Restarting puts the start value back at once, and the kill then leaves it there, so x is
        // 0 without another step.
        Tween::RestartAll(node);
        Tween::KillAll(node);
        EXPECT_EQ(X(), 0);
    }
}

TEST_F(TweenTest, AJoinStartsWithTheLastPartPlusItsOwnDelay) {
    std::vector<float> starts;
    const auto part = [&](Seconds delay, Seconds length) {
        return MoveX(1, length).Delay(delay).OnStart([&] { starts.push_back(Time::Now()); });
    };
    // The first part moves from 0.2 to 0.8. The joins count from the start of the part before
    // them: 0.2 + 0.1 = 0.3, then 0.3 + 0.4 = 0.7, ending at 0.9. The interval runs from 0.9 to
    // 1.9, so the part joined to it starts at 0.9 and the last one at 1.9.
    Sequence(node)
        .Append(part(0.2s, 0.6s))
        .Join(part(0.1s, 0.25s))
        .Join(part(0.4s, 0.2s))
        .AppendInterval(1s)
        .Join(part(0s, 0.1s))
        .Append(part(0s, 0s));
    runtime.StepFor(3s);
    EXPECT_THAT(starts, ::testing::Pointwise(::testing::FloatNear(0.02f), {0.2f, 0.3f, 0.7f, 0.9f, 1.9f}));
}

TEST_F(TweenTest, AYoyoSequenceRetracesItsParts) {
    Sequence(node).Append(MoveX(1, 1s)).Append(MoveX(5, 1s)).Loops(3, LoopType::Yoyo);
    for (const float expected : {0.5f, 1.f, 3.f, 5.f, 3.f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 3.f, 5.f, 5.f}) {
        runtime.StepFor(0.5s);
        EXPECT_NEAR(X(), expected, 1e-2f);
    }
}

TEST_F(TweenTest, ALongFrameSkipsNoCallbackButAKillDoes) {
    Sequence(node).AppendCallback(Note("a")).AppendInterval(0.1s).AppendCallback(Note("b")).Loops(2);
    // The first callback kills its own sequence, so the second must not run although it is due in
    // the same frame. The sequence above also belongs to `node` and has to be done by then, so
    // this one is made after it.
    Sequence(node).AppendCallback([&] { Tween::KillAll(node); }).AppendCallback(Note("never"));
    runtime.Step(0.3s);
    EXPECT_THAT(notes, ElementsAre("a", "b", "a", "b"));
}

TEST_F(TweenTest, TurnsTheShortWayUnlessUnwrapped) {
    const std::vector<std::tuple<Vec3, Vec3, Turn, Vec3>> cases{
        {{0, 0, 10}, {0, 0, 330}, Turn::Shortest, {0, 0, 350}},
        {{0, 0, 10}, {0, 0, 330}, Turn::Unwrapped, {0, 0, 170}},
        {{100, 0, 0}, {140, 0, 0}, Turn::Shortest, {120, 0, 0}}};
    for (const auto& [from, to, turn, halfway] : cases) {
        node.SetLocalEulerAngles(from);
        Tween tween = Tween::LocalRotate(node, to, 1s, turn).Ease(Ease::Linear);
        runtime.StepFor(0.5s);
        // Compares rotations, not angles, because Euler angles are ambiguous: (100, 0, 0) is the
        // same turn as (80, 180, 180).
        EXPECT_LT(Angle(node.LocalRotation(), Euler(halfway)), 0.2f);
        tween.Kill();
    }
}

TEST_F(TweenTest, ARelativePathAtASpeedPassesThroughItsPoints) {
    node.SetLocalPosition({100, 0, 0});
    const Tween hop =
        Tween::LocalPath(node, {{0, 0, 0}, {3, 4, 0}, {6, 0, 0}}, 0s).Relative().Speed(10).Ease(Ease::Linear);
    // The two legs are 5 long each, so at speed 10 the path takes about a second, whatever
    // duration was passed. Half a second reaches the middle point, counted from x = 100.
    runtime.StepFor(0.5s);
    EXPECT_THAT(node.LocalPosition(), IsNear(Vec3(103, 4, 0), 0.2f));
    runtime.StepFor(0.6s);
    EXPECT_THAT(node.LocalPosition(), IsNear(Vec3(106, 0, 0)));
    EXPECT_FALSE(hop.IsActive());
}

TEST_F(TweenTest, AnEndlessShakeStartsAtOnce) {
    // Any preparation in proportion to the length would never finish.
    const Tween shake = Tween::ShakePosition(node, Seconds(1e30f), {.strength = Vec3(1), .vibrato = 10});
    runtime.Step();
    EXPECT_TRUE(shake.IsPlaying());
}

TEST_F(TweenTest, OverlappingShakesOnAMovingNodeNeitherAddUpNorDrift) {
    MoveX(3, 2s);
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Tween::ShakePosition(node, 1s, {.strength = {0, 0.1f, 0}, .vibrato = 34});
        runtime.Step();
        widest = std::max(widest, std::abs(node.LocalPosition().y));
    }
    // Dozens of shakes overlap, yet together they stay within the strength of one. The lower bound
    // proves that the node shook at all.
    EXPECT_THAT(widest, ::testing::AllOf(::testing::Gt(0.02f), ::testing::Le(0.1f)));

    Tween punch = Tween::PunchScale(node, Vec3(0.5f), 1s);
    runtime.StepFor(0.1s);
    EXPECT_THAT(node.LocalScale(), IsNear(Vec3(1.5f)));
    punch.Kill();
    runtime.StepFor(2s);
    EXPECT_EQ(node.LocalPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(node.LocalScale(), Vec3(1));
}

Task<> GrowThenShrink(Node& node) {
    co_await Tween::Scale(node, 2, 0.5s);
    co_await Tween::Scale(node, 0, 0.5s).Ease(Ease::InBack);
}

TEST_F(TweenTest, AwaitingGoesOnAfterCompletionOrAKill) {
    const Task<> task = GrowThenShrink(node);
    runtime.StepFor(0.75s);
    EXPECT_FALSE(task.IsDone());
    // The second tween is halfway here. A kill resumes the waiting coroutine at once, without a
    // step, and counts as an end and not as a failure.
    Tween::KillAll(node);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(TweenTest, AnAuthoredAnimationCanBeRestartedAndPaused) {
    // With `from`, the value 0 is where the animation begins and the node's own scale of 2 is
    // where it ends, so half a second after the restart it is at 1.
    auto& animation = Instantiate<TweenAnimation>(Template::FromJson(R"({"scale": 2, "components": {
        "TweenAnimation": {"kind": "Scale", "value": 0, "from": true, "ease": "Linear"}}})"));
    runtime.StepFor(2s);
    EXPECT_EQ(animation.GetNode().LocalScale(), Vec3(2));
    animation.Restart();
    runtime.StepFor(0.5s);
    animation.Pause();
    runtime.StepFor(1s);
    EXPECT_THAT(animation.GetNode().LocalScale(), IsNear(Vec3(1)));
}

}  // namespace
}  // namespace Engine
