/*
 * Runs animators, spring bones and the stretch modifier on small templates written as JSON, and
 * compares the resulting positions with values worked out by hand. Time passes only through the
 * fixture's runtime, so the steps decide how far an animation has come.
 */
#include "engine/animation/animator.h"
#include "engine/animation/spring_bone_chain.h"
#include "engine/animation/stretch_modifier.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Engine {
namespace {

using Testing::IsNear;
using AnimationTest = Testing::RuntimeTest;

TEST_F(AnimationTest, AnAnimatorLoopsUntilATriggerHandsItToAFloat) {
    auto& animator = Instantiate<Animator>(Template::FromJson(R"({"children": [{"name": "Arm"}], "components": {
        "Animator": {"speed": 2, "states": [
            {"loop": true, "transitions": [{"to": "Pull", "trigger": "go", "blend": 1}],
             "tracks": [{"node": "Arm", "property": "Position", "keys": [[0, 0], [1, [4, 0, 0]]]}]},
            {"name": "Pull", "timeParameter": "progress",
             "tracks": [{"node": "Arm", "property": "Position", "keys": [[0, 0], [5, [0, 8, 0]]]}]}]}}})"));
    const Node& arm = *animator.GetNode().FindDescendant("Arm");
    runtime.StepFor(0.75s);
    // At speed 2, 0.75 s is 1.5 s of a clip one second long. The loop brings it back to 0.5,
    // halfway to 4.
    EXPECT_THAT(arm.Position(), IsNear({2, 0, 0}));

    animator.SetTrigger("go");
    animator.SetFloat("progress", 0.25f);
    runtime.StepFor(0.25s);
    // The blend is halfway, as 0.25 s at speed 2 is half of its 1. Progress 0.25 puts "Pull" at y
    // = 2, and the old state stays at x = 2 where the trigger caught it, so half of each remains.
    EXPECT_THAT(arm.Position(), IsNear({1, 1, 0}));
    runtime.StepFor(3s);
    EXPECT_THAT(arm.Position(), IsNear({0, 2, 0}));
    // Progress beyond 1 stops at the last key.
    animator.SetFloat("progress", 1.4f);
    runtime.Step();
    EXPECT_THAT(arm.Position(), IsNear({0, 8, 0}));
    // Parameter names are case-sensitive, and an unknown one throws.
    EXPECT_THROW(animator.SetFloat("Progress", 0), std::invalid_argument);
}

TEST_F(AnimationTest, ABrokenAnimatorIsRefused) {
    // In turn: no state at all, a transition to a state that does not exist, and a track without
    // keys. The JSON itself parses, and the error comes from instantiating.
    for (const std::string states :
         {"", R"({"transitions": [{"to": "Nowhere"}]})", R"({"tracks": [{"property": "Scale", "keys": []}]})"}) {
        const auto broken = Template::FromJson(R"({"components": {"Animator": {"states": [)" + states + "]}}}");
        EXPECT_THROW(Instantiate(broken), ContentError) << states;
    }
}

TEST_F(AnimationTest, ATrackWithNothingToAnimateIsReportedOnce) {
    Instantiate(Template::FromJson(R"({"components": {"Animator": {"states": [
        {"tracks": [{"property": "BlendShape", "keys": [[0, 0], [1, 100]]}]}]}}})"));
    runtime.StepFor(0.5s);
    // Half a second spans many frames, yet exactly one error may appear.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("nothing to animate")));
}

TEST_F(AnimationTest, SpringBonesDangleUnderAMirroredParentAndComeBackWhenDisabled) {
    auto& chain = Instantiate<SpringBoneChain>(Template::FromJson(R"({"scale": [1, 1, -1],
        "components": {"SpringBoneChain": {"root": "Root", "stiffness": 0}}, "children": [{"name": "Root", "children": [
            {"position": [0, 0, 0.2], "children": [{"name": "Tip", "position": [0, 0, 0.2]}]}]}]})"));
    const Node& tip = *chain.GetNode().FindDescendant("Tip");
    runtime.StepFor(5s);
    // With no stiffness the two bones of 0.2 hang straight down, 0.4 in all. The tolerance leaves
    // room for a remaining swing.
    EXPECT_THAT(tip.Position(), IsNear({0, -0.4f, 0}, 0.01f));
    chain.SetEnabled(false);
    // The rest pose is back without another step, and the mirrored parent turns its z of 0.4 into
    // -0.4.
    EXPECT_THAT(tip.Position(), IsNear({0, 0, -0.4f}));
}

TEST_F(AnimationTest, StretchingKeepsTheOriginAndTheVolume) {
    auto& stretch = Instantiate<StretchModifier>(
        Template::FromJson(R"({"scale": 2, "components": {"StretchModifier": {"origin": 1}}})"));
    stretch.SetAmount(3);
    EXPECT_THAT(stretch.GetNode().TransformPoint({0, 1, 0}), IsNear({0, 2, 0}));
    // An amount of 3 makes it 4 times as long and, to keep the volume, half as wide. One below the
    // origin, y is 2 * (1 - 4) = -6, and x is 2 * 0.5 = 1.
    EXPECT_THAT(stretch.GetNode().TransformPoint({1, 0, 0}), IsNear({1, -6, 0}));
}

}  // namespace
}  // namespace Engine
