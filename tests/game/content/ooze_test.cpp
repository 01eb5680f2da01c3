/*
 * Checks the tube mesh that is laid over a chain of bodies, and the spawners that grow such
 * chains. The fixture's Build adds the bodies in order and evaluates once; a test then looks at
 * the rings in GenerationData or at the mesh made from them, which has "precision" vertices to a
 * ring. After moving or destroying bodies a test calls Evaluate again, while the spawner tests let
 * the runtime step instead.
 */
#include <fmt/format.h>

#include "engine/host/device.h"
#include "engine/physics/physics.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/diseases/ooze/capsule_bone_generator.h"
#include "game/content/diseases/ooze/capsule_generator.h"
#include "game/content/diseases/ooze/pimple_squeeze_handler.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Sanavel {
namespace {

using Testing::IsNear;

class Tube : public Testing::RuntimeTest {
protected:
    static CapsuleGenerator& Build(std::string_view fields, const std::vector<Vec3>& points) {
        auto& tube = Instantiate<CapsuleGenerator>(Template::FromJson(fmt::format(
            R"({{"components": {{"MeshRenderer": {{}}, "CapsuleGenerator": {{"meshFilter": ".", "radius": 0.1, {}}}}}}})",
            fields)));
        for (const Vec3& point : points) AddBody(tube, point);
        tube.Evaluate();
        return tube;
    }
    static void AddBody(CapsuleGenerator& tube, Vec3 point) {
        Node& body = Node::Create("Body");
        body.SetPosition(point);
        tube.AddBody(body.AddComponent<Rigidbody>());
    }
    static const ModelPart& Geometry(const CapsuleGenerator& tube) {
        return tube.GetNode().Require<MeshRenderer>().CurrentMesh().Geometry();
    }
};

TEST_F(Tube, LongStretchesAreFilledInUpToTheFirstShortOne) {
    struct Case {
        std::vector<float> places;
        float additionalDistance;
        std::size_t rings;
    };
    // A stretch is cut into as many whole pieces of additionalDistance as fit: 1 / 0.3 gives 3
    // pieces and so 2 extra rings, 0.5 / 0.3 gives 1 and none. With places 0, 1, 1.2 and 2.2 the
    // first stretch adds 2 to the four bodies' rings, and the short 0.2 ends the filling, so the
    // last one adds nothing: 6. A distance of 0 turns the filling off.
    for (const Case& c : {Case{{0, 1}, 0.3f, 4}, Case{{0, 0.2f, 1.2f}, 0.3f, 3}, Case{{0, 1, 1.2f, 2.2f}, 0.3f, 6},
                          Case{{0, 0.5f, 1.5f}, 0.3f, 5}, Case{{0, 1}, 0, 2}}) {
        std::vector<Vec3> points;
        for (const float x : c.places) points.emplace_back(x, 0, 0);
        const auto& tube = Build(fmt::format(R"("additionalDistance": {})", c.additionalDistance), points);
        EXPECT_EQ(tube.GenerationData().size(), c.rings) << testing::PrintToString(c.places);
        EXPECT_TRUE(std::ranges::is_sorted(tube.GenerationData(), {}, [](auto& ring) { return ring.position.x; }));
    }
}

TEST_F(Tube, HasTaperedEndsAndFacesOutwards) {
    const auto& tube = Build(R"("precision": 4, "endPointCount": 3, "endDistance": 0.6,
        "endPointCurve": [[0, 0], [1, 1]], "endRadiusCurve": [[0, 1], [1, 0.25]])",
                             {{0, 0, 0}, {0, 0, 1}});
    const auto& rings = tube.GenerationData();
    // Three end rings, two for the bodies and three more end rings. The curves are read at thirds,
    // so ring 5 lies 0.6 / 3 = 0.2 beyond the body at z = 1, and the tip's radius is 0.1 * 0.25 =
    // 0.025.
    ASSERT_EQ(rings.size(), 8u);
    EXPECT_THAT(rings[0].position, IsNear(Vec3(0, 0, -0.6f)));
    EXPECT_THAT(rings[5].position, IsNear(Vec3(0, 0, 1.2f)));
    EXPECT_FLOAT_EQ(rings[7].radius, 0.025f);

    const ModelPart& mesh = Geometry(tube);
    ASSERT_EQ(mesh.vertices.size(), 8u * 4);
    // Seven gaps between rings, four sides each, two triangles a side; the ends are left uncapped.
    EXPECT_EQ(mesh.indices.size(), 7u * 4 * 6);
    EXPECT_THAT(mesh.vertices[3 * 4].position, IsNear(Vec3(0, 0.1f, 0)));
    EXPECT_THAT(mesh.vertices[3 * 4 + 1].position, IsNear(Vec3(0.1f, 0, 0)));
    for (const ModelVertex& vertex : mesh.vertices) EXPECT_GT(glm::dot(Vec2(vertex.normal), Vec2(vertex.position)), 0);
}

