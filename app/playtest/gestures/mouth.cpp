/*
 * Scripts for the tools that work on teeth. Most steer to an ailment and then repeat a movement
 * until the tool reports a change of state; each hand call runs at least a frame, which is what
 * lets that state change. The chipping scripts instead work on one piece for each call and count
 * on being called again.
 */
#include "app/playtest/gesture.h"
#include "game/content/diseases/mouth/crumbling_diseases.h"
#include "game/content/tools/mouth/chipping_tools.h"
#include "game/content/tools/mouth/clean_the_tooth_tool_handler.h"
#include "game/content/tools/mouth/curing_light.h"
#include "game/content/tools/mouth/filling_tool.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.4s;
constexpr float kCarefulSpeed = 150;
constexpr float kRoughAim = 10;

/// Goes to a piece that is still in place, and scribbles there.
void Chip(Treatment& treatment) {
    // The cast throws if the ailment is not a `CrumblingDisease`.
    const auto ailment = treatment.NearestAilment();
    const auto& parts = dynamic_cast<const CrumblingDisease&>(*ailment).Parts();
    const auto piece = std::ranges::find_if(parts, [](const auto& part) { return part && !part->Finished(); });
    treatment.SteerTo((*piece)->GetNode().Position(), kRoughAim);
    // The circle starts at its top, so the tool passes up to 20 pixels below the piece and comes
    // back.
    treatment.hand.Circle(kRoughAim, 0.5s);
}

}  // namespace

GESTURE(CleanTheToothToolHandler) {
    while (!tool.Targeting()) treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
    hand.Wait(kMomentToLook);
    while (!tool.Repositioning() && tool.Targeting()) hand.Move({0, kCarefulSpeed});
    // The drag also ends when the target is lost; then there is no repositioning to wait for.
    hand.Lift();
    while (tool.Repositioning()) hand.Wait();
}

GESTURE(RemoveTartarToolHandler) {
    Chip(treatment);
}

GESTURE(TreatCavitiesStep1ToolHandler) {
    Chip(treatment);
}

GESTURE(TreatCavitiesStep2ToolHandler) {
    // The handle is kept, so the aim stays on one cavity even if another becomes nearer. The
    // target is the parent's position, not the ailment's own.
    const auto cavity = treatment.NearestAilment();
    while (!tool.IsFree() && !tool.Locked()) hand.Wait(kMomentToLook);
    while (!tool.Locked()) treatment.SteerToward(cavity->GetNode().Parent()->Position(), kCarefulSpeed);
    while (tool.Locked()) hand.Rub({50, 20});
}

GESTURE(TreatCavitiesStep3ToolHandler) {
    // Read once: the aim does not follow later movement of the parent node.
    const Vec3 tooth = treatment.NearestAilment()->GetNode().Parent()->Position();
    while (!tool.CanProgress()) treatment.SteerToward(tooth, kCarefulSpeed);
    hand.Wait(kMomentToLook);
}

}  // namespace App
