/*
 * Follows nodes, components, templates, services and scenes from creation to destruction, mostly
 * by the order of the lines they write. Probe notes each of its hooks, and Porter its start and
 * end as a service, in one Journal that the Lifecycle fixture binds in the root container. Tests
 * act, step the runtime where work is deferred, and then Take the lines. Scenes and templates are
 * defined in memory under asset names.
 */
#include "engine/assets/fields.h"
#include "engine/di/scene_context.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs;

struct Journal {
    // Empties the journal, so each check sees just the lines written since the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// A component whose hooks leave a trace, with a reference, a number and an event that templates
// can set. Describe ties the JSON names to the members; "friend" sets other, and "Grow" is the
// action that an authored event can call by name.
class Probe : public Component {
public:
    static void Describe(Fields<Probe>& f) {
        f.Inject(&Probe::Construct);
        f.Optional("friend", &Probe::other);
        f.Optional("size", &Probe::size);
        f.Optional("onPoke", &Probe::onPoke);
        f.Action("Grow", &Probe::Grow);
    }
    void Grow(int by) { size += by; }

    Handle<Probe> other;
    int size = 0;
    AuthoredEvent onPoke;

private:
    // Injection comes before the other hooks, and has to, because Note writes through journal_.
    void Construct(Journal& journal) {
        journal_ = &journal;
        Note("inject");
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& hook) { journal_->lines.push_back(GetNode().Name() + " " + hook); }

    Journal* journal_ = nullptr;
};
REGISTER_TYPE(Probe);

// A service that shows when its container starts and ends it, through the two interfaces. It
// receives the journal from the container.
struct Porter : IInitializable, IDisposable {
    explicit Porter(Journal& journal) : journal(journal) {}
    void Initialize() override { journal.lines.push_back("service initialise"); }
    void Dispose() override { journal.lines.push_back("service dispose"); }
    Journal& journal;
};

class PorterInstaller : public Installer {
    void RegisterServices(Container& container) override { container.Bind<Porter>(); }
};
REGISTER_TYPE(PorterInstaller);

struct Lifecycle : Testing::RuntimeTest {
    // The comma binds the journal first and then resolves it. The container owns it, and the
    // fixture keeps a plain pointer.
    Lifecycle() { journal = &(runtime.RootContainer().Bind<Journal>(), runtime.RootContainer().Resolve<Journal>()); }
    Journal* journal;
};

TEST_F(Lifecycle, HooksRunInOrderAndDestructionWaitsForTheFrameEnd) {
    const Handle<Node> root = &Instantiate(Template::FromJson(R"({"name": "a", "components": {"Probe": {}},
        "children": [{"name": "b", "active": false, "components": {"Probe": {}}}]})"));
    // An inactive node is injected with the others, but its create and enable wait until it is
    // activated.
    EXPECT_THAT(journal->Take(), ElementsAre("a inject", "b inject", "a create", "a enable"));

    root->FindDescendant("b")->SetActive(true);
    // Destruction is only marked here: the handle still holds, and both nodes get a start and an
    // update in the coming step. All are disabled before the first is destroyed.
    root->Destroy();
    EXPECT_TRUE(root);
    runtime.Step();
    EXPECT_THAT(journal->Take(), ElementsAre("b create", "b enable", "a start", "b start", "a update", "b update",
                                             "a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_FALSE(root);
    EXPECT_THROW(root->Name(), std::logic_error);
}

TEST_F(Lifecycle, DelayedDestructionOfOneComponentLeavesItsNode) {
    Node& node = Node::Create("a");
    const Handle<Probe> probe = &node.AddComponent<Probe>();
    probe->Destroy(1s);
    runtime.StepFor(0.9s);
    EXPECT_TRUE(probe);
    runtime.StepFor(0.2s);
    EXPECT_FALSE(probe);
    EXPECT_EQ(node.GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, NestedTemplatesTakeOverridesAndKeepTheirReferencesInside) {
    Assets::Define("pair", R"({"components": {"Probe": {"friend": "tip", "size": 1,
                                  "onPoke": {"target": "tip", "action": "Grow", "argument": 10}}},
                               "children": [{"name": "tip", "components": {"Probe": {"size": 2}}}]})");
    // Both copies name their child "tip", so a name must resolve inside its own copy. The probes
    // come as root, tip, root, tip. Firing the third adds 10 to the overridden 5, making 15, and
    // leaves the first copy's tip at 2.
    const auto probes = Instantiate(Template::FromJson(R"({"children": [{"template": "pair"},
        {"template": "pair", "overrides": {"tip": {"components": {"Probe": {"size": 5}}}}}]})"))
                            .GetComponentsInChildren<Probe>();
    ASSERT_EQ(probes.size(), 4u);
    EXPECT_EQ(probes[0]->other, probes[1]);
    EXPECT_EQ(probes[2]->other, probes[3]);
    probes[2]->onPoke.Fire();
    EXPECT_EQ(probes[1]->size, 2);
    EXPECT_EQ(probes[3]->size, 15);
}

