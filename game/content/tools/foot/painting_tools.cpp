/*
 * These tools rub an ailment away with a brush that works only while a finger is down. Touching
 * down makes the brush opaque and picks the closest ailment, each drag sets the particles and has
 * that ailment measure itself, and lifting the finger undoes the brush and the particles.
 * PaintingTool holds this flow; the derived tools call it first and then add their own tilt, sway,
 * sound or pressure. ShouldEmit decides whether particles come, and EmissionRate how many.
 */
#include "game/content/tools/foot/painting_tools.h"

#include "engine/paint/paint_sphere.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr float kEmissionAfterProgress = 0.25f;  ///< Seconds.

constexpr float kFileEmission = 150;
constexpr float kFileTilt = 25;
constexpr Seconds kFileTiltTime = 0.4s;
constexpr float kLeastDownstroke = 0.003f;  ///< Pixels in a frame.

constexpr float kApproachSpeed = 18;
constexpr float kSway = 35;

constexpr float kBalmEmission = 300;
constexpr float kBalmSway = 30;
constexpr float kRubbingPitch = 1.25f;
constexpr float kPitchEasing = 0.2f;

constexpr float kDripEmission = 25;
constexpr float kProbeRadius = 0.2f;
constexpr float kProbeLength = 100;

bool IsFingerMoving() {
    return InputManager::DragDelta() != Vec2(0);
}

// `range` holds its low end in x and its high end in y: 2 in a range from 0 to 8 gives 0.25.
float ShareOf(Vec2 range, float value) {
    return InverseLerp(range.x, range.y, value);
}

}  // namespace

REGISTER_TYPE(CallusTool);
REGISTER_TYPE(CallusCrackTool);
REGISTER_TYPE(IceTool);

void PaintingTool::Describe(Fields<PaintingTool>& f) {
    f.Base<SweepTool>();
    f.Required("paintSphere", &PaintingTool::paintSphere_);
    f.Optional("particle", &PaintingTool::particle_);
    f.Optional("footLayerMask", &PaintingTool::footLayerMask_);
    f.Optional("swayAxis", &PaintingTool::swayAxis_);
    f.Optional("hintDrop", &PaintingTool::hintDrop_);
}

void PaintingTool::OnCreate() {
    // The brush must not erase before a finger goes down, so it starts out fully transparent.
    paintSphere_->SetOpacity(0);
    // The ray has to sit on the same node as the sphere.
    paintRay_ = &paintSphere_->GetNode().Require<PaintRay>();
    SetEmission(false);
}

void PaintingTool::OnStart() {
    SweepTool::OnStart();
    CreateTutorialHandler(hintDrop_);
}

void PaintingTool::OnDisable() {
    SetEmission(false);
    SweepTool::OnDisable();
}

void PaintingTool::OnTouchDown() {
    SweepTool::OnTouchDown();
    isTouchingDown_ = true;
    paintSphere_->SetOpacity(1);
    // Chosen once per touch and kept for the whole rub, even if another ailment comes closer. It
    // may be null, and then the drag only handles the particles.
    lockedDisease_ = diseaseService_->GetClosestDisease(diseaseData_, DistanceCalculationPoint().Position());
}

void PaintingTool::MoveTool(Vec3 positionMovement) {
    // The figure eight goes when the player's own press takes the tool, not for a finger still rubbing from the step
    // before.
    SweepTool::MoveTool(positionMovement);
    Haptics::ContinuousHaptic(0.1f, HapticPreset::LightImpact);
}

void PaintingTool::OnDrag() {
    SweepTool::OnDrag();
    // A finger that was already down before this tool got its own touch may still drag it, but it
    // neither emits nor measures.
    if (!isTouchingDown_) return;
    // This comes before the new measurement, so the default ShouldEmit judges by the progress that
    // the previous drag left.
    SetEmission(ShouldEmit());
    if (!lockedDisease_) return;
    OnInteracted();
    // The 0 is not a reset: a painted ailment takes the call as a request to measure how much of
    // it is gone.
    lockedDisease_->SetProgress(0);
}

// Stores the new progress and notes the time whenever it differs from the last one. A change seen
// at 10 s keeps the particles going until 10.25 s, which bridges frames in which nothing was
// erased. The start time of minus infinity keeps them off until a first change.
bool PaintingTool::ShouldEmit() {
    if (!lockedDisease_) return IsFingerMoving();
    const float progress = lockedDisease_->CurrentProgress();
    if (std::exchange(lastProgress_, progress) != progress) lastProgressChangeTime_ = Time::Now();
    return Time::Now() - lastProgressChangeTime_ < kEmissionAfterProgress;
}

void PaintingTool::OnTouchUp() {
    SweepTool::OnTouchUp();
    isTouchingDown_ = false;
    paintSphere_->SetOpacity(0);
    SetEmission(false);
    OnUnInteracted();
}

void PaintingTool::SetEmission(bool emit) {
    // The rate is asked for only when emitting, which spares IceTool its physics probes the rest
    // of the time.
    const float rate = emit ? EmissionRate() : 0;
    for (const auto& particles : particle_) {
        if (particles) particles->SetEmissionRate(rate);
    }
}

void CallusTool::Describe(Fields<CallusTool>& f) {
    f.Base<PaintingTool>();
    f.Required("toolObject", &CallusTool::toolObject_);
}

void CallusTool::OnCreate() {
    PaintingTool::OnCreate();
    defaultRotation_ = toolObject_->LocalEulerAngles();
}

