/*
 * Saves a small rigged model, loads it again and expects the same content, then expects damaged
 * files to be refused with an error that names the file. The tests share one model builder and a
 * file in a temporary folder, and the damage is done either to the saved bytes or to the model
 * before saving.
 */
#include "engine/assets/model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/files.h"
#include "engine/base/math.h"

namespace Engine {
namespace {

// Two parts with the same triangle, of which only "Worm" has bone influences. The z values are not
// zero, so a change of handedness made in one direction only would show.
Model RiggedTriangle() {
    ModelPart part{.name = "Jaw", .pivot = {1, 2, 3}, .indices = {0, 1, 2}};
    for (const Vec3& position : {Vec3(0, 0, 1), Vec3(0, 1, 2), Vec3(1, 0, 3)}) {
        part.vertices.push_back(
            {position, {0, 0.6f, -0.8f}, {0.1f, 0.2f, 0.3f, 0.5f}, 0.6f, 0.7f, 0.8f, 0.9f, 1, {0.25f, 0.75f}});
    }
    part.blendShapes = {{"open", std::vector(3, Vec3(0, 0, 2)), std::vector(3, Vec3(0, 0, 1))}};
    ModelPart skinned = part;
    skinned.name = "Worm";
    // Bone indexes first, then their weights: each vertex follows bone 1 by 0.75 and bone 0 by
    // 0.25.
    skinned.influences.assign(3, {{1, 0, 0, 0}, {0.75f, 0.25f, 0, 0}});
    // A parent of -1 marks a root, and "Tip" hangs from bone 0.
    return {
        {part, skinned},
        {{"Root", -1, {0, 0, 1}, Euler(10, 20, 30)}, {"Tip", 0, {0, 1, 2}, {}, glm::translate(Mat4(1), {1, 2, 3})}}};
}

class ModelTest : public ::testing::Test {
protected:
    void ExpectRefused() const {
        EXPECT_THAT([&] { Model::Load(file); },
                    ::testing::ThrowsMessage<ModelError>(::testing::HasSubstr("tongs.glb")));
    }

    TemporaryFolder folder;
    // Built from `folder`, which therefore has to be declared before it.
    std::filesystem::path file = folder.Path() / "tongs.glb";
};

TEST_F(ModelTest, SurvivesTheChangeOfHandednessBothWays) {
    const Model saved = RiggedTriangle();
    saved.Save(file);
    const Model loaded = Model::Load(file);

    for (const ModelPart& before : saved.parts) {
        const ModelPart* after = loaded.FindPart(before.name);
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_TRUE(after);
        EXPECT_EQ(after->pivot, before.pivot);
        EXPECT_EQ(after->indices, before.indices);
        // The largest x, y and z over the three vertices. The blend shape, which would move z up
        // to 5, is not counted in.
        EXPECT_EQ(after->boundsMax, Vec3(1, 1, 3));
        EXPECT_TRUE(after->translucent);
        const auto values = [](const ModelVertex& v) {
            // A tuple of references, which is fine because both vertices outlive the comparison.
            return std::tie(v.position, v.normal, v.color, v.occlusion, v.keyLight, v.gloss, v.skin, v.metal, v.uv);
        };
        EXPECT_TRUE(values(after->vertices.at(1)) == values(before.vertices[1]));
        EXPECT_EQ(after->blendShapes.at(0).name, "open");
        EXPECT_EQ(after->blendShapes.at(0).positions, before.blendShapes[0].positions);
        EXPECT_EQ(after->influences.size(), before.influences.size());
    }
    EXPECT_EQ(loaded.FindPart("Worm")->influences.at(2).bones.x, 1);
    EXPECT_EQ(loaded.bones.at(0).rotation, saved.bones[0].rotation);
    EXPECT_EQ(loaded.bones.at(1).parent, 0);
    EXPECT_EQ(loaded.bones.at(1).position, saved.bones[1].position);
    EXPECT_EQ(loaded.bones.at(1).inverseBind, saved.bones[1].inverseBind);
}

TEST_F(ModelTest, RefusesAMissingOrCutOffFile) {
    // Nothing has been saved yet, so this is the missing file.
    ExpectRefused();
    RiggedTriangle().Save(file);
    const std::string bytes = *ReadFile(file);
    // An empty file, one cut near its beginning and one that lacks only its last 40 bytes.
    for (const std::size_t length : {std::size_t{0}, std::size_t{30}, bytes.size() - 40}) {
        ASSERT_TRUE(WriteFile(file, bytes.substr(0, length)));
        ExpectRefused();
    }
}

TEST_F(ModelTest, RefusesContentThatWouldBeReadOutOfRange) {
    // Each fault breaks one limit: index 3 with three vertices, bone 2 with two bones, two blend
    // shape positions for three vertices, and a normal that is not finite.
    const std::vector<void (*)(ModelPart&)> faults{
        [](ModelPart& part) { part.indices[2] = 3; },
        [](ModelPart& part) { part.influences[0].bones.x = 2; },
        [](ModelPart& part) { part.blendShapes[0].positions.pop_back(); },
        [](ModelPart& part) { part.vertices[1].normal.x = kInfinity; },
    };
    for (const auto fault : faults) {
        // A fresh model each time, so that a refusal can come only from the fault at hand.
        Model model = RiggedTriangle();
        // The second part is the skinned one, and the bone fault needs its influences.
        fault(model.parts[1]);
        // Saving has to let the fault through, as it is the loading that is tested.
        model.Save(file);
        ExpectRefused();
    }
}

}  // namespace
}  // namespace Engine
