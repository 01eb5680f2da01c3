/*
 * Grips a brick that comes within reach, and pulls it out as the finger drags down. OnDrag either
 * looks for a brick to grip or, once one is locked, hands the downward pixels to Pull. Pull turns
 * them into progress in lerp_, from which the stiffness, speed, tweezers, hint and haptics follow.
 * At a progress of 1, PopBrick lets go.
 */
#include "game/content/tools/foot/brick_tool.h"

#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr float kLockReach = 0.6f;
constexpr float kMostPixelsPerFrame = 5;
constexpr float kStiffening = 0.5f;
constexpr float kPullLength = 0.1f;
constexpr float kProgressWithoutHint = 0.2f;
// Below the centre, as shares of the screen's height.
constexpr float kHintStart = 0.1f;
constexpr float kHintEnd = 0.25f;
constexpr Seconds kPunchTime = 0.35s;

// The lower bound belongs to the stronger preset: 0.3 already gives a light impact, and 0.6 a
// medium one.
HapticPreset PresetFor(float progress) {
    if (progress < 0.3f) return HapticPreset::Selection;
    return progress < 0.6f ? HapticPreset::LightImpact : HapticPreset::MediumImpact;
}

}  // namespace

REGISTER_TYPE(BrickTool);

void BrickTool::Describe(Fields<BrickTool>& f) {
    f.Base<LockAndPullTool>();
    f.Required("tweezers", &BrickTool::tweezers_);
    f.Optional("amplitude", &BrickTool::amplitude_);
    f.Optional("frequency", &BrickTool::frequency_);
    f.Optional("sensivity", &BrickTool::sensivity_);
    f.Check(f.Self().sensivity_ > 0, "sensivity", "must be above 0");
}

void BrickTool::OnCreate() {
    tweezersBaseLocalPos_ = tweezers_->LocalPosition();
    // Pull overwrites the working value, so the authored one is kept as the base to stiffen from.
    defaultSensivity_ = sensivity_;
}

void BrickTool::MoveTool(Vec3 positionMovement) {
    Node& base = MovementBase();
    if (lockedDisease_) {
        // Once locked, only the downward part counts: a move of y = -3 gives 3, and an upward one
        // gives 0.
        const float down = std::max(-positionMovement.y, 0.f);
        base.SetPosition(base.Position() + base.TransformDirection(base.Right() * down * currentSpeed_));
        return;
    }
    RepositionZ();
    const Vec3 from = base.Position();
    Vec3 position = from + base.TransformDirection(positionMovement * currentSpeed_);
    // The screen's vertical is world y and its horizontal is world z, so the horizontal limits in
    // xClamp_ apply to z.
    position.y = slack_.Move(1, from.y, position.y - from.y, yClamp_);
    position.z = slack_.Move(0, from.z, position.z - from.z, xClamp_);
    base.SetPosition(position);
    tweezers_->SetPosition(GetNode().Position() + tweezersBaseLocalPos_);
}

void BrickTool::OnDrag() {
    LockAndPullTool::OnDrag();
    if (!lockedDisease_) {
        // The drag that grips the brick does not pull it as well; pulling starts with the next
        // one.
        if (DiseaseHandler* brick = FindLockable(DistanceCalculationPoint(), kLockReach)) Grip(*brick);
    } else if (const float rise = InputManager::DragDelta().y; rise < 0) {
        Pull(-rise);
    }
}

void BrickTool::Grip(DiseaseHandler& brick) {
    lerp_ = 0;
    LockOnto(brick);
    // The exchange lets the hint show for the first grip alone.
    if (!std::exchange(shownTutorialBefore_, true)) CreateSlideTutorialHandler();
    const Vec3 place = brick.GetNode().Position();
    MovementBase().SetPosition(place);
    tweezers_->SetPosition(place + tweezersBaseLocalPos_);
    OnTouchUp();
}

void BrickTool::Pull(float pixels) {
    // The cap keeps one quick swipe from tearing the brick out. At the default of 70, a drag of 30
    // pixels counts as 5 and adds about 0.071.
    lerp_ += std::min(pixels, kMostPixelsPerFrame) / sensivity_;
    // This must follow the progress above. After that first step, 70 becomes 70 + 70 * 0.5 *
    // 0.071, about 72.5, so the next pixels count for less.
    sensivity_ = defaultSensivity_ + sensivity_ * kStiffening * lerp_;
    currentSpeed_ = Lerp(slowSpeedMin_, slowSpeedMax_, lerp_);

    DiseaseHandler& brick = *lockedDisease_;
    // Worked out from the brick each time and not from the last position, so errors do not add up.
    // At half progress the tweezers sit 0.05 behind their grip.
    tweezers_->SetPosition(brick.GetNode().Position() + tweezersBaseLocalPos_ -
                           tweezers_->Forward() * kPullLength * lerp_);
    if (lerp_ > kProgressWithoutHint) slideHandTutorial_.Dismiss();
    OnInteracted();
    brick.SetProgress(lerp_);
    brick.SetTweezersPos(tweezers_->Position());
    Haptics::ContinuousHaptic(0.1f, PresetFor(lerp_));
    // This comes last because popping releases the lock, and the steps above still need the brick.
    if (lerp_ >= 1) PopBrick();
}

void BrickTool::PopBrick() {
    PunchCamera(kPunchTime, amplitude_, frequency_);
    ReleaseLock();
    PopHapticAfterDelay(0.05f);
    PlaySound();
}

void BrickTool::CreateSlideTutorialHandler() {
    slideHandTutorial_.ShowSlideAcrossScreen(*tutorialService_, {0, -kHintStart}, {0, -kHintEnd});
}

}  // namespace Sanavel