TEST_F(Lifecycle, BadContentNamesFileAndFieldAndLeavesNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "a", "components": {"Probe": {"sise": 1}}})", "a: Probe.sise: there is no such field"},
        {R"({"name": "a", "components": {"Probe": {"size": 1.5}}})", "Probe.size: expected a whole number"},
        {R"({"components": {"Probe": {"friend": "nobody"}}})", "Probe.friend: there is no node"},
        {R"({"components": {"Probe": {"onPoke": "Shrink"}}})", "Probe.onPoke: nothing there has the action"},
        {R"({"components": {"Prob": {}}})", "components.Prob"},
        {R"({"children": [{"name": "b", "position": [1, 2]}]})", "b.position: expected 3 numbers"},
        {R"({"children": [7]})", "children[0]: expected an object"},
        {R"({"components": {"SceneContext": {"assetInstallers": [null]}}})", "assetInstallers[0]: a list cannot hold"},
        {R"({"components": {"ParticleSystem": {"burst": 2000000000}}})", "ParticleSystem.burst: is more than"},
        {R"({"template": "bad"})", "contains itself"},
        {R"({"children": [{"template": "part"}]})", "p (from part.json): Probe.size: expected a number"},
    };
    // For the last case, where the message must name this inner file as well as the outer one.
    Assets::Define("part", R"({"name": "p", "components": {"Probe": {"size": "big"}}})");
    const std::size_t before = Object::LiveCount();
    for (const auto& [json, message] : cases) {
        Assets::Define("bad", json);
        // Without this the template cached in the round before could be used again.
        Assets::ReleaseUnused();
        EXPECT_THAT([] { Instantiate(Template("bad")); },
                    testing::ThrowsMessage<ContentError>(AllOf(testing::StartsWith("bad.json"), HasSubstr(message))));
    }
    // Objects built before an error was found must be gone again, and no probe may have reached
    // even its injection.
    EXPECT_EQ(Object::LiveCount(), before);
    EXPECT_THAT(journal->Take(), IsEmpty());
}

TEST_F(Lifecycle, ASceneContextServesItsSceneAndTheScenesBelowIt) {
    Assets::Define("scenes/Upper", R"({"nodes": [{"name": "a", "components": {
        "SceneContext": {"contract": "Upper"}, "PorterInstaller": {}, "Probe": {"bind": "First"}}}]})");
    Assets::Define("scenes/Lower", R"({"nodes": [{"components": {"SceneContext": {"parents": ["Upper"]}}}]})");
    // The parent contract "Upper" has no scene yet, so the load fails and must leave no
    // half-loaded scene.
    EXPECT_THROW(Scenes::LoadNow("Lower"), ContentError);
    EXPECT_THAT(Scenes::Loaded(), IsEmpty());

    Scene& upper = Scenes::LoadNow("Upper");
    // The service starts after the scene's own components are enabled, and below it is disposed
    // after they are destroyed.
    EXPECT_THAT(journal->Take(), ElementsAre("a inject", "a create", "a enable", "service initialise"));
    Container& lower = Scenes::LoadNow("scenes/Lower.json").GetContainer();
    // Both containers must give the same instance: the lower scene finds the service through its
    // parent.
    EXPECT_EQ(&lower.Resolve<Porter>(), &upper.GetContainer().Resolve<Porter>());
    EXPECT_EQ(lower.Resolve<Component>("First").GetNode().Name(), "a");

    const Handle<Node> doomed = &Node::Create("doomed");
    const Handle<Node> kept = &Node::Create("kept");
    // Both nodes would go with the upper scene when it unloads; this takes one of them out of it.
    Scenes::KeepAcrossLoads(*kept);
    Scenes::UnloadNow(upper);
    EXPECT_THAT(journal->Take(), ElementsAre("a disable", "a destroy", "service dispose"));
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
}

TEST_F(Lifecycle, ALoadThatReplacesEverySceneCancelsThePendingOnes) {
    Assets::Define("scenes/Empty", R"({"nodes": []})");
    Scenes::Load("Empty", LoadMode::Single);
    // Queued behind a load that replaces all scenes, so it ends as cancelled and one scene
    // remains.
    const Task<> overtaken = Scenes::Load("Empty");
    runtime.StepFor(1s);
    EXPECT_EQ(overtaken.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

TEST_F(Lifecycle, ALoadThatReportsProgressReadsItsFilesInAFrameOfTheirOwn) {
    Assets::Define("scenes/Empty", R"({"nodes": []})");
    std::vector<float> heard;
    const Task<Handle<Scene>> load =
        Scenes::Load("Empty", LoadMode::Additive, [&](float done) { heard.push_back(done); });
    // Zero is reported within the call itself. The first step reads the files, and the second
    // builds the scene, without a further report.
    EXPECT_THAT(heard, ElementsAre(0));
    runtime.Step();
    EXPECT_THAT(heard, ElementsAre(0, Scenes::kReadShare));
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(Scenes::Find("Empty"));
    runtime.Step();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(load.Result().Get(), Scenes::Find("Empty"));
    EXPECT_THAT(heard, SizeIs(2));
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseAndAZeroScaleGivesNoNan) {
    Node& parent = Node::Create("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 3, 4});
    Node& child = Node::Create("child");
    child.SetPosition({5, 5, 5});
    // To keep a world scale of 1 the child must undo the parent's. After the quarter turn its x
    // axis lies along the parent's z, so its local scale becomes (1/4, 1/3, 1/2).
    child.SetParent(&parent);
    EXPECT_LT(glm::distance(child.Position(), Vec3(5)), 1e-4f);
    EXPECT_LT(glm::distance(child.WorldScale(), Vec3(1)), 1e-4f);
    EXPECT_LT(glm::distance(child.Forward(), kForward), 1e-4f);

    // A scale of 0 cannot be inverted, and places every child at the parent's own position. The
    // exact comparison would also fail on a NaN.
    parent.SetLocalScale(Vec3(0));
    child.SetPosition({9, 9, 9});
    EXPECT_EQ(child.Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace Engine
