/*
 * Bakes short recipes into models and checks the geometry by measuring it, not by comparing it
 * with stored meshes. A recipe is written to a temporary folder, expanded together with the files
 * it refers to, and baked; the tests then take volumes, painted areas, shading, bone weights and
 * probe hits from the result. The expected numbers come from school geometry, so a new case needs
 * only a shape whose size can be worked out by hand.
 */
#include "tools/bake/model_baker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "tools/bake/probe.h"
#include "tools/bake/recipe.h"

namespace Studio {
namespace {

using namespace Engine;

class ModelBakerTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function, so the test goes on and fails again when the
    // recipe is read.
    void Write(const std::string& name, std::string_view text) const {
        ASSERT_TRUE(WriteFile(folder.Path() / (name + ".json"), text));
    }
    // The text goes through a real file because includes, imports and bases are looked up by name
    // beside it. The name toy is taken by this recipe, which is why a recipe that includes toy
    // refers to itself.
    Model Bake(std::string_view text) const {
        Write("toy", text);
        const Json recipe = ExpandRecipe(folder.Path(), folder.Path() / "toy.json");
        return BakeModel(Entry(recipe, "toy.json"));
    }
    Model BakeSolids(const std::string& solids) const { return Bake(R"({"solids": [)" + solids + "]}"); }

    TemporaryFolder folder;
};

/// Right only for closed meshes whose triangles all face outwards.
float Volume(const Model& model, std::optional<std::size_t> blendShape = {}) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle. The
    // constant shift of (3, 2, 1) cancels out over a closed surface but not over one with a gap,
    // so a hole shows up as a wrong volume. Triangles that face inwards count as negative.
    float volume = 0;
    for (const ModelPart& part : model.parts) {
        const auto corner = [&](std::size_t i) {
            const auto index = part.indices[i];
            // Blend shapes store offsets from the base mesh, so they are added to the vertex and
            // do not replace it.
            const Vec3 offset = blendShape ? part.blendShapes.at(*blendShape).positions[index] : Vec3(0);
            return part.vertices[index].position + offset + Vec3(3, 2, 1);
        };
        for (std::size_t i = 0; i < part.indices.size(); i += 3) {
            volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
        }
    }
    return volume;
}

// The volume of a sphere of radius 1.
constexpr float kBall = 4 * kPi / 3;

TEST_F(ModelBakerTest, ShapesComeOutClosedAndOfTheRightSize) {
    // Boxes, cylinders and extrusions are given by half their size: the box [1, 2, 3] holds 8 * 6
    // = 48. A mirroring scale has to turn the triangles round too, or the volume would come out
    // negative. The tube has round ends, half a ball each, and the lathe with four facets is a
    // pyramid with a base of area 2 and height 3. The hollow half ball keeps (1 - 0.512) / 2 =
    // 0.244. The six repeated balls stand far enough apart not to overlap.
    const std::vector<std::pair<std::string, float>> cases{
        {R"({"sphere": 1, "scale": [-1, 2, 1]})", 2 * kBall},
        {R"({"ellipsoid": [0.1, 1, 0.5], "rotate": [20, 30, 0], "cell": 0.025})", 0.05f * kBall},
        {R"({"box": [1, 0.5, 0.5], "twist": 40})", 2},
        {R"({"box": [1, 2, 3], "flat": true, "scale": [-1, 1, 1]})", 48},
        {R"({"cylinder": [0.3, 1], "bend": -60})", 0.18f * kPi},
        {R"({"torus": [1, 0.3], "axis": "z"})", 0.18f * kPi * kPi},
        {R"({"tube": [[0, 0, 0, 0.5], [0, 1, 0, 0.5], [0, 2, 0, 0.5]]})", kPi / 2 + kBall / 8},
        {R"({"lathe": [[1, 0], [0, 2]]})", 2 * kPi / 3},
        {R"({"lathe": [[0, 3], [1, 0]], "facets": 4})", 2},
        {R"({"extrude": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "depth": 0.5})", 3},
        {R"({"union": [{"sphere": 1}, {"sphere": 0.8, "op": "cut"}, {"plane": [0, 1, 0], "op": "keep"}], "cell": 0.04})",
         0.244f * kBall},
        {R"({"sphere": 1, "at": [3, 0, 0], "ring": [3, "y"], "repeat": [2, [0, 3, 0]]})", 6 * kBall},
    };
    // The tolerance is relative, 3 percent of the expected volume, because curved shapes are only
    // approximated by triangles.
    for (const auto& [solid, volume] : cases) EXPECT_NEAR(Volume(BakeSolids(solid)), volume, volume * 0.03f) << solid;
}

