/*
 * Takes icons of models with the icon rig and checks the pictures, from the framing of whole
 * scenes down to the arithmetic for single pixels. The fixture's tests render for real: they build
 * a rig, run the automizer's steps in order and read the exported files. The plain tests below
 * need no scene and call the data types directly. Expected positions are given as empty margins
 * around the drawn part, so the tests do not depend on the exact look of a model.
 */
#include "tools/icons/render_automizer.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/host/screen.h"
#include "game/levels/tools/tool_data.h"
#include "tests/support/fixtures.h"
#include "tools/icons/tool_icons.h"

namespace Studio {
namespace {

using namespace ::testing;

constexpr int kSide = 128;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class RenderAutomizerTest : public Testing::RuntimeTest {
protected:
    // The screen is made square and as small as the icon before any rig exists. It is global
    // state, so the destructor has to restore it for later tests.
    RenderAutomizerTest() { Screen::SetSize(kSide, kSide); }
    ~RenderAutomizerTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Puts the given children under the rig's Models node and runs the automizer from gathering to
    // export. Each step works on what the one before has left, so their order is fixed. The
    // returned automizer belongs to the rig in the scene and must not be kept beyond the test.
    RenderAutomizer& Photograph(std::string_view children) {
        // Doubled braces are literal braces for fmt; the two single pairs take the rig's name and
        // the children.
        Node& rig = Instantiate(Template::FromJson(fmt::format(R"({{"template": "{}", "overrides": {{"Models": {{
            "components": {{"RenderAutomizer": {{"sideDistancePixels": 10, "outlineDistance": 3}}}},
            "children": {}}}}}}})",
                                                               kIconRig, children)));
        auto& automizer = *rig.GetComponentInChildren<RenderAutomizer>();
        automizer.SetExportPath(folder.Path() / "icons");
        automizer.GenerateData();
        automizer.TakeSnapShots();
        automizer.Override();
        automizer.Export();
        return automizer;
    }

    TemporaryFolder folder;
};

void ExpectCentred(const Bitmap& icon, int margin) {
    // The names are bound by position, so they must follow the order of the fields in Margins: up,
    // down, right, left.
    const auto [up, down, right, left] = MeasureMargins(icon, 0.2f);
    EXPECT_NEAR(up, down, 3);
    EXPECT_NEAR(left, right, 3);
    // Only the tighter direction has to reach the margin. A long, thin model fills the picture one
    // way and leaves more room the other way.
    EXPECT_NEAR(std::min(up + down, left + right), 2 * margin, 5);
}

TEST_F(RenderAutomizerTest, FitsAModelOfSeveralMeshesWhereverItStands) {
    // The parent's offset and scale of 5 must not matter to the framing, and the two meshes have
    // to be fitted together as one model.
    Photograph(R"([{"name": "Pair", "position": [40, -7, 3], "scale": 5, "children": [
        {"rotation": [0, 0, 35], "components": {"MeshRenderer": {"model": "models/skin/tweezers"}}},
        {"position": [3, 1, 2], "components": {"MeshRenderer": {"model": "models/skin/ointment"}}}]}])");
    const Bitmap icon = Bitmap::Load(folder.Path() / "icons/Pair_SnapShot.png");
    ExpectCentred(icon, 6);
    // An empty centre shows that the picture was centred on the pair and not on one of its meshes.
    EXPECT_EQ(icon.At(kSide / 2, kSide / 2).a, 0) << "the gap between the two";
}

TEST_F(RenderAutomizerTest, SkipsWhatCannotBeDrawnOrNamed) {
    auto& automizer = Photograph(R"([{"name": "Bare"},
        {"name": "Unseen", "components": {"MeshRenderer": {"model": "models/skin/glove", "enabled": false}}},
        {"name": "../Escape", "components": {"MeshRenderer": {"model": "models/skin/glove"}}},
        {"name": "Glove", "components": {"MeshRenderer": {"model": "models/skin/glove"}}}])");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Bare"), HasSubstr("Unseen"), HasSubstr("../Escape")));
    // Three of the four children report an error, yet two data remain: having an entry here does
    // not mean that a picture was written.
    EXPECT_THAT(automizer.GeneratedData(), SizeIs(2));
    // The export folder is icons, so the two dots in the name would have placed the picture here,
    // one level above it.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Escape_SnapShot.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "icons/Glove_SnapShot.png"));
}

TEST_F(RenderAutomizerTest, EveryShippedToolHasACentredIcon) {
    for (const auto* tool : Assets::Load<Sanavel::ToolDataHolder>("data/tools/all").Tools()) {
        // Names the tool in the message of a failure, which would otherwise not tell which pass of
        // the loop it came from.
        SCOPED_TRACE(tool->Name());
        ExpectCentred(Bitmap::Load(Assets::Locate(tool->ToolIconPath() + ".png")), 2);
    }
}

TEST_F(RenderAutomizerTest, RendersAToolAgainOnlyWhenItsPreviewChanges) {
    const std::string preview = "templates/skin/worm_tool_preview";
    // Replaces the shipped list with a single tool, so that a count of 1 or 0 tells whether that
    // tool was rendered.
    Assets::Define("data/tools/all", R"({"type": "ToolDataHolder", "ToolData": ["data/skin/worm_tool"]})");
    EXPECT_THAT(BakeToolIcons(folder.Path(), {}).baked, SizeIs(1));
    EXPECT_THAT(BakeToolIcons(folder.Path(), {}).baked, IsEmpty());

    Assets::Define(preview, R"({"components": {"MeshRenderer": {"model": "models/skin/glove"}}})");
    // Drops assets that nothing holds any more, so that the next bake can load the new preview.
    // Only the preview has changed, not the tool's own data.
    Assets::ReleaseUnused();
    EXPECT_THAT(BakeToolIcons(folder.Path(), {}).baked, SizeIs(1));
}

