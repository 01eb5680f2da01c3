/*
 * Feeds fingers to the input reader and swaps cameras under the camera service, then checks what
 * their queries report. In the first half an injected event is followed by one runtime step, so
 * the static flags are read in the frame that saw it. In the second half the fixture binds an
 * interface camera and a fall-back camera, and tests create and destroy a level camera that takes
 * over the main role and carries the shake noise.
 */
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/template.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

class Touches : public Testing::RuntimeTest {
protected:
    Touches() {
        Node::Create("Reader").AddComponent<InputManager>();
        runtime.Step();
    }

    void Do(void (*inject)(int, Vec2), int finger, Vec2 position) {
        inject(finger, position);
        runtime.Step();
    }

    const Vec2 middle = Screen::Size() / 2.f;
};

TEST_F(Touches, ATouchOverTheInterfaceCountsOnlyRegardless) {
    // Points with y above 800 count as interface. The finger goes down and up there, so those two
    // show just in the Regardless queries, while the move to 700 counts as an ordinary touch
    // without a Down. The midline belongs to the left half.
    Input::SetInterfaceTest([](Vec2 position) { return position.y > 800; });
    Do(Input::InjectDown, 0, {middle.x, 900});
    EXPECT_TRUE(InputManager::LeftSideTouchDownRegardless());
    EXPECT_FALSE(InputManager::ScreenTouchDown());

    Do(Input::InjectMove, 0, {middle.x, 700});
    EXPECT_TRUE(InputManager::ScreenTouching());
    EXPECT_FALSE(InputManager::ScreenTouchDownRegardless() || InputManager::DownFlick());
    EXPECT_EQ(InputManager::DragDelta(), Vec2(0, -200));

    Do(Input::InjectUp, 0, {middle.x, 900});
    EXPECT_TRUE(InputManager::ScreenTouchUpRegardless());
    EXPECT_FALSE(InputManager::ScreenTouchUp());
    runtime.Step();
    EXPECT_FALSE(InputManager::ScreenTouching() || InputManager::ScreenTouchUpRegardless());
    EXPECT_EQ(InputManager::TouchPos(), Vec2(0, 0));
}

TEST_F(Touches, AHalfKeepsItsLastFlagsWhileAnotherFingerStays) {
    Do(Input::InjectDown, 0, {100, 100});
    Do(Input::InjectDown, 1, {400, 100});
    // While finger 0 stays down, the right half keeps its Up flag beyond the frame of the lift,
    // and the position goes back to finger 0.
    Do(Input::InjectUp, 1, {400, 100});
    runtime.StepFor(0.1s);
    EXPECT_TRUE(InputManager::RightSideTouchUp() && InputManager::LeftSideTouching());
    EXPECT_EQ(InputManager::TouchPos(), Vec2(100, 100));
}

TEST_F(Touches, AFlickComesOncePerGestureAndTheVerticalOneWins) {
    Do(Input::InjectDown, 0, middle);
    // A flick needs more than 100: exactly 100 gives none, then 200 across and 100.5 up pass
    // together and the vertical one is reported. Further movement gives no second flick in the
    // same gesture.
    Do(Input::InjectMove, 0, middle + Vec2(100, 100));
    EXPECT_FALSE(InputManager::UpFlick() || InputManager::RightFlick());
    Do(Input::InjectMove, 0, middle + Vec2(200, 100.5f));
    EXPECT_TRUE(InputManager::UpFlick() && !InputManager::RightFlick());
    Do(Input::InjectMove, 0, middle + Vec2(200, 400));
    EXPECT_FALSE(InputManager::UpFlick());

    Do(Input::InjectUp, 0, middle);
    runtime.Step();
    Do(Input::InjectDown, 0, middle);
    Do(Input::InjectMove, 0, middle - Vec2(101, 0));
    EXPECT_TRUE(InputManager::LeftFlick());
}

class Cameras : public Testing::RuntimeTest {
protected:
    Cameras() {
        Container& container = runtime.RootContainer();
        container.BindObject(interface, "UICamera");
        container.BindObject(fallBack, "MainSceneCamera");
        container.BindInstance(settings);
        container.Bind<CameraService>();
        container.Start();
        service = &container.Resolve<CameraService>();
    }

    static Node& MakeLevelCamera() {
        return Instantiate(Template::FromJson(
            R"({"components": {"Camera": {}, "CameraDirector": {}, "MainCameraHandler": {}},
                "children": [{"components": {"VirtualCamera": {}}}]})"));
    }

    // These initialisers run before the constructor body, which binds the two cameras and the
    // settings.
    Camera& interface = Node::Create("Interface").AddComponent<Camera>();
    Camera& fallBack = Node::Create("FallBack").AddComponent<Camera>();
    CameraService::Settings settings{&Assets::Load<NoiseProfile>("data/camera_shake")};
    CameraService* service = nullptr;
};

TEST_F(Cameras, ALevelsCameraIsTheMainOneWhileItIsEnabled) {
    Node& level = MakeLevelCamera();
    EXPECT_EQ(service->MainCamera(), level.GetComponent<Camera>());
    EXPECT_THAT(service->MainCamera()->OverlayStack(), testing::ElementsAre(&interface));
    EXPECT_FALSE(fallBack.IsActiveAndEnabled());

    level.DestroyNow();
    EXPECT_EQ(service->MainCamera(), &fallBack);
    EXPECT_THAT(fallBack.OverlayStack(), testing::ElementsAre(&interface));
    EXPECT_TRUE(fallBack.IsActiveAndEnabled());
}

TEST_F(Cameras, APunchFadesToStillnessAndToleratesLosingItsCamera) {
    // No level camera exists yet, so this punch has nothing to shake and must simply pass.
    service->Punch();
    Node& level = MakeLevelCamera();
    runtime.Step();
    const NoiseChannel& noise = level.GetComponentInChildren<VirtualCamera>()->Noise();

    service->Punch(0.5s);
    runtime.StepFor(0.25s);
    EXPECT_EQ(noise.profile, settings.noiseSettings);
    EXPECT_NEAR(noise.amplitudeGain, 1, 0.1f);
    runtime.StepFor(0.3s);
    EXPECT_EQ(noise.profile, nullptr);

    service->StartShake();
    // The empty first argument leaves the amplitude at 1 and changes the frequency alone.
    service->SetShakeSettings({}, 3);
    EXPECT_EQ(Vec2(noise.amplitudeGain, noise.frequencyGain), Vec2(1, 3));
    // The camera goes in the middle of a punch: stepping on must not fail, but setting the shake
    // afterwards throws.
    service->Punch();
    level.DestroyNow();
    runtime.StepFor(1s);
    EXPECT_THROW(service->SetShakeSettings(1), std::logic_error);
}

}  // namespace
}  // namespace Sanavel
