/*
 * Scripts for skin tools that lock on to an ailment and drag it, and one that rubs. The dragging
 * scripts share an approach that leaves the finger down, so the pull that follows belongs to the
 * same touch, and they lift only once the lock is gone.
 */
#include "app/playtest/gesture.h"
#include "game/content/tools/skin/blackhead_tool.h"
#include "game/content/tools/skin/pimple_tool.h"
#include "game/content/tools/skin/worm_tool.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.5s;
constexpr float kCarefulSpeed = 150;

void Approach(Treatment& treatment, const ToolHandlerBase& tool) {
    while (!tool.LockedDisease()) {
        const Vec3 ailment = treatment.NearestAilment()->GetNode().Position();
        treatment.SteerToward(ailment);
    }
}

}  // namespace

GESTURE(PimpleTool) {
    Approach(treatment, tool);
    // The direction below is asked for again each frame, so the drag follows any change in it.
    hand.Wait(kMomentToLook);
    while (tool.LockedDisease()) hand.Move(tool.SqueezeDirection() * kCarefulSpeed);
    hand.Lift();
    hand.Wait(kMomentToLook);
}

GESTURE(BlackheadTool) {
    Approach(treatment, tool);
    while (tool.LockedDisease()) hand.Move({0, kCarefulSpeed});
    hand.Lift();
    hand.Wait(kMomentToLook);
}

GESTURE(WormTool) {
    Approach(treatment, tool);
    // Until the worm comes out. Over a hole that a pull has come so far on before, until the pull passes that mark.
    while (tool.LockedDisease()) hand.Move({0, kCarefulSpeed});
    // Aside and back with the finger still down, which takes about half a second.
    if (tool.IsCarrying()) hand.Rub({70, 0});
    hand.Lift();
    hand.Wait(kMomentToLook);
}

GESTURE(BlisterTool) {
    const auto blister = treatment.NearestAilment();
    // A wide tolerance: the rubbing may begin up to 60 pixels away, and the steering after each
    // rub closes the gap.
    treatment.SteerTo(blister->GetNode().Position(), 60);
    while (!Treatment::IsCured(blister)) {
        hand.Rub({30, 20});
        // The blister may have gone during the rub, so the handle is tested before use.
        if (blister) treatment.SteerToward(blister->GetNode().Position());
    }
}

}  // namespace App
