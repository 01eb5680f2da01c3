/*
 * Checks the camera's conversions between world, viewport and screen against its own matrices, and
 * the way a CameraDirector moves the camera between virtual views. The fixture's camera carries
 * the director, so each runtime step lets it place the eye from the views made by ViewAt.
 */
#include "engine/host/screen.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

class CameraTest : public Testing::RuntimeTest {
protected:
    // The screen size is static and outlives the test, so it is put back for the tests that
    // follow.
    ~CameraTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    static VirtualCamera& ViewAt(float x) {
        Node& node = Node::Create("View");
        node.SetPosition({x, 0, 0});
        return node.AddComponent<VirtualCamera>();
    }

    Camera& camera = Instantiate<Camera>(Template::FromJson(R"({"components": {"Camera": {}, "CameraDirector": {}}})"));
    Node& eye = camera.GetNode();
};

TEST_F(CameraTest, ScreenPointsAgreeWithWhatIsDrawn) {
    eye.SetPosition({-9, 1, 0});
    // Turned by 90 degrees the eye looks along +x and has -z on its right, so the point at z =
    // -0.7 belongs in the right half.
    eye.SetEulerAngles({5, 90, 0});
    const Vec3 point(0.5f, 1.2f, -0.7f);
    for (const bool orthographic : {false, true}) {
        for (const glm::ivec2& size : {glm::ivec2(540, 960), {1080, 2400}, {768, 1024}}) {
            camera.SetOrthographic(orthographic);
            Screen::SetSize(size.x, size.y);
            const Vec3 onScreen = camera.WorldToScreenPoint(point);
            const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
            EXPECT_GT(onScreen.x, size.x / 2);
            // Dividing by w gives -1 to 1, which is mapped to 0 to 1 and then to pixels.
            EXPECT_LT(glm::distance((Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(size), Vec2(onScreen)), 0.05f);
            EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(onScreen), point), 1e-4f);
            const Ray ray = camera.ScreenPointToRay(onScreen);
            EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 1e-3f);
        }
    }
}

TEST_F(CameraTest, ATallPhoneKeepsTheSidesOfTheView) {
    const Vec3 edge = camera.ViewportToWorldPoint({1, 0.5f, 9});
    Screen::SetSize(1080, 2400);
    EXPECT_NEAR(camera.WorldToViewportPoint(edge).x, 1, 1e-4f);
}

TEST_F(CameraTest, TheDirectorCutsToTheFirstViewAndBlendsToLaterOnes) {
    VirtualCamera& first = ViewAt(2);
    runtime.Step();
    EXPECT_EQ(eye.Position().x, 2);

    // After 500 ms the blend from 2 to 4 is half done, at 3. The change of priority then starts a
    // new blend from that place, not from either view.
    VirtualCamera& second = ViewAt(4);
    runtime.StepFor(500ms);
    EXPECT_NEAR(eye.Position().x, 3, 0.01f);

    first.SetPriority(99);
    runtime.Step();
    EXPECT_NEAR(eye.Position().x, 3, 0.01f) << "an interrupted blend must not jump";
    runtime.StepFor(1s);
    EXPECT_FLOAT_EQ(eye.Position().x, 2);

    first.GetNode().DestroyNow();
    runtime.Step();
    EXPECT_EQ(eye.Position(), second.GetNode().Position());
}

TEST_F(CameraTest, NoiseShakesTheViewAndLeavesNothingBehind) {
    VirtualCamera& view = ViewAt(0);
    const NoiseProfile profile;
    view.Noise().profile = &profile;
    runtime.StepFor(100ms);
    EXPECT_NE(eye.Rotation(), Quat());

    // The view holds a bare pointer to a local profile, so it is also cleared before the profile
    // goes away.
    view.Noise().profile = nullptr;
    runtime.Step();
    EXPECT_EQ(eye.Rotation(), Quat());
}

}  // namespace
}  // namespace Engine
