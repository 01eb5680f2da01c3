/*
 * Runs the whole bake over a small source folder and checks which files it writes, skips, removes
 * or takes from a cache. Each test bakes, changes one thing in the sources or the output, and
 * bakes again, reading the returned lists and the files on disk. What one bake leaves in the
 * output folder is what the next compares against, so the order of the calls matters.
 */
#include "tools/bake/bakery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/render/bitmap.h"

namespace Studio {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BakeryTest : public ::testing::Test {
protected:
    // The sizes file holds only variables for the ball to import and yields no output of its own,
    // so these four sources count as three bakes. The gold setting gives the ball a second model
    // file.
    BakeryTest() {
        Write("models/sizes.json", R"({"vars": {"r": 1, "unused": 1}})");
        Write("models/ball.json", R"({"import": "models/sizes", "gold": true, "solids": [{"sphere": "$r"}]})");
        Write("sounds/beep.json", R"({"layers": [{"pitch": 440, "length": 0.1}]})");
        Write("sprites/-dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)");
    }

    void Write(const char* name, std::string_view text) const { EXPECT_TRUE(WriteFile(folders.source / name, text)); }
    bool Exists(const char* name) const { return std::filesystem::exists(folders.output / name); }

    // Must stay above folders, whose initialiser calls root.Path(): members are built in the order
    // of their declaration.
    TemporaryFolder root;
    BakeFolders folders{root.Path() / "assets", root.Path() / "baked"};
};

TEST_F(BakeryTest, BakesAgainOnlyWhatAChangeReaches) {
    EXPECT_EQ(BakeContent(folders).baked.size(), 3u);
    EXPECT_TRUE(Exists("models/ball_gold.glb"));
    EXPECT_EQ(Bitmap::Load(folders.output / "sprites/-dot.png").width, 16);

    // No recipe uses this variable, so the ball comes out the same and is left alone. Changing r
    // below does reach the ball, although ball.json itself is untouched, and the deleted sound is
    // baked again although its recipe is unchanged.
    Write("models/sizes.json", R"({"vars": {"r": 1, "unused": 2}})");
    EXPECT_THAT(BakeContent(folders).baked, IsEmpty());
    Write("models/sizes.json", R"({"vars": {"r": 2}})");
    std::filesystem::remove(folders.output / "sounds/beep.wav");
    EXPECT_THAT(BakeContent(folders).baked, ElementsAre(HasSubstr("ball"), HasSubstr("beep")));
}

TEST_F(BakeryTest, RemovesItsOwnStaleFilesAndNoOthers) {
    BakeContent(folders);
    // This file lies among the baked models but was not written by the bake, so it must survive.
    // The two removed are ball.glb and ball_gold.glb.
    ASSERT_TRUE(WriteFile(folders.output / "models/notes.glb", "kept"));
    std::filesystem::remove(folders.source / "models/ball.json");
    EXPECT_EQ(BakeContent(folders).removed, 2);
    EXPECT_FALSE(Exists("models/ball.glb"));
    EXPECT_TRUE(Exists("models/notes.glb"));
}

TEST_F(BakeryTest, ABadSourceFailsEveryTimeAndStopsNoOther) {
    Write("models/ball.json", "{");
    Write("sprites/-dot.svg", "<svg");
    // The second run guards against a failed source being recorded as done, which would hide its
    // error from the next build.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(BakeContent(folders).errors, ElementsAre(HasSubstr("ball.json"), HasSubstr("dot.svg")));
    }
    EXPECT_TRUE(Exists("sounds/beep.wav"));
}

TEST_F(BakeryTest, ASecondBuildTakesFromTheCache) {
    folders.cache = root.Path() / "cache";
    BakeContent(folders);
    const auto first = ReadFile(folders.output / "models/ball_gold.glb").value();
    // The new output folder starts empty, so an empty baked list together with identical bytes
    // means that the files came from the cache.
    folders.output = root.Path() / "other";
    EXPECT_THAT(BakeContent(folders).baked, IsEmpty());
    EXPECT_EQ(ReadFile(folders.output / "models/ball_gold.glb"), first);
}

TEST_F(BakeryTest, AFinishedFileReplacesItsRecipe) {
    BakeContent(folders);
    // The text is no valid sound, so finding it unchanged in the output shows that a finished file
    // is copied as it is, over the one baked from beep.json before.
    Write("sounds/beep.wav", "recorded");
    BakeContent(folders);
    EXPECT_EQ(ReadFile(folders.output / "sounds/beep.wav"), "recorded");
}

}  // namespace
}  // namespace Studio
