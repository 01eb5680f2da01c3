/*
 * Checks the core helpers by what they do to live nodes: pooling, the service registry, authored
 * fields, component copies, meshes, colliders, cameras and scroll views. Small component classes
 * at the top describe their fields and are registered, so that JSON templates can create them by
 * name. Start turns such a template into a node and runs one step; the test then calls a helper
 * and reads the result from the node or its components. The two tests at the end need no runtime
 * and check plain functions and files.
 */
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "game/core/extensions/node_extensions.h"
#include "game/core/extensions/polygon_collider_2d.h"
#include "game/core/extensions/view_extensions.h"
#include "game/core/pools/object_pooler.h"
#include "game/core/utils/ease_function_helper.h"
#include "game/core/utils/file_io.h"
#include "game/core/utils/serialized_types.h"
#include "game/core/yeln.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Sanavel {

// Counts its Init calls, so the pool test can tell how often one copy has been handed out.
class PooledCrumb : public PoolableObject {
public:
    int uses = 0;

private:
    void Init() override { ++uses; }
    void CleanUp() override {}
};
// Derives from PooledCrumb and uses the same key, so a pool that matched by base class would hand
// it out for a crumb.
class PooledDrop : public PooledCrumb {};
class Bell : public BaseService<Bell> {};

class AuthoredTable : public Component {
public:
    static void Describe(Fields<AuthoredTable>& f) {
        f.Required("table", &AuthoredTable::table);
        f.Required("onCount", &AuthoredTable::onCount);
    }

    SerializedDictionary<std::string, int> table;
    IntEvent onCount;
};

class Dosage : public Component {
public:
    static void Describe(Fields<Dosage>& f) {
        f.Required("amount", &Dosage::amount);
        f.Optional("target", &Dosage::target);
    }

    int amount = 0;
    Handle<Node> target;
    int given = 0;  ///< Counted at run time, not authored.
    // Takes the amount that OnCreate sees. A copy whose fields were filled in only after creation
    // would not hold the copied amount here.
    int amountAtCreation = -1;

private:
    void OnCreate() override { amountAtCreation = amount; }
};
class StrongDosage : public Dosage {
public:
    static void Describe(Fields<StrongDosage>& f) {
        // Brings in the fields Dosage describes, so amount and target are loaded and copied for
        // this class too.
        f.Base<Dosage>();
        f.Optional("extra", &StrongDosage::extra);
    }

    float extra = 0;
};
// Has no REGISTER_TYPE line, and CopyComponent must refuse it with a logic_error.
class UnnamedDosage : public Dosage {};

REGISTER_TYPE(PooledCrumb);
REGISTER_TYPE(Dosage);
REGISTER_TYPE(StrongDosage);
REGISTER_TYPE(PooledDrop);
REGISTER_TYPE(AuthoredTable);

namespace {

using testing::ElementsAre;
using Testing::IsNear;

class Utilities : public Testing::RuntimeTest {
protected:
    Node& Start(std::string_view json) {
        Node& node = Instantiate(Template::FromJson(json));
        runtime.Step();
        return node;
    }
};

TEST_F(Utilities, APoolHandsOutFreeCopiesAndExpandsOnlyFromTheRightEntry) {
    Assets::Define("crumb", R"({"components": {"PooledCrumb": {"key": "small"}}})");
    Assets::Define("drop", R"({"components": {"PooledDrop": {"key": "small"}}})");
    auto& pool = Start(R"({"components": {"ObjectPooler": {"ItemsToPool": [
        {"ObjectToPool": "crumb", "AmountToPool": 1}, {"ObjectToPool": "drop", "ShouldExpand": true}]}}})")
                     .Require<ObjectPooler>();

    auto* crumb = pool.GetPooledObject<PooledCrumb>(" small ");
    ASSERT_TRUE(crumb);
    // The one crumb is out and its entry does not expand, so the result is null. A drop with the
    // same key is no substitute.
    EXPECT_FALSE(pool.GetPooledObject("PooledCrumb", "small"));
    EXPECT_TRUE(pool.GetPooledObject<PooledDrop>("small"));
    EXPECT_FALSE(pool.GetPooledObject("PooledDrop", "large"));

    int callbacks = 0;
    crumb->OnDeactivate = [&](PoolableObject&) { ++callbacks; };
    // The crumb goes through this call and then Deactivate, yet OnDeactivate must run once in
    // total. The counters are read after a further step, so a delayed second call would show.
    pool.CallAllPooledObjects();
    crumb->Deactivate();
    EXPECT_EQ(pool.GetPooledObject<PooledCrumb>(), crumb);
    runtime.Step();
    EXPECT_EQ(crumb->uses, 2);
    EXPECT_EQ(callbacks, 1);

    crumb->GetNode().SetActive(false);
    EXPECT_THAT(TakeErrors(), ElementsAre("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!"));
    pool.ClearObjectWithType<PooledDrop>();
    EXPECT_THAT(pool.PooledObjects(), ElementsAre(crumb));
}