TEST_F(ModelBakerTest, CrispPaintIsCutIntoTheMeshWithoutOpeningIt) {
    // The paint's place is relative to the box, so its centre lies on the face at z = -1 and cuts
    // a disc of radius 0.5 out of it, with an area of pi / 4.
    const Model model = BakeSolids(R"({"box": [1, 1, 1], "flat": true, "color": "#000", "at": [5, 0, 0],
                                       "paint": [{"sphere": 0.5, "at": [0, 0, -1], "color": "#fff"}]})");
    const ModelPart& part = model.parts.at(0);
    float painted = 0;
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return part.vertices[part.indices[i + n]]; };
        // One colour for each triangle means that the edge of the paint runs along mesh edges and
        // is not blended across a face.
        ASSERT_TRUE(corner(0).color == corner(1).color && corner(1).color == corner(2).color);
        const Vec3 sides = glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        // Black has a red value of 0 and white of 1, so only painted triangles add their area. The
        // length of the cross product is twice that area.
        painted += corner(0).color.r * glm::length(sides) / 2;
    }
    EXPECT_NEAR(painted, kPi / 4, 0.02f);
    EXPECT_NEAR(Volume(model), 8, 0.01f);
}

TEST_F(ModelBakerTest, NeighboursShadeASurfaceUnlessTheyAreRemovable) {
    // Bakes a floor whose top is at y = 0.1 with a ball of radius 0.5 that just touches it, and
    // returns the lowest occlusion and key light on the top face. The minimum is taken for each
    // component, so the two values may come from different vertices.
    const auto darkest = [&](const std::string& ballSetting) {
        const Model model = Bake(R"({"light": true, "occlusion": 0.4, "solids": [
            {"part": "Floor", "box": [2, 0.1, 2], "flat": true, "seenFrom": [0, 1, 0]},
            {"sphere": 0.5, "at": [0, 0.6, 0], )" +
                                 ballSetting + "}]}");
        Vec2 least(1);
        for (const ModelVertex& v : model.FindPart("Floor")->vertices) {
            if (v.normal.y > 0) least = glm::min(least, {v.occlusion, v.keyLight});
        }
        return least;
    };
    const Vec2 shaded = darkest(R"("ghost": true)");
    // The larger of the two values is tested here and the smaller one below, so that both must be
    // dark in the first case and both bright in the second.
    EXPECT_LT(std::max(shaded.x, shaded.y), 0.2f);
    const Vec2 open = darkest(R"("occludes": false)");
    EXPECT_GT(std::min(open.x, open.y), 0.95f);
}

TEST_F(ModelBakerTest, BlendShapesReachTheirTargetsInTheAuthoredOrder) {
    const Model model = Bake(R"({"vars": {"r": 1}, "solids": [{"sphere": "$r", "at": [4, 0, 0], "morphs": [
        {"name": "swell", "with": {"r": "$r*1.5+0.5"}},
        {"name": "squash", "moves": [{"resize": [1, 0.5, 1]}]}]}]})");
    // Sorted by name, squash would come before swell; its index of 1 shows that the authored order
    // is kept, on which the indices below rely.
    EXPECT_EQ(model.parts.at(0).blendShapes.at(1).name, "squash");
    // With r = 1 the expression gives 1 * 1.5 + 0.5 = 2, and twice the radius is eight times the
    // volume.
    EXPECT_NEAR(Volume(model, 0) / Volume(model), 8, 0.1f);
    EXPECT_NEAR(Volume(model, 1) / Volume(model), 0.5f, 0.01f);
}

