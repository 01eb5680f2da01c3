/*
 * Runs panels through appearing and disappearing in a stepped runtime and watches the returned
 * tasks, the fading group's alpha and the order of the hooks. The fixture's panel starts inactive,
 * fades for 1 s each way and owns a sub-panel that takes 3 s to scale in. Starting a sequence
 * replaces the one in progress, so tasks are kept to see how they ended. The last test covers the
 * singleton base, whose state is shared across tests.
 */
#include "engine/assets/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/panels/loading_panel.h"
#include "game/core/utils/singleton_component.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using testing::ElementsAre;

class TracedPanel : public BasePanel {
public:
    std::vector<std::string> hooks;

private:
    void PreAppear() override { hooks.emplace_back("PreAppear"); }
    void PostAppear() override { hooks.emplace_back("PostAppear"); }
    void PreDisappear() override { hooks.emplace_back("PreDisappear"); }
    void PostDisappear() override { hooks.emplace_back("PostDisappear"); }
};

// Lets the JSON below name the type as a component.
REGISTER_TYPE(TracedPanel);

class PanelTest : public Testing::RuntimeTest {
protected:
    TracedPanel& panel = Instantiate<TracedPanel>(Template::FromJson(R"({
        "active": false,
        "components": {"CanvasGroup": {}, "TracedPanel": {"panels": ["Slow"]},
                       "FadePanelExtension": {"appearDuration": 1, "disappearDuration": 1}},
        "children": [{"name": "Slow", "components": {"HiddenPanel": {}, "ScalePanelExtension": {"appearDuration": 3}}}]})"));
    CanvasGroup& group = panel.GetNode().Require<CanvasGroup>();
    HiddenPanel& slow = *panel.GetNode().GetComponentInChildren<HiddenPanel>();
};

TEST_F(PanelTest, ANewSequenceCancelsTheRunningOneAndGoesOnFromWhereThatWas) {
    const Task<> appearing = panel.Appear();
    runtime.StepFor(0.5s);
    const Task<> disappearing = panel.Disappear();
    runtime.StepFor(0.5s);
    // The fade-out starts from 0.5 and still takes its full 1 s, so half way it stands at 0.25.
    EXPECT_NEAR(group.Alpha(), 0.25f, 0.03f);
    const Task<> last = panel.Appear();
    runtime.StepFor(1.1s);

    EXPECT_EQ(appearing.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(disappearing.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(last.Status(), TaskStatus::Succeeded);
    // A cancelled sequence leaves out its Post hook.
    EXPECT_THAT(panel.hooks, ElementsAre("PreAppear", "PreDisappear", "PreAppear", "PostAppear"));

    // The given 0 s replaces the authored second.
    panel.Disappear(0s);
    runtime.StepFor(0.1s);
    EXPECT_EQ(panel.hooks.back(), "PostDisappear");
    EXPECT_FALSE(panel.GetNode().IsActiveSelf());
    EXPECT_FALSE(group.BlocksRaycasts());
}

TEST_F(PanelTest, AGivenDelayKeepsTheAuthoredDurationsAndSubPanelsAreNotWaitedFor) {
    panel.AppearDelayed(1s);
    runtime.StepFor(1.5s);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.03f);
    runtime.StepFor(0.6s);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(slow.GetUIState(), UIState::IsAppearing);

    // Counted from the call, this is 13.6 s and the next check 14.6 s. In between the sub-panel
    // hides by itself, as nothing here asks it to.
    runtime.StepFor(11.5s);
    EXPECT_TRUE(slow.IsVisible());
    runtime.StepFor(1s);
    EXPECT_EQ(slow.GetUIState(), UIState::IsInvisible);
}

TEST_F(PanelTest, HidingOneThatWasNeverShownEndsAndDestroyingOneCancels) {
    const Task<> hiding = panel.Disappear();
    runtime.StepFor(0.1s);
    EXPECT_EQ(hiding.Status(), TaskStatus::Succeeded);

    const Task<> appearing = panel.Appear();
    panel.GetNode().Destroy();
    runtime.StepFor(0.1s);
    EXPECT_EQ(appearing.Status(), TaskStatus::Cancelled);
}

TEST_F(PanelTest, TheLoadingPanelKeepsItsOwnTimingsAndLeavesItsLogoAsAuthored) {
    auto& loading = Instantiate<LoadingPanel>(Template("templates/loading_panel"));
    const Node& logo = *loading.GetNode().FindDescendant("LogoPulse");
    // Copied before Appear sets the logo pulsing, to compare with once the panel has gone.
    const Vec3 authored = logo.LocalScale();
    const auto secondsFor = [this](const Task<>& task) {
        const float start = Time::Now();
        StepUntil([&] { return task.IsDone(); });
        return Time::Now() - start;
    };
    // The 5 s asked for are ignored: this panel takes about 0.55 s to appear and 0.9 s to go, even
    // when given 0 s.
    EXPECT_NEAR(secondsFor(loading.Appear(5s, 5s)), 0.55f, 0.05f);
    EXPECT_NE(logo.LocalScale(), authored);
    secondsFor(loading.Appear());
    EXPECT_NEAR(secondsFor(loading.Disappear(0s)), 0.9f, 0.05f);
    EXPECT_EQ(logo.LocalScale(), authored);
}

class Lighthouse : public SingletonComponent<Lighthouse> {};

TEST_F(PanelTest, ASingletonRefusesATwinAndStaysGoneOnceDestroyed) {
    // The shared state outlives a test, so it is cleared first; otherwise Instance could still be
    // null from an earlier destruction.
    Lighthouse::ResetSharedState();
    Node& first = Lighthouse::Instance()->GetNode();
    Node& second = Node::Create("Twin");
    // The twin is refused at once: an error is logged and the component is already gone from its
    // node.
    second.AddComponent<Lighthouse>();
    EXPECT_EQ(TakeErrors().size(), 1);
    EXPECT_EQ(second.GetComponent<Lighthouse>(), nullptr);
    EXPECT_EQ(&Lighthouse::Instance()->GetNode(), &first);

    first.DestroyNow();
    EXPECT_EQ(Lighthouse::Instance(), nullptr);
}

}  // namespace
}  // namespace Sanavel