TEST_F(Utilities, TheRegistryFindsADormantServiceAndKeepsTheFirst) {
    EXPECT_FALSE(Yeln::GetService<Bell>());
    Node& dormant = Node::Create("Dormant");
    // Switched off before the Bell is added, so the registry has to find a service whose node is
    // inactive.
    dormant.SetActive(false);
    Bell& first = dormant.AddComponent<Bell>();
    EXPECT_EQ(Yeln::GetService<Bell>(), &first);
    Node::Create("Second").AddComponent<Bell>();
    EXPECT_EQ(Yeln::GetService<Bell>(), &first);
}

TEST_F(Utilities, TheEvaluatorFiresOnceAfterItsLastTargetHasGone) {
    Node& root = Start(R"({"components": {"ConditionalEvaluator": {"targets": ["A", "B"],
        "onConditionAchieved": {"target": "Lamp", "action": "SetActive", "argument": true}}},
        "children": [{"name": "A"}, {"name": "B"}, {"name": "Lamp", "active": false}]})");
    Node& lamp = *root.FindDescendant("Lamp");
    for (const char* name : {"A", "B"}) {
        EXPECT_FALSE(lamp.IsActiveSelf());
        root.FindDescendant(name)->DestroyNow();
        runtime.Step();
    }
    EXPECT_TRUE(lamp.IsActiveSelf());
    // Switched off by hand while both targets are gone. A condition evaluated again on the next
    // step would light it once more.
    lamp.SetActive(false);
    runtime.Step();
    EXPECT_FALSE(lamp.IsActiveSelf());
}

TEST_F(Utilities, AuthoredTablesAndEvents) {
    Node& node = Start(R"({"components": {"AuthoredTable": {"table": {"keyData": ["a", "a", "b"], "valueData": [1, 2]},
        "onCount": {"target": ".", "action": "SetActive", "argument": false}}}})");
    auto& authored = node.Require<AuthoredTable>();
    // Keys a, a, b meet values 1, 2: the second a overwrites 1 with 2, and b has no value and is
    // dropped.
    EXPECT_THAT(authored.table, ElementsAre(testing::Pair("a", 2)));
    // The event carries 3, but the listener gets the authored argument false, so the node switches
    // off.
    authored.onCount.Fire(3);
    EXPECT_FALSE(node.IsActiveSelf());
}

TEST_F(Utilities, CentringAParentLeavesItsChildrenInPlace) {
    Node& parent = Start(R"({"position": [5, 5, 5], "rotation": [0, 90, 0], "scale": 2, "children": [{}, {}]})");
    parent.Children()[0]->SetPosition({0, 0, 0});
    parent.Children()[1]->SetPosition({2, 0, 0});
    TransformExtensions::CenterOnChildren(parent);
    EXPECT_THAT(parent.Position(), IsNear(Vec3(1, 0, 0)));
    EXPECT_THAT(parent.Children()[1]->Position(), IsNear(Vec3(2, 0, 0)));
}

TEST_F(Utilities, MeshColourAndBoundsBelongToOneObject) {
    const char* patient = R"({"components": {"MeshRenderer": {"model": "models/clinic/patient"}}})";
    auto& painted = Start(patient).Require<MeshRenderer>();
    ComponentExtensions::ChangeMeshColor(painted, 0x008000FFu);
    EXPECT_EQ(ColorExtensions::ColorToHex(Color32::From(MeshFilterExtensions::GetMeshColor(painted))), "008000");
    // A second patient from the same model keeps some red; painting a shared colour would leave it
    // at 0.
    EXPECT_GT(MeshFilterExtensions::GetMeshColor(Start(patient).Require<MeshRenderer>()).r, 0.01f);

    SceneObjectExtensions::ScaleToBounds(painted.GetNode(), {{0, 0, 0}, {9, 1, 9}});
    painted.SetEnabled(false);
    // With the renderer disabled this call must leave the scale alone, so the height stays at the
    // 1 that the first box allowed.
    SceneObjectExtensions::ScaleToBounds(painted.GetNode(), {{0, 0, 0}, {9, 9, 9}});
    EXPECT_NEAR(SceneObjectExtensions::GetBounds(painted.GetNode()).Size().y, 1, 1e-4f);
}

TEST_F(Utilities, ACopiedComponentHasTheOriginalsClassAndItsAuthoredFieldsAsTheyAreNow) {
    Node& patient = Start(R"({"name": "Patient", "components": {"StrongDosage": {"amount": 2, "extra": 0.5}}})");
    auto& original = patient.Require<StrongDosage>();
    original.amount = 5;
    original.target = &patient;
    original.given = 7;

    Node& other = Node::Create("Other");
    Component& copied = SceneObjectExtensions::CopyComponent(other, original);
    ASSERT_EQ(typeid(copied), typeid(StrongDosage));
    EXPECT_EQ(&copied.GetNode(), &other);
    const auto& copy = static_cast<const StrongDosage&>(copied);
    EXPECT_EQ(copy.amount, 5);
    EXPECT_EQ(copy.extra, 0.5f);
    EXPECT_EQ(copy.target.Get(), &patient);
    // Describe does not name this field, so the copy starts from the default instead of 7.
    EXPECT_EQ(copy.given, 0);
    EXPECT_EQ(copy.amountAtCreation, 5);

    UnnamedDosage& unnamed = other.AddComponent<UnnamedDosage>();
    EXPECT_THROW(SceneObjectExtensions::CopyComponent(patient, unnamed), std::logic_error);
}