TEST_F(Tube, JobsGiveTheSameTube) {
    std::vector<Vec3> coil;
    for (int i = 0; i < 500; ++i) coil.emplace_back(std::cos(i * 0.6f), i * 0.01f, std::sin(i * 0.6f));
    const std::string fields = R"("precision": 8, "additionalDistance": 0.25, "bezierWeight": 0.3)";
    const ModelPart& serial = Geometry(Build(fields, coil));
    // Each stage is switched to jobs alone and then all together, so a difference names the stage.
    // Indices must be equal, positions only near.
    for (const char* stage : {"BaseData", "Data", "Mesh", "All"}) {
        const ModelPart& jobs = Geometry(Build(fmt::format(R"({}, "parallelFlags": ["{}"])", fields, stage), coil));
        ASSERT_EQ(jobs.indices, serial.indices) << stage;
        for (std::size_t i = 0; i < serial.vertices.size(); ++i) {
            ASSERT_THAT(jobs.vertices[i].position, IsNear(serial.vertices[i].position)) << stage << i;
        }
    }
}

TEST_F(Tube, ARebuildAfterGrowingOrShrinkingIsTheTubeBuiltAfresh) {
    const std::string fields = R"("precision": 6, "additionalDistance": 0.3, "bezierWeight": 0.3)";
    auto& tube = Build(fields, {{0, 0, 0}, {0.2f, 0, 0}});
    const auto expectFresh = [&](const std::vector<Vec3>& points) {
        // Twice, since the mesh hands back the buffers of the pass before.
        for (int pass = 0; pass < 2; ++pass) {
            tube.Evaluate();
            ASSERT_EQ(Geometry(tube).indices, Geometry(Build(fields, points)).indices) << points.size() << pass;
        }
    };
    AddBody(tube, {0.4f, 0, 0});
    AddBody(tube, {1.4f, 0, 0});
    expectFresh({{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}, {1.4f, 0, 0}});
    // The short first stretch has kept the tube from being filled in; one unit apart, each stretch
    // is long, so the same four bodies now need more rings. Destroying one then needs fewer.
    for (int body = 0; body < 4; ++body) tube.AllBodies()[body]->GetNode().SetPosition({body, 0, 0});
    expectFresh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    tube.AllBodies().back()->GetNode().DestroyNow();
    expectFresh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
}

TEST(TubeUnderPhysics, JobsGrowTheSameOoze) {
    std::vector<ModelPart> tubes;
    for (const char* flags : {"", R"("All")"}) {
        Runtime runtime;
        Physics::SetGravity({0, -0.4f, 0});  // The squeeze tool's.
        const Node& ooze = Instantiate(Template::FromJson(fmt::format(
            R"({{"template": "templates/outer_ear/ooze", "components": {{"CapsuleGenerator": {{"parallelFlags": [{}]}}}},
                "overrides": {{"Spawner": {{"components": {{"CapsuleBoneGenerator": {{"interval": 0, "bodyLimit": 150}}}}}}}}}})",
            flags)));
        ooze.GetComponentInChildren<CapsuleBoneGenerator>()->SetUpdateEnabled(true);
        runtime.StepFor(4s);
        ASSERT_EQ(ooze.Require<CapsuleGenerator>().AllBodies().size(), 150u);
        // Copied, since the runtime and its scene end with each turn of the loop.
        tubes.push_back(ooze.Require<MeshRenderer>().CurrentMesh().Geometry());
    }
    ASSERT_EQ(tubes[1].indices, tubes[0].indices);
    for (std::size_t i = 0; i < tubes[0].vertices.size(); ++i) {
        ASSERT_THAT(tubes[1].vertices[i].position, IsNear(tubes[0].vertices[i].position)) << i;
    }
}

TEST_F(Tube, AtItsLimitItEmptiesForGood) {
    // Two bodies this far apart give one ring per millimetre: 8196 rings of 8 fill all but 30 of the indices.
    for (const auto& [length, rings, atLimit] : {std::tuple{8.1955f, 8196u, false}, {8.1965f, 8197u, true}}) {
        auto& tube = Build(R"("precision": 8, "additionalDistance": 0.001)", {{0, 0, 0}, {length, 0, 0}});
        EXPECT_EQ(tube.GenerationData().size(), rings);
        EXPECT_EQ(tube.AtLimit(), atLimit) << rings;
        const ModelPart& mesh = Geometry(tube);
        EXPECT_EQ(mesh.indices.size(), atLimit ? 0 : (rings - 1) * 8 * 6) << rings;
        EXPECT_EQ(mesh.vertices.size(), atLimit ? 0 : rings * 8) << rings;
        if (!atLimit) {
            // 65568 vertices are more than 16 bits can number, so the largest index also shows
            // that it has not wrapped round.
            EXPECT_EQ(std::ranges::max(mesh.indices), mesh.vertices.size() - 1);
        }

        // Now a length that would fit easily: the tube that hit the limit has to stay empty all
        // the same, while the other is drawn again.
        tube.AllBodies().back()->GetNode().SetPosition({1, 0, 0});
        tube.Evaluate();
        EXPECT_EQ(tube.AtLimit(), atLimit);
        EXPECT_EQ(Geometry(tube).vertices.empty(), atLimit) << rings;
    }
}

