/*
 * Bakes an icon for each tool that names an icon path and has a preview template. BakeToolIcons
 * gathers the orders, and each plan pairs a fingerprint of the files and version behind the
 * picture with a function that renders it. Rendering builds the icon rig, hangs the model under
 * its RenderAutomizer, runs that from fitting to Override, and shrinks the first snapshot.
 */
#include "tools/icons/tool_icons.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/host/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/expanded_document.h"
#include "game/levels/tools/tool_data.h"
#include "tools/icons/render_automizer.h"

namespace Studio {
namespace {

using Sanavel::ToolData;

/// Raise it when the same model would now give another icon.
constexpr int kIconVersion = 2;
/// The outline has hard edges; reducing the picture smooths them.
constexpr int kReduction = 3;

std::string BytesOf(const std::string& file) {
    const auto found = Assets::Find(file);
    // A missing or unreadable file gives an empty string, so Ingredients can try names that belong
    // to no file.
    return found ? ReadFile(*found).value_or("") : "";
}

/// The template, with every model, picture and material that it names.
std::string Ingredients(const std::string& path) {
    const auto document = LoadExpanded(path);
    std::string all = DumpJson(*document);
    // Flattening leaves one level of values, so nested names are found without recursion.
    const Json values = document->flatten();
    for (const Json& value : values) {
        if (!value.is_string()) continue;
        for (const char* extension : {".glb", ".png", ".json"}) all += BytesOf(value.get<std::string>() + extension);
    }
    return all;
}

std::string StudioIngredients() {
    std::string all = Ingredients(kIconRig);
    for (const std::string& shader : Assets::List("shaders", ".glsl")) all += BytesOf(shader + ".glsl");
    return all;
}

/// Only what is opaque gets an outline, and glass without one is lost in a badge.
void MakeSolid(const Node& model) {
    constexpr float kAlphaGain = 100;
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
        for (std::size_t slot = 0; slot < renderer->MaterialCount(); ++slot) {
            renderer->OwnMaterial(slot).SetFloat("_Alpha_Mul", kAlphaGain);
        }
    }
}

Bitmap RenderIcon(const Template& model) {
    Node& rig = Instantiate(Template(kIconRig));
    auto& automizer = *rig.GetComponentInChildren<RenderAutomizer>();
    // The model becomes a child of the automizer's node, where GenerateData looks for it, and is
    // made solid before any picture is taken.
    MakeSolid(Instantiate(model, &automizer.GetNode()));
    automizer.GenerateData();
    automizer.TakeSnapShots();
    automizer.Override();
    // Moved out first, because the snapshots belong to a component that goes with the rig.
    const auto snapShots = std::move(automizer.SnapShotData());
    rig.DestroyNow();

    // Happens when GenerateData kept no model; what it logged gives the cause.
    if (snapShots.empty()) throw ContentError(model.Path() + ".json", "", "shows nothing to make an icon of");
    return snapShots.front().SnapShot().pixels.Reduced(kReduction);
}

BakePlan PlanIcon(const ToolData& tool, const std::string& studio) {
    // The path comes from tool data and names the icon's place in the output, so it is checked
    // before a plan is returned.
    if (tool.ToolIconPath().starts_with('/') || tool.ToolIconPath().find("..") != std::string::npos) {
        throw ContentError(tool.Path() + ".json", "ToolIcon", "must stay within the content");
    }
    const Template& preview = tool.PlainUnlockTemplate();
    return {Fingerprint(kIconVersion, studio + Ingredients(preview.Path())), {".png"}, [&](const std::string& stem) {
                RenderIcon(preview).SavePng(stem + ".png");
                return std::string("icon");
            }};
}

}  // namespace

BakeReport BakeToolIcons(const std::filesystem::path& output, const std::filesystem::path& cache) {
    Screen::SetSize(kIconRigPixels, kIconRigPixels);
    // Shared by the plans, so it is gathered once; the orders hold a reference to it, which lasts
    // through BakeInTurn.
    const std::string studio = StudioIngredients();
    std::vector<BakeOrder> orders;
    for (const ToolData* tool : Assets::Load<Sanavel::ToolDataHolder>("data/tools/all").Tools()) {
        if (!tool || tool->ToolIconPath().empty() || !tool->PlainUnlockTemplate()) continue;
        // The pointer is captured by value, as the loop variable has moved on by the time the plan
        // is made.
        orders.push_back({tool->ToolIconPath(), [tool, &studio] { return PlanIcon(*tool, studio); }});
    }
    return BakeInTurn(orders, {.output = output, .cache = cache}, "icon_manifest.json");
}

}  // namespace Studio
