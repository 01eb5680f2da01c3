#include "app/playtest/gesture.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/tools/foot/brick_tool.h"
#include "game/content/tools/foot/fungus_tools.h"
#include "game/content/tools/foot/painting_tools.h"
#include "game/content/tools/skin/hair_tool.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.4s;
constexpr float kPullSpeed = 180;
constexpr float kScrubSpeed = 450;
/// How near a person gets to where a stroke should end, in the hand's pixels.
constexpr float kStrokeSlack = 14;

void Sweep(Treatment& treatment) {
    const auto ailment = treatment.NearestAilment();
    while (!Treatment::IsCured(ailment)) treatment.SteerToward(ailment->GetNode().Position());
}

/// Goes down and up over the painted ailment, from left to right, with `spacing` between the downward strokes.
void Scrub(Treatment& treatment, const ToolHandlerBase& tool, float spacing) {
    constexpr float kInset = 0.12f;
    const Node& film = treatment.NearestAilment()->GetNode().GetComponentInChildren<MeshRenderer>()->GetNode();
    const Bounds area = film.Require<MeshRenderer>().LocalBounds();
    const auto strokeTo = [&](float x, float y) {
        const Node& tip = tool.WorkingPoint();
        const auto target = [&] { return film.TransformPoint({x, y, film.InverseTransformPoint(tip.Position()).z}); };
        while (treatment.SteerToward(target(), kScrubSpeed) > kStrokeSlack) {
        }
    };
    // A second round goes between the strokes of the first.
    for (const float shift : {0.f, spacing / 2}) {
        for (float x = area.min.x + kInset + shift; x < area.max.x - kInset / 2; x += spacing) {
            strokeTo(x, area.max.y - kInset);
            strokeTo(x, area.min.y + kInset);
        }
    }
}

}  // namespace

GESTURE(BrickTool) {
    while (!tool.LockedDisease()) {
        treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
    }
    hand.Wait(kMomentToLook);
    while (tool.LockedDisease()) hand.Move({0, -kPullSpeed});
    hand.Lift();
    hand.Wait(kMomentToLook);
}

GESTURE(ScissorsTool) {
    Sweep(treatment);
}

GESTURE(FungusRootTool) {
    Sweep(treatment);
}

GESTURE(HairTool) {
    Sweep(treatment);
}

GESTURE(CallusTool) {
    Scrub(treatment, tool, 0.3f);
}

GESTURE(CallusCrackTool) {
    Scrub(treatment, tool, 0.3f);
}

GESTURE(IceTool) {
    Scrub(treatment, tool, 0.45f);
}

}  // namespace App