TEST_F(Tube, DestroyedBodiesDropOutButTheLastShapeStays) {
    auto& tube = Build(R"("precision": 4)", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    for (int body = 0; body < 2; ++body) {
        // The first loss leaves two bodies and a tube of two rings. The second leaves one body,
        // too few for a tube, so the mesh of the pass before has to stay.
        tube.AllBodies()[body]->GetNode().DestroyNow();
        tube.Evaluate();
        EXPECT_EQ(Geometry(tube).vertices.size(), 2u * 4);
    }
}

TEST_F(Tube, TheSpawnerHangsEachBodyOnTheLastUpToItsLimit) {
    const Node& system = Instantiate(Template::FromJson(R"({"template": "templates/outer_ear/ooze", "overrides": {
        "Spawner": {"components": {"CapsuleBoneGenerator": {"interval": 0, "bodyLimit": 3}}}}})"));
    const auto& bodies = system.Require<CapsuleGenerator>().AllBodies();
    runtime.Step();
    EXPECT_THAT(bodies, testing::IsEmpty());

    Device::SetTargetFrameRate(30);
    system.GetComponentInChildren<CapsuleBoneGenerator>()->SetUpdateEnabled(true);
    runtime.StepFor(0.2s);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_FALSE(bodies[0]->GetNode().GetComponent<SpringJoint>());
    // The spring sits on the newer body and points back to the one before; the first has none to
    // point to.
    EXPECT_EQ(bodies[2]->GetNode().Require<SpringJoint>().ConnectedBody(), bodies[1].Get());
    EXPECT_GT(bodies[0]->GetNode().Position().z, 0);
    EXPECT_EQ(Device::TargetFrameRate(), 60);
}

using SqueezeChain = Testing::RuntimeTest;

TEST_F(SqueezeChain, GrowsOneJoinedLinkInEachInterval) {
    const Template link = Template::FromJson(R"({"components": {"SqueezableObject": {"up": "Up", "down": "Down"}},
        "children": [{"name": "Up", "components": {"Rigidbody": {}}},
                     {"name": "Down", "position": [0, -1, 0], "components": {"Rigidbody": {}}}]})");
    // Both pairs have to give three links: with no interval one in each fixed step, with 0.06
    // seconds in seven steps.
    for (const auto& [interval, steps] : {std::pair{0.f, 3}, {0.06f, 7}}) {
        Node& chain = Instantiate(Template::FromJson(fmt::format(
            R"({{"components": {{"LineRenderer": {{}}, "PimpleSqueezeHandler": {{
                "squeezableObjectTemplate": "{}", "lineRenderer": ".", "generationTarget": ".", "generationSlot": ".",
                "spawnBodies": true, "evaluateRenderer": true, "spawnInterval": {},
                "generationMaxDistance": 0.3, "generationSpring": 77}}}}}})",
            link.Path(), interval)));
        for (int step = 0; step < steps; ++step) runtime.Step(Seconds(Time::kFixedDelta));
        auto& handler = chain.Require<PimpleSqueezeHandler>();
        handler.SetSpawnBodies(false);
        runtime.StepFor(0.2s);

        const auto links = chain.GetComponentsInChildren<SqueezableObject>();
        ASSERT_EQ(links.size(), 3u) << interval;
        EXPECT_EQ(links[2]->GetNode().Name(), "Bone_2");
        const auto joints = chain.GetComponentsInChildren<SpringJoint>();
        ASSERT_EQ(joints.size(), 2u);
        // Here the joint is on the older link: its Down end is tied to the Up end of the next, so
        // three links have two joints.
        EXPECT_EQ(&joints[1]->GetNode(), &links[1]->Down().GetNode());
        EXPECT_EQ(joints[1]->ConnectedBody(), &links[2]->Up());
        EXPECT_EQ(joints[1]->maxDistance, 0.3f);
        const auto& line = chain.Require<LineRenderer>().Positions();
        ASSERT_EQ(line.size(), 6u);
        // Two points a link, Up then Down, so index 3 is the Down of link 1.
        EXPECT_THAT(line[3], IsNear(links[1]->DownPosition()));

        // The distance limit is already in force here, the configured spring only once
        // OnValueChanged has passed it to the joints.
        EXPECT_NE(joints[1]->spring, 77);
        handler.OnValueChanged();
        EXPECT_EQ(joints[1]->spring, 77);
    }
}

}  // namespace
}  // namespace Sanavel