TEST_F(Utilities, AColliderTakesTheOutlinesOfASpriteInPlaceOfItsOwn) {
    auto& collider = Start(R"({"components": {"PolygonCollider2D": {"paths": [[[0, 0], [1, 0], [0, 1]], [], []]}}})")
                         .Require<PolygonCollider2D>();
    ASSERT_EQ(collider.PathCount(), 3);

    PolygonCollider2DExtensions::UpdatePhysicsShape(collider, std::make_shared<Texture>(Bitmap(8, 4)));
    ASSERT_EQ(collider.PathCount(), 1);
    // The 8 by 4 bitmap gives one rectangle of 4 by 2 units centred on the origin, starting at the
    // lower left corner and going round counter-clockwise.
    EXPECT_THAT(collider.GetPath(0), ElementsAre(Vec2(-2, -1), Vec2(2, -1), Vec2(2, 1), Vec2(-2, 1)));

    PolygonCollider2DExtensions::UpdatePhysicsShape(collider, nullptr);
    EXPECT_EQ(collider.PathCount(), 0);
}

TEST_F(Utilities, ScreenConversionsAgreeWithTheCamera) {
    auto& camera =
        Start(R"({"position": [1, 2, -9], "rotation": [10, 5, 0], "components": {"Camera": {}}})").Require<Camera>();
    auto& canvas = Start(R"({"components": {"Canvas": {}}})").Require<Canvas>();
    const Vec3 point = CameraExtensions::ScreenToWorldPlanePoint(camera, 7, {100, 800});
    EXPECT_LT(glm::distance(camera.WorldToScreenPoint(point), Vec3(100, 800, 7)), 0.1f);
    EXPECT_LT(glm::distance(CameraExtensions::WorldToScreenSpace(camera, canvas, point), Vec3(100, 800, 0)), 0.1f);
    EXPECT_LT(glm::distance(ComponentExtensions::WorldToCanvas(canvas, point), Canvas::FromScreen({100, 800})), 0.1f);
}

TEST_F(Utilities, AScrollViewCentresAChildAndIgnoresAnAxisThatFits) {
    Node& root = Start(R"({"components": {"Canvas": {}}, "children": [
        {"name": "View", "components": {"RectTransform": {"size": [300, 200]}, "ScrollView": {"content": "Content"}},
         "children": [{"name": "Content", "components": {"RectTransform": {"size": [300, 1000]}},
           "children": [{"name": "Item", "components": {"RectTransform": {"size": [50, 50], "at": [40, -200]}}}]}]}]})");
    Node& view = *root.FindDescendant("View");
    const Node& item = *root.FindDescendant("Item");
    // The content is 1000 high in a view of 200, so the item can move from y -200 to the middle.
    // Both are 300 wide, which leaves no room sideways, and the item keeps its x of 40.
    ScrollRectExtensions::ScrollToCenter(view.Require<ScrollView>(), item);
    EXPECT_LT(glm::distance(view.InverseTransformPoint(item.Position()), Vec3(40, 0, 0)), 0.01f);
}

TEST(Geometry, AnglesAndEases) {
    // The angles do not share one range: straight down is 270, but {1, -1} is -45. Linear stops at
    // 1, while EaseInQuad runs past its end: 10 + (20 - 10) * 2 * 2 = 50. Slerp takes the short
    // way from 350 to 10, and a quarter of those 20 degrees gives 355.
    const std::pair<float, float> cases[] = {
        {Vector2Extensions::ToAngle({0, 1}), 90},
        {Vector2Extensions::ToAngle({0, -1}), 270},
        {Vector2Extensions::ToAngle({1, -1}), -45},
        {Vector2Extensions::ToAngle({0, 0}), 180},
        {Vector3Extensions::AngleTo({}, {1, -1, 0}), -45},
        {Vector3Extensions::AngleTo({}, {}), 0},
        {EaseFunctionHelper::Linear(2), 1},
        {EaseFunctionHelper::EaseInQuad(10, 20, 2), 50},
        {EaseFunctionHelper::Slerp(350, 10, 0.25f), 355},
    };
    for (const auto& [actual, expected] : cases) EXPECT_NEAR(actual, expected, 1e-3f);
}

TEST(TextFiles, OnlyReadingAMissingOneIsNoFailure) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() / "notes/list.txt";
    EXPECT_EQ(FileIO::ReadFile(file), std::nullopt);
    EXPECT_THROW(FileIO::WriteFile(file, "a"), std::ios::failure);
    FileIO::EnsureFolderExists((folder.Path() / "notes").string());
    // Both kinds of line ending are split off, and the empty line in the middle is kept.
    FileIO::WriteFile(file, "a\r\n\nb");
    EXPECT_THAT(FileIO::ReadAllLines(file), ElementsAre("a", "", "b"));
}

}  // namespace
}  // namespace Sanavel
