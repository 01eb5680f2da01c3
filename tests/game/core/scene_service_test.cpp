/*
 * Drives SceneService through loading, covering with the loading panel, failure and retry, and
 * judges it by the loaded scenes, the panel's state and the returned tasks. The fixture defines
 * four small scenes and binds the ContextService that tracks their containers. A load advances as
 * the tests step the runtime, so helpers step until a task ends, a dialog shows or a button can be
 * tapped. Broken scenes are defined as assets inside the tests.
 */
#include "game/core/scenes/scene_service.h"

#include "engine/host/device.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/alert_dialog.h"
#include "game/core/composition/context_service.h"
#include "game/core/panels/loading_panel.h"
#include "tests/support/fixtures.h"
#include "tests/support/interface.h"

namespace Sanavel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class SceneSlots : public Testing::RuntimeTest {
protected:
    SceneSlots() {
        for (const char* name : {"A", "B", "C", "D"}) {
            Assets::Define("scenes/"s + name,
                           R"({"nodes": [{"components": {"SceneContext": {}, "OrganInstaller": {}}}]})");
        }
        runtime.RootContainer().BindInstance(contexts);
    }
    // Runs while contexts is still alive, since the scenes' contexts take their containers off it
    // as they unload.
    ~SceneSlots() override {
        while (!Scenes::Loaded().empty()) Scenes::UnloadNow(*Scenes::Loaded().back());
        // A player's Quit must not reach the next test.
        Device::Reset(Device::Facts());
    }

    TaskStatus Await(const Task<>& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Status();
    }
    /// The title of the dialog that comes up, or a remark that none did.
    std::string AwaitQuestion() {
        return StepUntil([] { return Scenes::FindFirst<AlertDialog>(); }) ? Scenes::FindFirst<AlertDialog>()->Title()
                                                                          : "(no dialog)";
    }
    /// Taps the dialog's button of that name.
    void Press(std::string_view name) {
        // ASSERT_TRUE needs a void function around it. The lambda stores the point while it waits,
        // and a swipe that ends where it starts is a tap.
        std::optional<Vec2> point;
        ASSERT_TRUE(StepUntil([&] { return (point = Testing::ButtonPoint(name)).has_value(); })) << name;
        Testing::Swipe(*point, *point);
    }
    static std::string Loaded() {
        std::string names;
        for (const Scene* scene : Scenes::Loaded()) names += scene->Name();
        return names;
    }

    ContextService contexts;
    SceneService::Settings settings;
    LoadingPanel& panel = Instantiate<LoadingPanel>(Template("templates/loading_panel"));
    // Declared last because its initialiser uses settings and panel.
    SceneService service{settings, &panel};
};

TEST_F(SceneSlots, ASlotIsAPositionAndLoadingIntoItUnloadsAllFromThere) {
    // Three spellings name a scene. Slot 4 lies past the end, so B and C are appended; loading D
    // into 1 then unloads both, leaving AD.
    Await(service.LoadScene("A", 0, false));
    Await(service.LoadScene("scenes/B", 4, false));
    Await(service.LoadScene("scenes/C.json", 4, false));
    EXPECT_EQ(Loaded(), "ABC");

    Await(service.LoadScene("D", 1, false));
    EXPECT_EQ(Loaded(), "AD");
    EXPECT_EQ(Scenes::Active().Name(), "D");
}

TEST_F(SceneSlots, EachContextTakesItsOwnContainerOffTheStack) {
    Scene& lower = Scenes::LoadNow("A");
    Scene& middle = Scenes::LoadNow("B");
    Scene& upper = Scenes::LoadNow("C");
    // Taking out the middle scene must not pop the top: C's container stays current until C goes,
    // then A's.
    Scenes::UnloadNow(middle);
    EXPECT_EQ(contexts.GetContainer(), &upper.GetContainer());
    Scenes::UnloadNow(upper);
    EXPECT_EQ(contexts.GetContainer(), &lower.GetContainer());
    Scenes::UnloadNow(lower);
    EXPECT_EQ(contexts.GetContainer(), nullptr);
}

