/*
 * Scripts for squeezing pimples, removing jewellery and cleaning the ear. Apart from the cleaning,
 * they work in two stages: the tool must report that it has started, and only then do strokes
 * placed relative to the screen's centre count as work. The jewellery scripts bring the start
 * about by tapping the ailment.
 */
#include "app/playtest/gesture.h"
#include "engine/host/screen.h"
#include "game/content/tools/outer_ear/jewellery_tools.h"
#include "game/content/tools/outer_ear/tool_squeeze_pimples.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.5s;
constexpr Seconds kGlideAndLook = 1.5s;
constexpr Seconds kBetweenStrokes = 0.2s;
constexpr float kStroke = 220;

/// A share of the screen from its centre, where the hints are shown.
Vec2 FromCenter(Vec2 share) {
    // On 540x960 a share of {0, -0.15} is the point (270, 336), below the centre.
    return Hand::Center() + share * Screen::Size();
}

// Returns at once if the tool has already started, so a repeated call goes straight to its stroke.
void Grip(Treatment& treatment, const JewelleryTool& tool) {
    while (!tool.Started()) {
        treatment.hand.Wait(kMomentToLook);
        treatment.hand.Tap(Treatment::ScreenPoint(treatment.NearestAilment()->GetNode().Position()));
        treatment.hand.Wait(kGlideAndLook);
    }
}

/// One stroke across the screen, to the right for 1 and to the left for -1.
void PullSideways(Treatment& treatment, const JewelleryTool& tool, float side) {
    Grip(treatment, tool);
    // Starts on the side away from the pull, so that the stroke crosses the middle: for 1 on a
    // screen 540 wide, from x = 162 to 382.
    treatment.hand.Press(FromCenter({-0.2f * side, -0.15f}));
    treatment.hand.Drag({kStroke * side, 0});
    treatment.hand.Lift();
    treatment.hand.Wait(kBetweenStrokes);
}

}  // namespace

GESTURE(ToolSqueezePimples) {
    // Leaves the start to the game and returns, to look again on the next call.
    if (!tool.Started()) return hand.Wait(kMomentToLook);
    hand.Press(FromCenter({0, -0.15f}));
    hand.Drag({20, 120});
    hand.Lift();
    hand.Wait(kBetweenStrokes);
}

GESTURE(ToolRemoveEarring) {
    PullSideways(treatment, tool, 1);
}

GESTURE(ToolRemovePiercingStep1) {
    Grip(treatment, tool);
    hand.Press(FromCenter({0, -0.15f}));
    while (tool.Started()) hand.Rub({0, 120});
}

GESTURE(ToolRemovePiercingStep2) {
    PullSideways(treatment, tool, -1);
}

GESTURE(ToolCleanEar) {
    const auto dirt = treatment.NearestAilment();
    while (!Treatment::IsCured(dirt)) {
        // Aims again before each rub, at half the default speed, to make up for any drift.
        treatment.SteerTo(dirt->GetNode().Position(), 25);
        hand.Rub({20, 12}, 150);
    }
}

}  // namespace App
