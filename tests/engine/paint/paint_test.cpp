/*
 * Erases parts of a textured wall and checks single pixels and the count of those left. The first
 * cases move a brush node, whose ray and sphere paint as the runtime steps, while the later ones
 * call Erase directly with a capsule given in world units. Painting works on a copy made at
 * activation, so the source texture stays whole and a new activation starts again.
 */
#include "engine/paint/paint_sphere.h"
#include "engine/paint/paintable_texture.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

// Pixels per side. The wall is 2 units wide, so a pixel covers 0.02 units.
constexpr int kSize = 100;

/// A wall of 2 by 2 units about (5, 0, 0) that faces -x, so the picture's right is world -z, and a brush before it.
class Painting : public Testing::RuntimeTest {
protected:
    Painting() {
        std::vector<ModelVertex> corners(4);
        for (int i = 0; i < 4; ++i) {
            corners[i].uv = {i % 2, i / 2};
            // The picture's rows run downwards, so v grows as y falls. The unit square becomes 2
            // by 2 through the node's scale.
            corners[i].position = {corners[i].uv.x - 0.5f, 0.5f - corners[i].uv.y, 0};
        }
        auto quad = std::make_shared<Mesh>();
        quad->SetGeometry(corners, std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
        wall.Require<MeshRenderer>().SetMesh(quad);
        paintable.SetTexture(source);
        // Comes last, when the mesh and the texture to copy are in place.
        paintable.Activate();
    }

    int AlphaAt(float y, float z) const {
        // Turns world y and z into a column and a row: (0, 0.6) is column 20, row 50.
        return paintable.Current()->Pixels().At(ToInt((1 - z) * kSize / 2), ToInt((1 - y) * kSize / 2)).a;
    }
    void MoveBrush(float y, float z) {
        // At x = 4 the brush is one unit before the wall, and its ray of two units passes through.
        brush.SetPosition({4, y, z});
        runtime.Step();
    }

    std::shared_ptr<Texture> source = std::make_shared<Texture>(Bitmap(kSize, kSize, Color32{}));
    // The members below are initialised from this one, so it has to stay above them.
    Node& wall = Instantiate(Template::FromJson(R"({"position": [5, 0, 0], "rotation": [0, 90, 0], "scale": 2,
        "components": {"MeshRenderer": {}, "PaintableTexture": {"group": "Wall"}, "ChannelCounter": {}}})"));
    PaintableTexture& paintable = wall.Require<PaintableTexture>();
    ChannelCounter& counter = wall.Require<ChannelCounter>();
    Node& brush =
        Instantiate(Template::FromJson(R"({"children": [{"name": "End", "position": [2, 0, 0]}], "components": {
        "PaintSphere": {"group": "Wall", "radius": 0.2, "hardness": 1}, "PaintRay": {"pointA": ".", "pointB": "End"}}})"));
};

TEST_F(Painting, AFastStrokeErasesItsWholeWayAndNothingElse) {
    MoveBrush(0.5f, 0.6f);
    // The move is five times the brush radius in one step. The middle is erased only if the brush
    // paints the way between its two positions.
    MoveBrush(-0.5f, 0.6f);

    EXPECT_EQ(AlphaAt(0, 0.6f), 0);
    // 0.17 from the line is within the radius of 0.2, while 0.23 below is outside.
    EXPECT_EQ(AlphaAt(0, 0.43f), 0);
    EXPECT_EQ(AlphaAt(0, 0.37f), 255);
    EXPECT_EQ(AlphaAt(0, -0.6f), 255);
    EXPECT_EQ(AlphaAt(-0.75f, 0.6f), 255);
    // A strip of 1 by 0.4 with a half disc at each end, on a wall of 4 square units: about 13
    // percent, which leaves some 8686 pixels.
    const float erasedShare = (0.4f + kPi * 0.2f * 0.2f) / 4;
    EXPECT_NEAR(counter.CountR(), kSize * kSize * (1 - erasedShare), 20);
    EXPECT_EQ(source->Pixels().At(20, 50).a, 255) << "only the copy is painted";
}

TEST_F(Painting, ABrushWithoutOpacityPressureOrReachLeavesItAlone) {
    brush.Require<PaintSphere>().SetOpacity(0);
    MoveBrush(0, 0);
    // Each setting is restored before the next is changed, so that only one cause at a time keeps
    // the wall whole.
    brush.Require<PaintSphere>().SetOpacity(1);
    brush.Require<PaintRay>().SetPressure(0);
    MoveBrush(0, 0);
    brush.Require<PaintRay>().SetPressure(1);
    // The ray now ends at x = 4.7, short of the wall at 5.
    brush.FindDescendant("End")->SetLocalPosition({0.7f, 0, 0});
    MoveBrush(0, 0);
    EXPECT_EQ(counter.CountR(), kSize * kSize);
}

TEST_F(Painting, ARaggedStrokeClearsItsMiddleAndCrumblesItsEdgeTheSameWayEachTime) {
    constexpr float kRadius = 0.3f;
    constexpr float kTexel = 2.f / kSize;
    const auto strokeDown = [this](float ragged) {
        paintable.Erase({.from = {5, 0.8f, 0}, .to = {5, -0.8f, 0}, .radius = kRadius, .ragged = ragged});
    };
    // How far to the side of the stroke's line it has erased, at each height.
    const auto reaches = [this] {
        std::vector<float> reach;
        for (float y = -0.6f; y <= 0.6f; y += kTexel) {
            float z = 0;
            while (z < 1 && AlphaAt(y, z) == 0) z += kTexel;
            reach.push_back(z);
        }
        return reach;
    };
    strokeDown(0);
    const auto straight = std::ranges::minmax(reaches());
    EXPECT_LE(straight.max - straight.min, kTexel);

    paintable.Deactivate();
    // Brings back a full copy. Otherwise the clean stroke would already have erased all that the
    // ragged one leaves.
    paintable.Activate();
    strokeDown(0.4f);
    const auto ragged = reaches();
    const auto [nearest, farthest] = std::ranges::minmax(ragged);
    // With 0.4 ragged, the edge lies between 0.18 and 0.3 from the line, give or take one pixel.
    EXPECT_GE(nearest, kRadius * 0.6f - kTexel) << "the middle is always cleared";
    EXPECT_LE(farthest, kRadius + kTexel);
    EXPECT_GT(farthest - nearest, 4 * kTexel);
    strokeDown(0.4f);
    // The same stroke adds nothing, so the crumbling depends on the place and is not drawn anew
    // each time.
    EXPECT_EQ(reaches(), ragged);
}

TEST_F(Painting, TheLastTwoPercentCountAsNothingAndReactivatingStartsAfresh) {
    const auto eraseDownTo = [this](float y) {
        // A stroke of radius 2, centred 2 units above y, has its lower edge exactly at y and
        // clears all above it. Its ends lie beyond the wall, so their rounding does not matter.
        paintable.Erase({.from = {5, y + 2, -2}, .to = {5, y + 2, 2}, .radius = 2});
    };
    ASSERT_EQ(counter.CountR(), kSize * kSize);
    eraseDownTo(-0.94f);
    // 0.06 units remain, which is three rows or 3 percent, and they are counted. At -0.96 two rows
    // or 2 percent remain, and the count drops to zero.
    EXPECT_EQ(counter.CountR(), 3 * kSize);
    eraseDownTo(-0.96f);
    EXPECT_EQ(counter.CountR(), 0);

    paintable.Deactivate();
    paintable.Activate();
    EXPECT_EQ(counter.CountR(), kSize * kSize);
}

}  // namespace
}  // namespace Engine