TEST(GeneratedDatumTest, CentresByHalfTheDifferenceOfTheMargins) {
    struct Case {
        Margins margins;
        int verticalMovement, verticalDistance, horizontalMovement, horizontalDistance;
    };
    // The movement is half the difference of two opposite margins and the distance is half their
    // sum: 10 above and 30 below give (10 - 30) / 2 = -10 and 40 / 2 = 20. Odd values are cut
    // towards zero, so 0 on the right and 3 on the left give -1 and not -2. An empty picture has
    // full margins and does not move.
    for (const auto& [margins, verticalMovement, verticalDistance, horizontalMovement, horizontalDistance] : {
             Case{{.up = 10, .down = 30, .right = 5, .left = 5}, -10, 20, 0, 5},
             Case{{.up = 3, .down = 0, .right = 0, .left = 3}, 1, 1, -1, 1},
             Case{{.up = 128, .down = 128, .right = 128, .left = 128}, 0, 128, 0, 128},
         }) {
        RenderAutomizer::GeneratedDatum datum;
        datum.SetMargins(margins);
        EXPECT_EQ(datum.verticalMovementPixels, verticalMovement) << margins.up;
        EXPECT_EQ(datum.verticalPixelDistance, verticalDistance) << margins.up;
        EXPECT_EQ(datum.horizontalMovementPixels, horizontalMovement) << margins.up;
        EXPECT_EQ(datum.horizontalPixelDistance, horizontalDistance) << margins.up;
    }
}

TEST(RenderAutomizerMathTest, ConvertsBetweenPixelsAndDistancesAndNamesTheCorners) {
    EXPECT_EQ(RenderAutomizer::PixelToDistance(0, 0, 2), 0) << "no division by an empty picture";
    // 16 of 512 pixels are 1/32 of the picture, and 1/32 of a width of 2 is 0.0625.
    EXPECT_FLOAT_EQ(RenderAutomizer::PixelToDistance(16, 512, 2), 0.0625f);
    // 99.9 pixels are cut to 99. The negative value is cut towards zero as well, where rounding
    // down would give -100.
    EXPECT_EQ(RenderAutomizer::DistanceToPixels(0.999f, 100, 1), 99);
    EXPECT_EQ(RenderAutomizer::DistanceToPixels(-0.999f, 100, 1), -99);

    const Vec3 extents(1, 2, 3);
    // The first letter sets the sign of y, the second that of x and the third that of z; U, R and
    // F are the positive ones.
    for (const auto& [dir, offset] : {std::pair{BoundDir::URF, Vec3(1, 2, 3)},
                                      {BoundDir::URB, Vec3(1, 2, -3)},
                                      {BoundDir::ULF, Vec3(-1, 2, 3)},
                                      {BoundDir::DRF, Vec3(1, -2, 3)},
                                      {BoundDir::DLB, Vec3(-1, -2, -3)}}) {
        EXPECT_EQ(RenderAutomizer::GetCornerOffset(static_cast<int>(dir), extents), offset) << static_cast<int>(dir);
    }
    // The count is the first index past the last corner. Like a negative index it gives no offset.
    EXPECT_EQ(RenderAutomizer::GetCornerOffset(kBoundDirCount, extents), Vec3(0));
    EXPECT_EQ(RenderAutomizer::GetCornerOffset(-1, extents), Vec3(0));
}

TEST(SnapShotDatumTest, NumbersPixelsRowByRow) {
    // The picture is wider than it is high so that a mix-up of the two shows: 250 is 1 * 200 + 50,
    // but dividing by the height would give row 2.
    auto datum = RenderAutomizer::SnapShotDatum::Generate({"Wide", Bitmap(200, 100)});
    datum.GenerateCustom();
    EXPECT_EQ(datum.IndexToVector(250), glm::ivec2(50, 1));
    EXPECT_EQ(datum.VectorToIndex({50, 1}), 250);
}

TEST(SnapShotDatumTest, OutlinesWhatIsFullyOpaqueByEuclideanDistance) {
    Bitmap picture(9, 7);
    picture.At(4, 3) = kRed;
    // An alpha of 254 is just short of opaque, so neither pixel may start an outline of its own.
    picture.At(5, 3) = picture.At(0, 0) = {255, 0, 0, 254};
    auto datum = RenderAutomizer::SnapShotDatum::Generate({"Dot", picture});
    datum.generateOutline = true;
    datum.outlineDistance = 2;
    datum.GenerateCustom();

    const Bitmap& copy = datum.snapShotCustom.pixels;
    EXPECT_EQ(copy.At(4, 3), kRed);
    // Within a distance of 2 of the red pixel lie 12 others; a square reach would give 24. One of
    // the 12 is the nearly opaque neighbour, which is painted over, while the corner at distance 5
    // keeps its colour.
    EXPECT_EQ(std::ranges::count(copy.pixels, kWhite), 12);
    EXPECT_EQ(copy.At(0, 0), picture.At(0, 0));
}

TEST(SnapShotDatumTest, RecolouringKeepsTheAlpha) {
    auto datum = RenderAutomizer::SnapShotDatum::Generate({"Dot", Bitmap(1, 1, {255, 0, 0, 40})});
    datum.useHueCurve = true;
    // A constant curve gives the same hue whatever the old one was. Hues run from 0 to 1, so 2/3
    // is blue.
    datum.hueCurve = AnimationCurve::Constant(2.f / 3);
    datum.GenerateCustom();
    EXPECT_EQ(datum.snapShotCustom.pixels.At(0, 0), (Color32{0, 0, 255, 40}));
}

}  // namespace
}  // namespace Studio