void CallusTool::OnTouchDown() {
    PaintingTool::OnTouchDown();
    // Both tilts aim at angles counted from the stored default, so quick taps cannot make the tilt
    // pile up.
    Tween::LocalRotate(toolObject_, defaultRotation_ + Vec3(kFileTilt, 0, 0), kFileTiltTime);
}

void CallusTool::OnDrag() {
    PaintingTool::OnDrag();
    const float rise = InputManager::DragDelta().y;
    // Has to follow the base drag, which may just have turned the particles on. A drag of -2
    // pixels files; 0 or -0.001 counts as up, so a resting finger erases nothing.
    Move(rise > -kLeastDownstroke);
    rise < 0 ? PlaySound() : StopSound();
}

void CallusTool::Move(bool isUp) {
    paintSphere_->SetOpacity(isUp ? 0 : 1);
    if (isUp) SetEmission(false);
}

void CallusTool::OnTouchUp() {
    PaintingTool::OnTouchUp();
    Tween::LocalRotate(toolObject_, defaultRotation_, kFileTiltTime);
    StopSound();
}

float CallusTool::EmissionRate() const {
    return kFileEmission;
}

void SwayingTool::Describe(Fields<SwayingTool>& f) {
    f.Base<PaintingTool>();
    f.Required("ice", &SwayingTool::ice_);
    f.Required("iceClosePos", &SwayingTool::iceClosePos_);
    f.Required("iceFarPos", &SwayingTool::iceFarPos_);
}

void SwayingTool::OnTouchDown() {
    PaintingTool::OnTouchDown();
    HandleIcePos(true);
}

void SwayingTool::OnTouchUp() {
    PaintingTool::OnTouchUp();
    HandleIcePos(false);
}

void SwayingTool::MoveTool(Vec3 positionMovement) {
    PaintingTool::MoveTool(positionMovement);
    SetSway();
}

void SwayingTool::HandleIcePos(bool isClose) {
    // A retreat may begin while the approach still runs, and two moves would pull the model to
    // different places.
    Tween::KillAll(ice_);
    const Vec3 place = (isClose ? iceClosePos_ : iceFarPos_)->LocalPosition();
    // The move is set by speed and not by time: 9 units take half a second, and turning back
    // midway takes only as long as the way already covered.
    Tween::LocalMove(ice_, place, 0s).Speed(kApproachSpeed).Ease(Ease::InOutSine);
}

void SwayingTool::SetSway() {
    // The middle of the clamp range holds the model upright, and a quarter of the way up gives
    // -17.5 degrees.
    const float angle = swayAxis_ == ToolSwayAxis::Vertical
                            ? Lerp(-kSway, kSway, ShareOf(yClamp_, MovementBase().LocalPosition().y))
                            : HorizontalSway();
    ice_->SetLocalEulerAngles({0, 0, angle});
}

void CallusCrackTool::OnStart() {
    SwayingTool::OnStart();
    // Started once and left running through every touch; OnDisable removes it.
    PlaySound();
}

void CallusCrackTool::OnUpdate() {
    SwayingTool::OnUpdate();
    // Called every frame, so the pitch also glides back to 1 after the finger has lifted.
    EasePitch(isTouchingDown_ ? kRubbingPitch : 1, kPitchEasing);
}

void CallusCrackTool::OnDisable() {
    SwayingTool::OnDisable();
    RemoveSound();
}

void CallusCrackTool::OnTouchDown() {
    SwayingTool::OnTouchDown();
    // The ray's pressure goes on and off together with the brush opacity that the base class sets.
    paintRay_->SetPressure(1);
}

void CallusCrackTool::OnTouchUp() {
    SwayingTool::OnTouchUp();
    paintRay_->SetPressure(0);
}

float CallusCrackTool::EmissionRate() const {
    return kBalmEmission;
}

float CallusCrackTool::HorizontalSway() const {
    // Uses the world z, where IceTool uses the local x. The sway runs against the position: 30
    // degrees at the low end, -30 at the high end.
    return Lerp(kBalmSway, -kBalmSway, ShareOf(xClamp_, MovementBase().Position().z));
}

void IceTool::OnDrag() {
    SwayingTool::OnDrag();
    if (isTouchingDown_) PlaySound();
}

void IceTool::OnTouchUp() {
    SwayingTool::OnTouchUp();
    StopSound();
}

bool IceTool::ShouldEmit() {
    // Replaces the rule about progress: water drips whenever the finger moves, whether or not any
    // ice melts.
    return IsFingerMoving();
}

float IceTool::EmissionRate() const {
    const Vec3 start = paintRay_->PointA().Position();
    const Vec3 direction = Normalized(paintRay_->PointB().Position() - start);
    // Starts one unit behind point A, so that a surface right at that point still lies ahead of
    // the probe. The two points must be apart, or there is no direction.
    const Ray probe{start - direction, direction};
    // The sphere has to be tried against hundreds of triangles, and hits wherever its centre line does.
    const bool isOverFoot = Physics::Raycast(probe, kProbeLength, footLayerMask_) ||
                            Physics::SphereCast(probe, kProbeRadius, kProbeLength, footLayerMask_);
    return isOverFoot ? kDripEmission : 0;
}

float IceTool::HorizontalSway() const {
    return Lerp(kSway, -kSway, ShareOf(xClamp_, MovementBase().LocalPosition().x));
}

}  // namespace Sanavel
