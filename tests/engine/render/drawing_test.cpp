/*
 * Renders small scenes into a picture of 64 by 64 pixels and compares single pixels with the
 * colours expected there. The fixture saves a square model into a temporary asset folder, and the
 * helpers place copies of it before an orthographic camera at z = -5. Shown captures a fresh frame
 * on each call, so a test can change a node, material or texture and look again without stepping
 * the runtime. Coordinates passed to At and Shown are world units, with y upwards.
 */
#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

// The view is 4 units wide, so one unit takes 16 pixels.
constexpr int kSide = 64;
constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

/// A unit square facing -z, with a blend shape that moves it right by 1 and a bone that carries it.
Model SquareModel() {
    ModelPart part{.name = "Square", .indices = {0, 1, 2, 0, 2, 3}};
    // Texture coordinates start at the upper left: uv (0, 0) becomes the corner (-0.5, 0.5).
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        part.vertices.push_back({.position = {uv.x - 0.5f, 0.5f - uv.y, 0}, .uv = uv});
    }
    // One position offset and one normal offset for each of the four vertices.
    part.blendShapes = {{"Slide", std::vector(4, kRight), std::vector(4, Vec3(0))}};
    part.influences.resize(4);
    part.Measure();
    return {{part}, {{.name = "Root"}}};
}

// Fills the screen with a texture, for as long as the object lives: it registers itself by address
// and removes itself at the end. The texture is held by reference and must outlive it, so tests
// declare the texture first. The scissor is read on each draw and may be set later.
struct Picture : Overlay {
    Picture(int order, const Texture& texture) : order(order), texture(texture) { RenderSystem::AddOverlay(*this); }
    ~Picture() override { RenderSystem::RemoveOverlay(*this); }

    int SortingOrder() const override { return order; }
    void Draw(DrawList& list) override {
        list.AddRect({.texture = &texture, .scissor = scissor}, {{}, Screen::Size()});
    }

    int order;
    const Texture& texture;
    std::optional<Rect> scissor;
};

/// Draws off screen with the real GPU. The view is 4 units square about the origin, on black.
class DrawingTest : public Testing::RuntimeTest {
protected:
    // The folder and the camera are members with initialisers, so both exist before this body
    // runs. The model must be in the folder before a template names "square".
    DrawingTest() {
        Screen::SetSize(kSide, kSide);
        Assets::AddFolder(folder.Path());
        SquareModel().Save(folder.Path() / "square.glb");
    }
    ~DrawingTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    static Camera& MakeCamera(std::string_view fields) {
        // Doubled braces are literal ones for fmt; the caller's fields land inside the Camera
        // object. An orthographicSize of 2 is half the height of the view.
        return Instantiate<Camera>(Template::FromJson(fmt::format(
            R"({{"position": [0, 0, -5], "components": {{"Camera": {{"orthographic": true, "orthographicSize": 2, {}}}}}}})",
            fields)));
    }
    static MeshRenderer& Square(std::string_view material, Vec3 position = {}) {
        const auto json =
            fmt::format(R"({{"components": {{"MeshRenderer": {{"model": "square", "material": {}}}}}}})", material);
        return Instantiate<MeshRenderer>(Template::FromJson(json), Placement{.position = position});
    }
    static MeshRenderer& UnlitSquare(std::string_view color, Vec3 position = {}) {
        return Square(fmt::format(R"({{"shader": "unlit", "_BaseColor": "{}"}})", color), position);
    }
    /// A square in front of a blue one, hidden wholly by an 8 x 8 mask that writes can erase.
    static std::shared_ptr<Texture> MaskOverBlue() {
        UnlitSquare("#0000FF", {0, 0, 1});
        // A bitmap filled with Color32{} hides what is behind it, while the bitmaps written later
        // without a fill colour erase. One texel covers 1/8 unit, or 2 pixels.
        auto mask = std::make_shared<Texture>(Bitmap(8, 8, Color32{}));
        Square("{}").OwnMaterial().SetTexture("_AlphaTexture", mask);
        return mask;
    }
    static Color32 At(const Bitmap& picture, float x, float y) {
        // Rows count downwards from the top: the point (1, 1) is pixel (48, 16).
        return picture.At(ToInt((2 + x) * kSide / 4), ToInt((2 - y) * kSide / 4));
    }
    static Color32 Shown(float x, float y) { return At(RenderSystem::Get().Capture(), x, y); }