TEST_F(SceneSlots, ThePanelCoversALoadUntilTheSceneIsReadyOrHalfASecondHasPassed) {
    const auto secondsCovered = [this](bool reportsReady) {
        const Task<> load = service.LoadScene("A", 0, true);
        // The clock starts once the load is under way beneath a visible panel. Without a report of
        // readiness the panel waits 0.5 s; with one it goes at once, and the load ends while it is
        // still disappearing.
        StepUntil([this] { return service.IsAnySceneLoading(); });
        EXPECT_TRUE(panel.IsVisible());
        const float start = Time::Now();
        service.SetSceneActivated(reportsReady);
        EXPECT_EQ(Await(load), TaskStatus::Succeeded);
        EXPECT_EQ(panel.GetUIState(), UIState::IsDisappearing);
        return Time::Now() - start;
    };
    EXPECT_NEAR(secondsCovered(false), 0.5f, 0.05f);
    EXPECT_LT(secondsCovered(true), 0.1f);
}

TEST_F(SceneSlots, ALoadThatStartsUnderAnothersPanelStaysCovered) {
    const Task<> first = service.LoadScene("A", 0, true);
    StepUntil([] { return Loaded() == "A"; });
    service.SetSceneActivated(true);
    // Starts while the first load still has the panel up. The wait below ends in the first step
    // that finds it not visible, by which time both loads must be finished.
    const Task<> second = service.LoadScene("B", 1, true);

    StepUntil([this] { return !panel.IsVisible(); });
    EXPECT_EQ(Loaded(), "AB");
    EXPECT_TRUE(first.IsDone() && second.IsDone());
}

// LookAtCamera needs the CameraService, which this fixture does not bind, so loading fails.
constexpr const char* kBrokenScene =
    R"({"nodes": [{"components": {"SceneContext": {}, "OrganInstaller": {}, "LookAtCamera": {}}}]})";

TEST_F(SceneSlots, AFailedLoadAsksThePlayerAndQuittingTakesThePanelDown) {
    Assets::Define("scenes/Broken", kBrokenScene);
    const Task<> load = service.LoadScene("Broken", 0, true);
    EXPECT_EQ(AwaitQuestion(), "Oh no!");
    EXPECT_TRUE(service.IsSceneLoading("Broken"));
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CameraService")));

    Press("Quit");
    EXPECT_EQ(Await(load), TaskStatus::Failed);
    EXPECT_TRUE(Device::IsQuitting());
    EXPECT_THROW(load.State()->ThrowUnlessSucceeded(), std::logic_error);
    EXPECT_EQ(panel.GetUIState(), UIState::IsDisappearing);
    EXPECT_FALSE(service.IsAnySceneLoading());
    EXPECT_EQ(contexts.GetContainer(), nullptr);

    // An unknown scene asks nothing: the load ends by itself with a logged error.
    Await(service.LoadScene("Nowhere", 0, true));
    EXPECT_EQ(panel.GetUIState(), UIState::IsDisappearing);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere is not a valid scene!")));
}

TEST_F(SceneSlots, RetryReadsTheSceneAgainOnceItIsMended) {
    Await(service.LoadScene("A", 0, false));
    Assets::Define("scenes/Broken", kBrokenScene);
    const Task<> load = service.LoadScene("Broken", 1, true);
    EXPECT_EQ(AwaitQuestion(), "Oh no!");
    Press("Retry");
    EXPECT_EQ(AwaitQuestion(), "Oh no!");
    // One error per attempt, which shows that the dialog belongs to the retry and is not the first
    // one still open.
    EXPECT_THAT(TakeErrors(), SizeIs(2));

    // Redefined before the second Retry, which can succeed only if the scene is read anew instead
    // of from a kept copy.
    Assets::Define("scenes/Broken", R"({"nodes": [{"components": {"SceneContext": {}, "OrganInstaller": {}}}]})");
    Press("Retry");
    EXPECT_EQ(Await(load), TaskStatus::Succeeded);
    EXPECT_EQ(Loaded(), "ABroken");
    EXPECT_EQ(Scenes::Active().Name(), "Broken");
    EXPECT_FALSE(Device::IsQuitting());
    EXPECT_FALSE(Scenes::FindFirst<AlertDialog>());
}

}  // namespace
}  // namespace Sanavel
