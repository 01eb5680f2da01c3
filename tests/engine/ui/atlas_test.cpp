/*
 * Checks that the atlas gives a returning sprite its old place, and that a loaded picture is
 * reduced correctly and keeps up with edits.
 */
#include "engine/ui/atlas.h"

#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/render/texture.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

constexpr Color32 kTeal{0, 128, 128, 255};

using AtlasTest = Testing::RuntimeTest;

TEST_F(AtlasTest, ASpriteThatComesBackTakesNoMoreRoom) {
    Atlas atlas;
    const auto place = [&](Color32 color) {
        atlas.Trim();
        // Each call makes a new texture that the caller drops at once, so the old place cannot
        // come from a texture still held here.
        return atlas.FindSprite(std::make_shared<Texture>(Bitmap(40, 40, color)), 1).uv;
    };
    const Rect first = place(kTeal);
    EXPECT_NE(place(Color32()), first);
    EXPECT_EQ(place(kTeal), first);
}

TEST_F(AtlasTest, ALoadedPictureIsWholeAfterBeingReducedAndFollowsItsEdits) {
    const TemporaryFolder folder;
    Assets::AddFolder(folder.Path());
    Bitmap(1200, 8, kTeal).SavePng(folder.Path() / "wide.png");
    const Sprite sprite = Texture::Load("wide");

    Atlas atlas;
    const Texture& shown = *atlas.FindSprite(sprite, 0.2f).texture;
    // At a scale of 0.2 the picture needs 240 pixels in width; halving 1200 twice gives 300, and
    // once more would be too few.
    EXPECT_EQ(shown.Size(), Vec2(300, 2));
    EXPECT_EQ(shown.Pixels().At(299, 1), kTeal);

    sprite->Write(0, 0, Bitmap(2, 2, Color32()));
    EXPECT_EQ(sprite->Pixels().At(1199, 7), kTeal);
    EXPECT_EQ(sprite->Reduced(2).At(0, 0), Color32());
}

}  // namespace
}  // namespace Engine
