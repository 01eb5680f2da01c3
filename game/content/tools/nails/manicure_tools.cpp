/*
 * Treats nails by distance: once a nail is locked, how far the movement base gets from it becomes
 * the progress, while the tool's head is placed near the nail separately. `MoveTool` passes the
 * locked base through the derived tool's `Guide`, which keeps it on its path, and the derived
 * `OnDrag` either looks for a nail or works on the locked one. Just short of full progress,
 * `FinishNail` cures the nail and unlocks it, so that a later drag can search again.
 */
#include "game/content/tools/nails/manicure_tools.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/camera/camera_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr float kProgressPerUnit = 2;
constexpr float kPopAbove = 0.99f;

constexpr float kTongsReach = 0.25f;
constexpr float kHighestLift = 1;
constexpr float kTilt = 15;
constexpr Seconds kTiltTime = 0.4s;

constexpr float kScissorsReach = 0.2f;
constexpr float kHalfCutLength = 0.1f;
constexpr Seconds kPunchTime = 0.1s;
/// Of the screen's width: the stroke that the cutter's hint shows, longer than any cut needs.
constexpr float kCutHintStroke = 0.4f;

// Full progress is half a unit away: a distance of 0.2 gives 0.4, while 0.5 and 3 both give 1.
float ProgressAt(float distance) {
    return std::min(kProgressPerUnit * distance, 1.f);
}

}  // namespace

REGISTER_TYPE(ManicureReleaseTool);
REGISTER_TYPE(ManicureCutTool);

void ManicureTool::Describe(Fields<ManicureTool>& f) {
    f.Base<LockAndPullTool>();
    f.Required("tweezers", &ManicureTool::tweezers_);
    f.Required("farPos", &ManicureTool::farPos_);
}

void ManicureTool::MoveTool(Vec3 positionMovement) {
    Node& base = MovementBase();
    const Vec3 axes = lockedDisease_ ? LockedAxes() : Vec3(1);
    // The mask applies in the base's own space, before the turn into the world's; `Guide` then
    // works on world coordinates.
    const Vec3 position = base.Position() + base.TransformDirection(positionMovement * axes * currentSpeed_);
    if (lockedDisease_) {
        // The head is below the base, and must not leave the nail with it.
        const Vec3 head = tweezers_->Position();
        base.SetPosition(Guide(position, lockedDisease_->GetNode().Position()));
        tweezers_->SetPosition(head);
        return;
    }
    const Vec3 from = base.Position();
    base.SetPosition({slack_.Move(Vec2(from), Vec2(position - from), xClamp_, yClamp_), position.z});
    // With no nail locked the head goes back to its rest, wherever the last nail left it.
    tweezers_->SetPosition(farPos_->Position());
    RepositionZ();
}

float ManicureTool::DistanceToNail() const {
    return glm::distance(MovementBase().Position(), lockedDisease_->GetNode().Position());
}

void ManicureTool::FinishNail() {
    // The pop comes a little short of full, so the remainder is filled in here, while the nail is
    // still locked.
    lockedDisease_->SetProgress(1);
    ReleaseLock();
    slideHandTutorial_.Dismiss();
}

void ManicureReleaseTool::Describe(Fields<ManicureReleaseTool>& f) {
    f.Base<ManicureTool>();
    f.Required("closePos", &ManicureReleaseTool::closePos_);
    f.Required("toolToRotate", &ManicureReleaseTool::toolToRotate_);
}

void ManicureReleaseTool::OnTouchDown() {
    ManicureTool::OnTouchDown();
    RotateIn();
}

void ManicureReleaseTool::OnTouchUp() {
    ManicureTool::OnTouchUp();
    RotateOut();
}

void ManicureReleaseTool::RotateIn() {
    Tilt(-kTilt);
}

void ManicureReleaseTool::RotateOut() {
    Tilt(kTilt);
}

// `degrees` is the x angle to reach, not a turn to add, so repeated touches do not build up.
// Running tweens are killed first: after a quick touch and lift, two would pull the node opposite
// ways.
void ManicureReleaseTool::Tilt(float degrees) {
    Tween::KillAll(toolToRotate_);
    const Vec3 angles = toolToRotate_->EulerAngles();
    Tween::Rotate(toolToRotate_, {degrees, angles.y, angles.z}, kTiltTime);
}

// Pins the base to the vertical through the nail, so that sideways drags add no distance. With the
// nail at height 2, a height of 1.7 becomes 2 and one of 3.4 becomes 3.
Vec3 ManicureReleaseTool::Guide(Vec3 position, Vec3 nail) const {
    return {nail.x, Clamp(position.y, nail.y, nail.y + kHighestLift), nail.z};
}

void ManicureReleaseTool::OnDrag() {
    ManicureTool::OnDrag();
    if (lockedDisease_) {
        Lift();
    } else if (DiseaseHandler* nail = FindLockable(MovementBase(), kTongsReach)) {
        LockSubObject(*nail);
        CreateTutorialHand();
    }
}

