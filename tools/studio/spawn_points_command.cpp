/*
 * Inspects an organ's scene, applies the chosen fixes to its spawn points, and prints the
 * resulting points as JSON rows. The organ whose points change comes from the inspected scene,
 * while a second copy, built under a stage node with mesh colliders, gives the rays something to
 * hit. The surfaces must be built and the runtime stepped before the first fix runs.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/levels/organ_handler.h"
#include "tools/studio/command.h"
#include "tools/studio/command_support.h"
#include "tools/studio/stage.h"

namespace Studio {
namespace {

using Sanavel::OrganHandler;

// The keys double as the words that the fixes option accepts, so looking up a parsed word with
// at() finds an entry.
const std::map<std::string, void (OrganHandler::*)()> kFixers{
    {"drop", &OrganHandler::FixSpawnPoints},
    {"canal", &OrganHandler::FixEarInsideSpawnPoints},
    {"face", &OrganHandler::FixSpawnsSmallChange},
    {"reverse", &OrganHandler::ReverseSpawnPoints},
    {"rename", &OrganHandler::FixSpawnPointNamesAndList},
};

OrganHandler& InspectOrgan(const std::string& scene) {
    for (const Node* root : Scenes::Inspect(scene)) {
        if (auto* organ = root->GetComponentInChildren<OrganHandler>(Inactive::Include)) return *organ;
    }
    throw std::runtime_error(scene + " has no organ");
}

/// The organ's own script cannot run here, so the rays meet a copy of its scene.
void BuildSurfaces(const std::string& scene) {
    Node& stage = Node::Create("Stage");
    PutOnStage(scene, stage);
    for (const MeshRenderer* renderer : stage.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->GetNode().GetComponent<MeshCollider>()) renderer->GetNode().AddComponent<MeshCollider>();
    }
}

class SpawnPointsCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("scene", scene_, "An organ's scene, such as scenes/SkinArm")->required();
        options
            .add_option("fixes", fixes_,
                        "Applied in turn. drop: along +z onto the surface. canal: outwards onto a canal's wall. "
                        "face: turn to the surface ahead. reverse: turn round. rename: name by index")
            ->check(CLI::IsMember(kFixers));
    }

    int Run() override {
        Runtime runtime;
        OrganHandler& organ = InspectOrgan(ContentPath(scene_));
        // Tested before the surfaces are built, and only when canal was asked for; the other fixes
        // are let through without a center.
        if (!organ.Center() && std::ranges::count(fixes_, "canal") > 0) {
            throw std::runtime_error("\"canal\" needs the organ's \"center\"");
        }
        BuildSurfaces(ContentPath(scene_));
        runtime.Step();
        // The order given counts and repeats are kept: "drop face" moves each point before turning
        // it, and "reverse reverse" runs the turn twice.
        for (const std::string& fix : fixes_) (organ.*kFixers.at(fix))();
        for (const Node* point : organ.SpawnPoints()) {
            // Doubled braces print as single ones, and each row ends with a comma, the last one
            // too.
            fmt::print("{{\"name\": {}, \"position\": {}, \"rotation\": {}, \"scale\": {}}},\n",
                       DumpJson(point->Name()), AsJsonList(point->LocalPosition()),
                       AsJsonList(point->LocalEulerAngles(), 1), AsJsonList(point->LocalScale(), 2));
        }
        return 0;
    }

private:
    std::string scene_;
    std::vector<std::string> fixes_;
};

const CommandRegistration<SpawnPointsCommand> kRegistration(
    "spawn-points", "Fits an organ's spawn points to its surface, and prints them to paste into its scene");

}  // namespace
}  // namespace Studio
