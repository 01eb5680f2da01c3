/*
 * Implements three subcommands: one bakes an assets folder, one checks the content, and one
 * inspects a single model. The registrations at the end create the command objects before main
 * runs; main then has Declare tie the options to members and calls Run on the chosen command.
 * Run's result becomes the exit code, 0 for success and 1 when something failed, with errors on
 * stderr and results on stdout.
 */
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/files.h"
#include "engine/scene/runtime.h"
#include "tools/bake/bakery.h"
#include "tools/bake/probe.h"
#include "tools/studio/command.h"
#include "tools/studio/command_support.h"
#include "tools/validate/content_survey.h"

namespace Studio {
namespace {

using Engine::Vec3;

class BakeCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("--source", source_, "The assets folder")->required();
        options.add_option("--output", output_, "Where the baked files go")->required();
        // The environment variable counts when the option is absent; an option on the command line
        // wins over it.
        options.add_option("--cache", cache_, "A folder of results that builds share")->envname("SANAVEL_BAKE_CACHE");
    }

    int Run() override { return PrintReport(BakeContent({source_, output_, cache_})); }

private:
    std::string source_;
    std::string output_;
    std::string cache_;
};

class ValidateCommand : public Command {
public:
    void Declare(CLI::App&) override {}

    int Run() override {
        // Nothing names it again, but it is held for the whole of Run, so that the survey happens
        // while the engine is up.
        const Engine::Runtime runtime;
        const auto problems = ContentSurvey::FindProblems();
        for (const std::string& problem : problems) fmt::print(stderr, "error: {}\n", problem);
        fmt::print("{} problems\n", problems.size());
        return problems.empty() ? 0 : 1;
    }
};

class ProbeCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("model", model_, "A baked model such as models/foot/sole, or a .glb file")->required();
        options.add_option("--at", places_, "x,y or x,y,z that a ray passes through; may be repeated");
        options.add_option("--along", along_, "x,y,z: the direction of the rays")->capture_default_str();
        options.add_option("--from", from_, "x,y,z: where the rays start instead, as for the inside of a canal");
        options.add_option("--part", part_, "Hit only this part");
        options.add_option("--lift", lift_, "Raise each point this far off the surface");
        options.add_flag("--outward", outward_, "Turn +z out of the surface rather than into it");
    }

    int Run() override {
        const auto baked = Engine::ProgramFolder() / "../share/sanavel/baked" / (model_ + ".glb");
        // A name that ends in .glb is used as a path as it stands. Other names are looked up
        // relative to the program, so models/foot/sole becomes
        // ../share/sanavel/baked/models/foot/sole.glb from its folder.
        const auto model = Engine::Model::Load(model_.ends_with(".glb") ? std::filesystem::path(model_) : baked);
        if (places_.empty()) Describe(model);
        bool allHit = true;
        // The &= does not short-circuit, so a miss sets the exit code to 1 but the places after it
        // are still tried.
        for (const std::string& place : places_) allHit &= Cast(model, place);
        return allHit ? 0 : 1;
    }

private:
    // How far before the given point a ray starts when --from is absent. Surface further back than
    // this lies behind the start and cannot be hit.
    static constexpr float kRunUp = 50;

    // Two numbers are enough: z then keeps its 0, so 1,2 gives (1, 2, 0). Fewer than two throw,
    // which main prints as an error.
    static Vec3 ParseVector(const std::string& text) {
        Vec3 v(0.0f);
        if (std::sscanf(text.c_str(), "%f,%f,%f", &v.x, &v.y, &v.z) < 2) {
            throw std::invalid_argument(fmt::format("\"{}\" is not x,y or x,y,z", text));
        }
        return v;
    }

    static void Describe(const Engine::Model& model) {
        for (const Engine::ModelPart& part : model.parts) {
            fmt::print("part {}: {} triangles, from {} to {}, pivot {}{}\n", part.name, part.indices.size() / 3,
                       AsJsonList(part.boundsMin), AsJsonList(part.boundsMax), AsJsonList(part.pivot),
                       part.translucent ? ", translucent" : "");
            for (const auto& shape : part.blendShapes) fmt::print("  blend shape {}\n", shape.name);
        }
        for (const auto& bone : model.bones) fmt::print("bone {} at {}\n", bone.name, AsJsonList(bone.position));
    }

    // Returns false on a miss. Without --from, the ray starts kRunUp before the place, against
    // --along: for 1,2 and the default 0,0,1 it starts at (1, 2, -50) and runs towards +z. With
    // --from, --along is not used and the rays fan out from one point through the places.
    bool Cast(const Engine::Model& model, const std::string& place) const {
        const Vec3 through = ParseVector(place);
        const Vec3 origin =
            from_.empty() ? through - Engine::Normalized(ParseVector(along_)) * kRunUp : ParseVector(from_);
        const auto hit = Probe(model, {origin, Engine::Normalized(through - origin)}, part_);
        if (!hit) {
            fmt::print(stderr, "nothing at {}\n", place);
            return false;
        }
        const Vec3 angles = Engine::ToEuler(Engine::LookRotation(outward_ ? hit->normal : -hit->normal));
        // The part before the slashes can be pasted into a scene; the rest is for the reader. The
        // lift follows the normal whichever way --outward turns the rotation.
        fmt::print("{{\"position\": {}, \"rotation\": {}}},  // {}, normal {}\n",
                   AsJsonList(hit->point + hit->normal * lift_), AsJsonList(angles, 1), hit->part,
                   AsJsonList(hit->normal, 2));
        return true;
    }

    std::string model_;
    std::vector<std::string> places_;
    std::string along_ = "0,0,1";
    std::string from_;
    std::string part_;
    float lift_ = 0;
    bool outward_ = false;
};

const CommandRegistration<BakeCommand> kBake("bake", "Bakes the models, pictures and sounds that have changed");
const CommandRegistration<ValidateCommand> kValidate("validate", "Checks every scene, template and data asset");
const CommandRegistration<ProbeCommand> kProbe("probe", "Lists a model's parts, or finds points on its surface");

}  // namespace
}  // namespace Studio