TEST_F(ModelBakerTest, AStraightWormKeepsVerticesForEveryBone) {
    const Model model = Bake(R"({"chains": [{"name": "Worm", "joints": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]]}],
                                 "solids": [{"tube": [[0, 0, 0, 0.2], [0, 0, 3, 0.2]]}]})");
    EXPECT_EQ(model.bones.at(2).name, "Worm2");
    EXPECT_EQ(model.bones.at(2).position, Vec3(0, 0, 1));
    const ModelPart& part = model.parts.at(0);
    std::set<int> leadingBones;
    for (const ModelInfluence& influence : part.influences) {
        EXPECT_NEAR(glm::dot(influence.weights, Vec4(1)), 1, 1e-5f);
        leadingBones.insert(influence.bones.y);
    }
    EXPECT_THAT(leadingBones, ::testing::ElementsAre(0, 1, 2));
    // A straight tube could be drawn with long triangles from end to end, which would leave no
    // vertices to bend in between. The first edge of each triangle must therefore be shorter along
    // z than one bone.
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        EXPECT_LT(std::abs(part.vertices[part.indices[i]].position.z - part.vertices[part.indices[i + 1]].position.z),
                  1);
    }
}

TEST_F(ModelBakerTest, ShorthandPlacesPartsWhereAProbeFindsThem) {
    Write("library", R"({"vars": {"r": 1}, "shapes": {"ball": {"sphere": "$r"}}})");
    Write("bead", R"({"import": "library", "solids": [{"use": "ball"}]})");
    Write("plain", R"({"solids": [{"include": "bead", "with": {"r": "$size"}, "pivot": [0, 1, 0],
                       "each": [{"part": "Left", "at": [-2, 0, 0]}, {"part": "Right", "at": [2, 0, 0]}]}]})");
    // The same shape has two sizes here: inside the include r is 0.5, while in this recipe's own
    // import it keeps its default of 1. The stud thus sits on a ball of radius 1 and the beads
    // have radius 0.5.
    const Model model = Bake(R"({"base": "plain", "import": "library", "vars": {"size": 0.5}, "triangles": 1500,
                                 "solids": [{"part": "Stud", "sphere": 0.2, "on": "ball"}]})");
    EXPECT_LE(model.TriangleCount(), 1500u);
    // The pivot moves with the part: (0, 1, 0) plus the placement (2, 0, 0).
    EXPECT_EQ(model.FindPart("Right")->pivot, Vec3(2, 1, 0));
    // At a height of 0.3 on a ball of radius 0.5 the surface lies at z = -sqrt(0.25 - 0.09) =
    // -0.4, and its normal has y = 0.3 / 0.5 = 0.6.
    const auto hit = Probe(model, {{2, 0.3f, -9}}).value();
    EXPECT_EQ(hit.part, "Right");
    EXPECT_NEAR(hit.point.z, -0.4f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 0.6f, 0.03f);
    // The stud's centre lies on the front of the unit ball at z = -1 and its radius adds 0.2. The
    // last probe passes at x = 1, between the stud and the right bead, which begins at 1.5.
    EXPECT_NEAR(Probe(model, {{0, 0, -9}}).value().point.z, -1.2f, 0.02f);
    EXPECT_FALSE(Probe(model, {{1, 0, -9}}));
}

TEST_F(ModelBakerTest, ABadRecipeIsAnErrorThatNamesTheFileAndTheField) {
    // Each entry pairs a faulty solid with words that its message must contain, such as the path
    // to a nested field. The last entry leaves the list of solids empty.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"sphere": 1, "colour": "#fff"})", "solids[0].colour"},
        {R"({"union": [{"sphere": 1}, {"box": [1, 1]}]})", "solids[0].union[1].box"},
        {R"({"sphere": 1, "paint": [{"sphere": 1, "color": "red"}]})", "paint[0].color"},
        {R"({"sphere": 1, "scale": 0})", "scale"},
        {R"({"sphere": 1, "cell": 0.00001})", "too large"},
        {R"({"plane": [0, 1, 0]})", "clip"},
        {R"({"sphere": "$radius"})", "$radius"},
        {R"({"use": "toe"})", "toe"},
        {R"({"include": "toy"})", "refers to itself"},
        {R"({"sphere": 1, "grow": -2})", "no surface"},
        {"", "nothing to draw"},
    };
    for (const auto& [solid, field] : cases) {
        const std::string text = solid;
        EXPECT_THAT([&] { BakeSolids(text); }, ::testing::ThrowsMessage<ContentError>(::testing::AllOf(
                                                   ::testing::HasSubstr("toy.json"), ::testing::HasSubstr(field))));
    }
}

}  // namespace
}  // namespace Studio