void ManicureReleaseTool::LockSubObject(DiseaseHandler& nail) {
    LockOnto(nail);
    PlaySound();
}

void ManicureReleaseTool::Lift() {
    const float progress = ProgressAt(DistanceToNail());
    // The speed goes from `slowSpeedMin_` to `slowSpeedMax_` as the nail lifts; the cutter uses
    // the same two the other way round.
    currentSpeed_ = Lerp(slowSpeedMin_, slowSpeedMax_, progress);
    // Both local positions serve as offsets from the nail. Lowering the base lowers the progress
    // too, unlike in the cutter.
    tweezers_->SetPosition(lockedDisease_->GetNode().Position() +
                           Lerp(farPos_->LocalPosition(), closePos_->LocalPosition(), progress));
    OnInteracted();
    lockedDisease_->SetProgress(progress);
    Haptics::ContinuousChangeableHaptic(0.01f, progress);
    // Comes last, because the pop lets go of the nail that the steps above use.
    if (progress > kPopAbove) PopNail();
}

void ManicureReleaseTool::PopNail() {
    PopHapticAfterDelay(0.03f, 0.01f);
    FinishNail();
}

void ManicureReleaseTool::CreateTutorialHand() {
    slideHandTutorial_.ShowSlideAcrossScreen(*tutorialService_, {0, -0.1f}, {0, 0.1f});
}

void ManicureCutTool::Describe(Fields<ManicureCutTool>& f) {
    f.Base<ManicureTool>();
    f.Required("scissorsL", &ManicureCutTool::scissorsL_);
    f.Required("scissorsR", &ManicureCutTool::scissorsR_);
    f.Optional("amplitude", &ManicureCutTool::amplitude_);
    f.Optional("frequency", &ManicureCutTool::frequency_);
}

void ManicureCutTool::OnStart() {
    blades_ = ScissorBlades(*scissorsL_, *scissorsR_);
    ManicureTool::OnStart();
}

Vec3 ManicureCutTool::Guide(Vec3 position, Vec3 nail) const {
    return {std::min(position.x, nail.x), position.y, position.z};
}

void ManicureCutTool::OnDrag() {
    // A drag would fight a running tween for the base's position, so it is ignored until the tween
    // ends.
    if (Tween::IsTweening(MovementBase())) return;
    ManicureTool::OnDrag();
    if (lockedDisease_) return Cut();
    // This drag only takes the lock; cutting begins with the next one.
    lockedDisease_ = FindLockable(DistanceCalculationPoint(), MovementBase(), kScissorsReach);
    if (lockedDisease_) CreateTutorialHand();
}

void ManicureCutTool::Cut() {
    const float distance = DistanceToNail();
    const float progress = ProgressAt(distance);
    // Only a new furthest point cuts. After 0.2 units `lerp_` is 0.4, so coming back to 0.1 units,
    // a progress of 0.2, leaves the head, the blades and the nail as they are.
    if (lerp_ < progress) {
        lerp_ = progress;
        currentSpeed_ = Lerp(slowSpeedMax_, slowSpeedMin_, progress);
        // The head crosses the nail, from 0.1 on one side to 0.1 on the other, and is level with
        // it at half progress.
        tweezers_->SetPosition(lockedDisease_->GetNode().Position() +
                               kRight * Lerp(kHalfCutLength, -kHalfCutLength, progress));
        ScissorsAnim();
        OnInteracted();
        lockedDisease_->SetProgress(progress);
    }
    Haptics::ContinuousChangeableHaptic(0.1f, distance);
    if (progress > kPopAbove) PopNail();
}

void ManicureCutTool::ScissorsAnim() {
    if (blades_.Snip()) PlaySound();
}

void ManicureCutTool::PopNail() {
    PunchCamera(kPunchTime, amplitude_, frequency_);
    // The next nail must start from zero: with a value near 1 kept, its cut would show nothing
    // until the very end.
    lerp_ = 0;
    PopHapticAfterDelay(0.05f);
    FinishNail();
}

void ManicureCutTool::CreateTutorialHand() {
    // The locked blades go only leftward, from the nail: that is where the stroke is shown, not across the screen's
    // middle, where a hand would seem to ask for a drag between the fingers.
    const Camera* camera = cameraService_->GetMainCamera();
    // Without a main camera only the hint is left out; the nail stays locked and can be cut.
    if (!camera) return;
    const Vec2 nail = Canvas::FromScreen(camera->WorldToScreenPoint(lockedDisease_->GetNode().Position()));
    const Vec2 stroke{kCutHintStroke * Canvas::ScreenArea().Size().x, 0};
    slideHandTutorial_.ShowSlide(*tutorialService_, nail, nail - stroke);
}

}  // namespace Sanavel