    TemporaryFolder folder;
    Camera& camera = MakeCamera(R"("background": "#000000", "cullingMask": "Default")");
};

TEST_F(DrawingTest, NearHidesFarAndTranslucentThingsBlendFromTheBack) {
    // Created from front to back, so the result depends on sorting. Half of green over red gives
    // about (127, 128, 0), and half of blue over that gives (64, 64, 128). The white square lies
    // behind the opaque red one and must not show.
    UnlitSquare("#0000FF80", {1, 1, -2});
    UnlitSquare("#00FF0080", {1, 1, -1});
    UnlitSquare("#FF0000", {1, 1, 0});
    UnlitSquare("#FFFFFF", {1, 1, 1});
    const Color32 mixed = Shown(1, 1);
    EXPECT_NEAR(mixed.r, 64, 2);
    EXPECT_NEAR(mixed.g, 64, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(Shown(1, -1), kBlack);
    EXPECT_EQ(Shown(-1, 1), kBlack);
}

TEST_F(DrawingTest, MirroredAndFlattenedMeshesAreStillLitAndBackFacesAreNot) {
    Node& node = Square("{}").GetNode();
    const Color32 lit = Shown(0, 0);
    EXPECT_GT(lit.g, 200);
    // A negative scale reverses the winding of the triangles, and a scale of 0 has no inverse to
    // derive normals from. Neither may change the colour.
    for (const Vec3& scale : {Vec3(-1, 1, 1), Vec3(1, 1, 0)}) {
        node.SetLocalScale(scale);
        EXPECT_EQ(Shown(0, 0), lit);
    }
    node.SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Shown(0, 0), kBlack);
}

TEST_F(DrawingTest, BlendShapesAndBonesMoveWhatIsDrawn) {
    MeshRenderer& square = UnlitSquare("#FF0000");
    EXPECT_EQ(Shown(0, 0), kRed);
    square.SetBlendShapeWeight(0, 100);
    EXPECT_EQ(Shown(1, 0), kRed);
    // The blend shape applies before the bone: the square slides to (1, 0) and the quarter turn
    // carries it to (0, 1). In the other order it would stay at (1, 0).
    square.Bones().at(0)->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Shown(0, 1), kRed);
    EXPECT_EQ(Shown(1, 0), kBlack);
    EXPECT_NEAR(square.WorldBounds().Center().y, 1, 1e-5f);
}

TEST_F(DrawingTest, ASharedMaterialReachesAllButThoseWithTheirOwn) {
    Assets::Define("paint", R"({"shader": "unlit"})");
    MeshRenderer& left = Square(R"("paint")", {-1.2f, 0, 0});
    Square(R"("paint")");
    // OwnMaterial is taken before the shared one turns red, so green here shows that the two are
    // separate. The middle square is never touched and must turn red.
    Square(R"("paint")", {1.2f, 0, 0}).OwnMaterial().SetBaseColor(kGreen.ToColor());
    left.SharedMaterial()->SetBaseColor(kRed.ToColor());
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(1.2f, 0), kGreen);
}

TEST_F(DrawingTest, ErasingAMaskUncoversWhatLiesBeneath) {
    const auto mask = MaskOverBlue();
    EXPECT_NE(Shown(0, 0.25f), kBlue);
    // Erases the upper four rows, which are y from 0 to 0.5. The mask has already been drawn once,
    // so the change must reach a texture in use.
    mask->Write(0, 0, Bitmap(8, 4));
    EXPECT_EQ(Shown(0, 0.25f), kBlue);
    EXPECT_NE(Shown(0, -0.25f), kBlue);
}

TEST_F(DrawingTest, PatchesOfAMaskReachTheScreenWhereTheyWereWritten) {
    const auto mask = MaskOverBlue();
    EXPECT_NE(Shown(0.25f, 0.25f), kBlue);
    // Erases columns 4 to 7 of rows 0 to 2. The point (0.25, 0.25) falls on column (0.25 + 0.5) *
    // 8 = 6 and row (0.5 - 0.25) * 8 = 2, inside the patch; x = -0.25 is column 2, outside.
    mask->Write(4, 0, Bitmap(4, 3));
    EXPECT_EQ(Shown(0.25f, 0.25f), kBlue);
    EXPECT_NE(Shown(-0.25f, 0.25f), kBlue);

    // Two in one frame.
    mask->Write(0, 5, Bitmap(3, 3));
    // The patches cover columns 0 to 2 and 5 to 7. Columns 3 and 4 between them must stay covered,
    // even if both are sent together.
    mask->Write(5, 5, Bitmap(3, 3));
    EXPECT_EQ(Shown(-0.3f, -0.3f), kBlue);
    EXPECT_EQ(Shown(0.3f, -0.3f), kBlue);
    EXPECT_NE(Shown(0, -0.3f), kBlue);
    EXPECT_NE(Shown(-0.25f, 0.25f), kBlue);
}

