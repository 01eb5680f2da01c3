/*
 * Drives colliders, rigidbodies, triggers and springs through a running engine and compares the
 * outcome with distances and rest positions worked out by hand. Scenes come from JSON templates
 * through Make, or from MakeGround, and are then either queried by a cast or advanced with
 * runtime.StepFor. The casts run with no step in between, so a moved, scaled or deactivated node
 * must count at once, while bodies, triggers and springs change over simulated time.
 */
#include "engine/physics/physics.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Engine {
namespace {

using Testing::IsNear;

class PhysicsTest : public Testing::RuntimeTest {
protected:
    static Node& Make(std::string_view json) { return Instantiate(Template::FromJson(json)); }

    /// One triangle in the plane y = 0, around the origin.
    static Node& MakeGround() {
        const auto mesh = std::make_shared<Mesh>();
        // The corners are ordered so that the face points up: the edges from corner 0 to corners 1
        // and 2 have a cross product along +y.
        mesh->SetGeometry(std::vector<ModelVertex>{{{-1, 0, -1}}, {{0, 0, 1}}, {{1, 0, -1}}},
                          std::vector<std::uint32_t>{0, 1, 2});
        Node& node = Node::Create("Ground");
        node.AddComponent<MeshRenderer>().SetMesh(mesh);
        // No mesh is passed to the collider, so its shape comes from the renderer on the same
        // node.
        node.AddComponent<MeshCollider>();
        return node;
    }
};

TEST_F(PhysicsTest, RaysFindTheSurfaceOfEveryShapeEvenWhenTiny) {
    // The second value is how far the shape reaches towards the ray after the scale of 0.01. The
    // box has its centre at z = -1 and half a length of 2, so its near face is at -3, or -0.03 in
    // the world; the capsule reaches half its height, 4, or 0.04.
    const std::vector<std::pair<std::string, float>> cases{
        {R"("SphereCollider": {"radius": 1})", 0.01f},
        {R"("BoxCollider": {"size": [1, 1, 4], "center": [0, 0, -1]})", 0.03f},
        {R"("CapsuleCollider": {"height": 8, "axis": "Z"})", 0.04f}};
    for (const auto& [collider, reach] : cases) {
        Node& node = Make(R"({"scale": 0.01, "components": {)" + collider + "}}");
        const auto hit = Physics::Raycast({{0, 0, -9}, kForward});
        ASSERT_TRUE(hit) << collider;
        EXPECT_NEAR(hit->distance, 9 - reach, 5e-4f) << collider;
        EXPECT_THAT(hit->normal, IsNear(-kForward, 0.1f)) << collider;
        // Removed at once, or the next ray could hit this shape instead of its own.
        node.DestroyNow();
    }
}

TEST_F(PhysicsTest, CastsTakeTheNearestOfTheirLayersAsItIsNow) {
    Node& ball = Make(R"({"layer": "Tool", "position": [0, 2, 0], "components": {"SphereCollider": {}}})");
    Node& ground = MakeGround();
    const Ray down{{0, 5, 0}, -kUp};
    EXPECT_EQ(&Physics::Raycast(down)->collider->GetNode(), &ball);
    // The second argument limits the length: from y = 5 the ray ends at y = 3, short of the ball.
    EXPECT_FALSE(Physics::Raycast(down, 2));

    // The ball is on the layer Tool and still hangs in the way, so a hit on the ground proves that
    // the mask is applied.
    const LayerMask organ = LayerMask::Of(ground.GetLayer());
    ground.SetPosition({0, -1, 0});
    EXPECT_THAT(Physics::Raycast(down, kInfinity, organ)->point, IsNear({0, -1, 0}));
    // The distance is that of the sphere's centre, which stops 0.2 above the ground at y = -0.8,
    // after 5.8 units.
    EXPECT_NEAR(Physics::SphereCast(down, 0.2f, 100, organ)->distance, 5.8f, 2e-3f);

    // At z = 0 the triangle covers x from -0.5 to 0.5, so x = 2 misses it. Scaled by 5 it covers
    // -2.5 to 2.5 and is hit.
    const Ray aside{{2, 5, 0}, -kUp};
    EXPECT_FALSE(Physics::Raycast(aside));
    ground.SetLocalScale({5, 1, 5});
    EXPECT_TRUE(Physics::Raycast(aside));
    ground.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(aside));
}

TEST_F(PhysicsTest, ATriggerReportsEachEntryOnceHoweverFastTheToolMoves) {
    auto& piece = Make(R"({"components": {"Rigidbody": {"isKinematic": true},
        "SphereCollider": {"radius": 0.01, "isTrigger": true, "contactLayers": "Tool"}}})")
                      .Require<Collider>();
    // Overlaps the trigger from the start but is not on the layer Tool, so it must not be counted.
    Make(R"({"components": {"BoxCollider": {}}})");
    Node& tool = Make(R"({"layer": "Tool", "position": [-1, 0, 0], "components": {"BoxCollider": {"size": 0.02}}})");
    int entries = 0;
    piece.TriggerEntered.Subscribe(&tool, [&](Collider&) { ++entries; });

    // Sphere and box both reach 0.01 from their centres, so they touch below a distance of 0.02.
    // The jump from -1 to 1 passes through the trigger between two positions and still counts;
    // 0.022 stays outside, 0.018 enters, and 0 is a move within. The last pass, at a height of
    // 0.03, misses it.
    const std::vector<std::pair<Vec3, int>> moves{{{-1, 0, 0}, 0},     {{1, 0, 0}, 1}, {{0.022f, 0, 0}, 1},
                                                  {{0.018f, 0, 0}, 2}, {{0, 0, 0}, 2}, {{-1, 0.03f, 0}, 2},
                                                  {{1, 0.03f, 0}, 2}};
    for (const auto& [position, expected] : moves) {
        tool.SetPosition(position);
        runtime.StepFor(0.1s);
        EXPECT_EQ(entries, expected) << position.x;
    }
}

