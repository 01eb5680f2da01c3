/*
 * Moves a flask by hand, frame by frame, and reads the liquid's shader values back from its
 * renderer's own material. The flask exists before the fixture's constructor body runs, so it
 * rests until the clock has passed 0.6 seconds. A separate test covers baking a gradient into
 * pixels.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "game/content/liquid/liquid_handler.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Liquid : public Testing::RuntimeTest {
protected:
    Liquid() {
        StepUntil([] { return Time::Now() > 0.6f; });
    }

    const Material& Water() const { return flask.Require<MeshRenderer>().OwnMaterial(); }
    float Slosh() const { return Water().GetVector("_MoveDirection").x; }
    void Carry(Vec3 step, int frames) {
        while (frames-- > 0) {
            flask.SetPosition(flask.Position() + step);
            runtime.Step();
        }
    }

    Node& flask = Instantiate(Template::FromJson(R"({"name": "Flask", "position": [5, 0, 0], "components": {
        "MeshRenderer": {},
        "LiquidHandler": {"workMode": "UpDown", "increase": 1, "upDownDecrease": 0.5, "upDownLerp": 1, "upDownHeight": 2,
                          "moveDirLerp": 1, "moveDirMax": 0.8, "moveDirDecrease": 4, "moveDirOpposite": 0.5,
                          "moveDirOppositeMin": 0.09},
        "Wobble": {"MaxWobble": 0.03, "WobbleSpeed": 5, "RecoveryRate": 1}}})"));
};

TEST_F(Liquid, LiftingRaisesTheLevelOnceItStopsAndDoesNotSlosh) {
    Carry({0, 0.05f, 0}, 10);
    EXPECT_EQ(Water().GetFloat("_UpDown"), 0);
    Carry({}, 1);
    EXPECT_NEAR(Water().GetFloat("_UpDown"), 1, 0.05f);
    EXPECT_EQ(Slosh(), 0);
}

TEST_F(Liquid, SwingsShrinkOnAlternateSidesAndEndAtRest) {
    Carry({0.1f, 0, 0}, 3);
    std::vector<float> turns;
    float direction = 1;
    for (int frame = 0; frame < 200; ++frame) {
        const float before = Slosh();
        runtime.Step();
        // Goes on while the value keeps its direction or stands still; the first step back makes
        // the value before it a turning point.
        if ((Slosh() - before) * direction >= 0) continue;
        turns.push_back(before);
        direction = -direction;
    }
    const auto near = [](float value) { return FloatNear(value, 0.011f); };
    // Each swing is moveDirOpposite, a half, of the one before. After 0.1 the next would be 0.05,
    // under the moveDirOppositeMin of 0.09, so the liquid comes to rest.
    EXPECT_THAT(turns, ElementsAre(near(0.8f), near(-0.4f), near(0.2f), near(-0.1f)));
    EXPECT_NEAR(Slosh(), 0, 0.011f);
}

TEST_F(Liquid, AFrameWithoutTimeLeavesNoNaN) {
    Time::SetScale(0);
    // Frames of zero length, at rest and then in motion, would give 0/0 and x/0 if a speed were
    // divided out, and a NaN carried from frame to frame stays one.
    Carry({}, 1);
    Carry({0.1f, 0, 0.1f}, 2);
    Time::SetScale(1);
    Carry({}, 3);
    for (const float value : {Water().GetFloat("_UpDown"), Water().GetFloat("_WobbleX"), Slosh()}) {
        EXPECT_TRUE(std::isfinite(value) && value != 0) << value;
    }
}

TEST(GradientToTexture, SpansTheGradientFromTheFirstPixelToTheLast) {
    const Color32 black{0, 0, 0}, grey{128, 128, 128}, white;
    GradientToTexture baker{.pixels = 3, .gradient = {{0, black.ToColor()}, {1, white.ToColor()}}, .texture = {}};
    // Three pixels sample 0, 0.5 and 1, and half of 255 rounds up to 128. A single pixel takes the
    // start.
    EXPECT_THAT(baker.GenerateTexture()->Pixels().pixels, ElementsAre(black, grey, white));
    baker.pixels = 1;
    EXPECT_THAT(baker.GenerateTexture()->Pixels().pixels, ElementsAre(black));
}

}  // namespace
}  // namespace Sanavel