TEST_F(DrawingTest, AShadowFallsOnlyBehindItsCaster) {
    Node& wall = Square("{}").GetNode();
    wall.SetLocalScale(Vec3(4));
    const Color32 lit = Shown(0, 0);
    MeshRenderer& caster = Square("{}", {0, 0, -2});
    caster.SetCastsShadow(true);
    // The shadow falls to the lower right, so the opposite point at the upper left must keep its
    // full light.
    EXPECT_LT(Shown(0.7f, -0.7f).g, lit.g - 15);
    EXPECT_EQ(Shown(-0.7f, 0.7f), lit);
    caster.SetCastsShadow(false);
    EXPECT_EQ(Shown(0.7f, -0.7f), lit) << "The shadow outlives its caster.";
    caster.SetCastsShadow(true);
    // Now the wall is nearer to the camera than the caster. The point tested lies where a shadow
    // would land if it were also cast towards the light.
    wall.SetPosition({0, 0, -4});
    EXPECT_EQ(Shown(-0.5f, 0.7f), lit);
}

TEST_F(DrawingTest, OverlaysAndOverlayCamerasInterleaveBySortingOrder) {
    const Texture green(Bitmap(1, 1, kGreen)), blue(Bitmap(1, 1, kBlue));
    Picture front(2, blue);
    const Picture back(0, green);
    // Screen rectangles start at the bottom, so this keeps blue to the lower half, at any
    // supersampling.
    front.scissor = Rect{{0, 0}, {kSide, kSide / 2}};
    MeshRenderer& model = UnlitSquare("#FF0000");
    // The main camera draws the layer Default alone, so the square reaches the picture through the
    // overlay camera, between the two overlays.
    model.GetNode().SetLayer(Layer("UI"));
    model.SetSortingOrder(1);
    camera.OverlayStack().emplace_back(&MakeCamera(R"("overlay": true, "cullingMask": "UI")"));

    for (const int supersampling : {1, 2}) {
        const Bitmap picture = RenderSystem::Get().Capture(supersampling);
        EXPECT_EQ(At(picture, 1, 1), kGreen);
        EXPECT_EQ(At(picture, 0, 0.25f), kRed);
        EXPECT_EQ(At(picture, 0, -0.25f), kBlue);
    }
}

TEST_F(DrawingTest, ATargetKeepsItsAlphaAndIsShownUpright) {
    UnlitSquare("#FF000080", {0, 1, 0}).GetNode().SetLayer(Layer("Icon"));
    Camera& iconCamera = MakeCamera(R"("background": "#00000000", "cullingMask": "Icon")");
    iconCamera.SetTarget(Texture::CreateTarget(kSide, kSide));
    const Bitmap icon = RenderSystem::Get().Capture(iconCamera);
    // The colour is kept whole beside its alpha of 128, not darkened by it. Drawn over black, the
    // same texel then gives 255 * 128 / 255 = 128.
    EXPECT_EQ(At(icon, 0, 1), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(At(icon, 0, -1).a, 0);

    const Picture preview(0, *iconCamera.Target());
    EXPECT_EQ(Shown(0, 1), (Color32{128, 0, 0}));
    EXPECT_EQ(Shown(0, -1), kBlack);
}

TEST_F(DrawingTest, ABrokenShaderIsReportedOnceAndTheRestIsDrawn) {
    ASSERT_TRUE(WriteFile(folder.Path() / "shaders/broken.glsl", "not a shader"));
    Square(R"({"shader": "broken"})", {1, 0, 0});
    UnlitSquare("#FF0000");
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(1, 0), kBlack);
    // Two frames were captured with the broken shader in the scene, yet there is exactly one
    // error.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("shaders/broken.glsl")));
}

TEST_F(DrawingTest, BadContentNamesTheField) {
    ASSERT_TRUE(WriteFile(folder.Path() / "torn.glb", "glTF"));
    ASSERT_TRUE(WriteFile(folder.Path() / "torn.png", "PNG"));
    const std::pair<const char*, const char*> cases[] = {
        {R"("model": "torn")", "model"},
        {R"("model": "square", "part": "Circle")", "part"},
        {R"("model": "square", "blendShapes": {"Swell": 1})", "Swell"},
        {R"("material": {"shader": "absent"})", "shader"},
        {R"("material": {"_MainTex": "torn"})", "_MainTex"},
        {R"("material": {"_UvTransform": [1, 2, 3, 4, 5]})", "_UvTransform"},
        {R"("material": {"colour": "#FFF"})", "colour"},
    };
    for (const auto& [fields, named] : cases) {
        Assets::Define("bad", fmt::format(R"({{"components": {{"MeshRenderer": {{{}}}}}}})", fields));
        EXPECT_THAT([] { Instantiate(Template("bad")); },
                    testing::ThrowsMessage<ContentError>(testing::ContainsRegex(std::string("bad.json.*") + named)));
        // Drops the cached "bad", so that the next round reads its new definition.
        Assets::ReleaseUnused();
    }
}

}  // namespace
}  // namespace Engine