TEST_F(PhysicsTest, ABodyUnderAScaledParentFliesInWorldUnitsOnceItIsDynamic) {
    auto& body = *Make(R"({"scale": [0.2, 0.5, -2], "children": [
        {"components": {"Rigidbody": {"isKinematic": true, "mass": 2}}}]})")
                      .GetComponentInChildren<Rigidbody>();
    // A kinematic body ignores the push, and must not save it up for the moment it turns dynamic.
    body.AddForce({9, 9, 9}, ForceMode::Impulse);
    runtime.StepFor(1s);
    EXPECT_EQ(body.GetNode().Position(), Vec3());

    Physics::SetGravity({0, -2, 0});
    body.SetKinematic(false);
    // The impulse is divided by the mass, 2 / 2 = 1 unit per second, whereas VelocityChange
    // ignores the mass and gives 2. Gravity adds -2 * 1 * 1 / 2 = -1 in height. The parent's scale
    // and mirrored z axis must not enter into any of these.
    body.AddForce({2, 0, 0}, ForceMode::Impulse);
    body.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    body.AddTorque({-1000, 0, 0});
    runtime.StepFor(1s);
    EXPECT_THAT(body.GetNode().Position(), IsNear({1, -1, 2}, 0.07f));
    EXPECT_THAT(body.AngularVelocity(), IsNear({-6.7f, 0, 0}, 0.2f));
}

TEST_F(PhysicsTest, OnlyASolidBodyLandsOnTheGround) {
    MakeGround();
    Node& solid =
        Make(R"({"position": [0, 0.2, 0], "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.05}}})");
    // With no collider there is nothing to stop it, so it falls through the ground that holds the
    // other.
    Node& ghost = Make(R"({"position": [0, 0.2, 0], "components": {"Rigidbody": {}}})");
    runtime.StepFor(2s);
    EXPECT_THAT(solid.Position(), IsNear({0, 0.05f, 0}, 0.01f));
    EXPECT_LT(ghost.Position().y, -10);
}

TEST_F(PhysicsTest, ABodyAtRestFollowsTheChangesOfItsColliderAndComesBackAfresh) {
    MakeGround();
    Node& ball =
        Make(R"({"position": [0, 0.2, 0], "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.05}}})");
    runtime.StepFor(2s);
    // Doubling the radius to 0.1 leaves the resting ball sunk into the ground, so it has to be
    // pushed up to its new height.
    ball.SetLocalScale(Vec3(2));
    runtime.StepFor(1s);
    EXPECT_THAT(ball.Position(), IsNear({0, 0.1f, 0}, 0.01f));

    auto& body = ball.Require<Rigidbody>();
    // While kinematic the ball stays where it is put; turned dynamic again it must fall, not stay
    // at rest in the air.
    body.SetKinematic(true);
    ball.SetPosition({0, 0.5f, 0});
    runtime.StepFor(0.5s);
    body.SetKinematic(false);
    runtime.StepFor(2s);
    EXPECT_THAT(ball.Position(), IsNear({0, 0.1f, 0}, 0.01f));

    // On a ball of its own size, until it stops meeting other bodies.
    Node& top =
        Make(R"({"position": [0, 0.35, 0], "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.05}}})");
    // The lower ball's top is at 0.2, so a ball of radius 0.05 comes to rest with its centre at
    // 0.25.
    runtime.StepFor(1s);
    EXPECT_THAT(top.Position(), IsNear({0, 0.25f, 0}, 0.01f));
    top.Require<SphereCollider>().SetContactLayers({});
    runtime.StepFor(1s);
    EXPECT_LT(top.Position().y, -1);
    EXPECT_THAT(ball.Position(), IsNear({0, 0.1f, 0}, 0.01f));
}

TEST_F(PhysicsTest, ASpringIsSlackWithinItsBandAndLetsGoOfADestroyedBody) {
    Node& hook = Make(R"({"name": "Hook", "components": {"Rigidbody": {"isKinematic": true}}, "children": [
        {"name": "Weight", "position": [0, -0.5, 0], "components": {"Rigidbody": {"useGravity": false, "drag": 3},
         "SpringJoint": {"connectedBody": "Hook", "autoConfigureConnectedAnchor": false, "spring": 100,
                         "minDistance": 0.2, "maxDistance": 1}}}]})");
    Node& weight = *hook.FindDescendant("Weight");
    // The weight starts as a child so that the template can place and find it. Detached, it is
    // linked to the hook by the spring alone.
    weight.SetParent(nullptr);
    runtime.StepFor(1s);
    EXPECT_THAT(weight.Position(), IsNear({0, -0.5f, 0}));

    weight.Require<Rigidbody>().SetUseGravity(true);
    runtime.StepFor(5s);
    // The spring pulls only beyond 1. It balances the weight at a stretch of 0.098, where 100 *
    // 0.098 = 9.8.
    EXPECT_THAT(weight.Position(), IsNear({0, -1.098f, 0}, 0.01f));
    // So stiff a spring has almost no stretch, and must settle at 1 without being thrown about.
    weight.Require<SpringJoint>().spring = 1e7f;
    runtime.StepFor(1s);
    EXPECT_THAT(weight.Position(), IsNear({0, -1, 0}, 0.01f));

    hook.Destroy();
    runtime.StepFor(1s);
    EXPECT_LT(weight.Position().y, -2);
}

}  // namespace
}  // namespace Engine
