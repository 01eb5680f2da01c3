/*
 * Scripts for nail tools and the bunion corrector. Nails are pulled by steering until the tool
 * locks on and then dragging one way until the lock is gone, all in one touch. The corrector takes
 * a separate swipe for each of its steps, sized to the screen and centred on it.
 */
#include "app/playtest/gesture.h"
#include "engine/host/screen.h"
#include "game/content/tools/foot/bunion_corrector_tool.h"
#include "game/content/tools/nails/devil_nail_tool.h"
#include "game/content/tools/nails/manicure_tools.h"
#include "game/content/tools/nails/nail_extension_cut_tool.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.35s;
constexpr float kPullSpeed = 240;
constexpr float kSwipeSpeed = 550;
constexpr float kSwipeLength = 320;
constexpr float kWidestSwipe = 0.9f * Screen::kDefaultWidth;

/// Takes hold of the nearest nail, drags that way until it gives, and lifts the finger.
void PullNail(Treatment& treatment, const ToolHandlerBase& tool, Vec2 direction) {
    Hand& hand = treatment.hand;
    // The nearest nail is looked up anew each frame, so the target may change until the tool
    // locks.
    while (!tool.LockedDisease()) {
        treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
    }
    hand.Wait(kMomentToLook);
    while (tool.LockedDisease()) hand.Move(direction * kPullSpeed);
    // The finger stays down through this pause and lifts only after it.
    hand.Wait(kMomentToLook);
    hand.Lift();
    hand.Wait(kMomentToLook);
}

/// The bunion corrector counts a drag against the screen's height, so a taller screen wants a longer stroke.
float SwipeLength() {
    // On 540x960 this gives 320. On 1080x2400 it gives 320 * 2.5 / 2 = 400, and on 1080x3000 it
    // gives 500, which is cut to 486 so that a sideways swipe still fits the width.
    const float tuned = kSwipeLength * static_cast<float>(Screen::Height()) / Screen::kDefaultHeight / Hand::Scale();
    return std::min(tuned, kWidestSwipe);
}

void Swipe(Hand& hand, Vec2 direction) {
    const Vec2 way = direction * SwipeLength();
    // `Press` takes screen pixels and `Drag` the hand's, hence the scale here alone. On 540x960 a
    // swipe to the right runs from x = 110 to 430.
    hand.Press(Hand::Center() - way * Hand::Scale() / 2.f);
    hand.Drag(way, kSwipeSpeed);
    hand.Lift();
    hand.Wait(kMomentToLook);
}

}  // namespace

GESTURE(DevilNailTool) {
    PullNail(treatment, tool, {0, 1});
}

GESTURE(ManicureReleaseTool) {
    PullNail(treatment, tool, {0, 1});
}

GESTURE(ManicureCutTool) {
    PullNail(treatment, tool, {-1, 0});
}

GESTURE(NailExtensionCutTool) {
    // Ends on the cure rather than on a lock, so steering goes on until this one nail is done.
    const auto nail = treatment.NearestAilment();
    while (!Treatment::IsCured(nail)) treatment.SteerToward(nail->GetNode().Position());
    hand.Wait(kMomentToLook);
}

GESTURE(BunionCorrectorTool) {
    // One swipe for each call; the next call reads the step again.
    switch (tool.CurrentStep()) {
        case BunionSteps::Placement:
            return Swipe(hand, {1, 0});
        case BunionSteps::Bandages:
            return Swipe(hand, {-1, 0});
        case BunionSteps::Locking:
            return Swipe(hand, {0, 1});
    }
}

}  // namespace App
