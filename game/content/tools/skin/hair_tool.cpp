/*
 * A touch or lift sets `fingerDown_`, and from that flag `OnUpdate` eases the switch, body and
 * tilt towards the working or resting pose each frame and starts or stops the motor sound. A drag
 * looks up a target and, by its band, cuts it, drops to a fixed slow speed or eases the speed. A
 * cut stamps `lastLockTime_`, which `OnUpdate` reads to keep the big light on briefly.
 */
#include "game/content/tools/skin/hair_tool.h"

#include "engine/render/renderer.h"
#include "engine/tween/tween_animation.h"
#include "game/core/audio/sound_component.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr SweepTool::Bands kBands{.cutBelow = 0.43f, .slowBelow = 0.6f};
constexpr float kSlowSpeed = 0.4f;
constexpr float kCutLightTime = 0.25f;
constexpr float kRestHeight = 0.4f;
constexpr float kWorkingTilt = -21;
// Shares of the remaining way that are covered in a frame.
constexpr float kSwitchEasing = 0.3f;
constexpr float kBodyEasing = 0.15f;
constexpr float kIdleBuzz = 0.15f;
constexpr float kBuzzPerUnit = 0.9f;
constexpr Seconds kShakeTime = 1s;
const ShakeSettings kShake{.strength = Vec3(0.004f), .vibrato = 34, .randomness = 60, .fadeOut = true};

}  // namespace

REGISTER_TYPE(HairTool);

void HairTool::Describe(Fields<HairTool>& f) {
    f.Base<SweepTool>();
    f.Required("m_transformToAnimate", &HairTool::transformToAnimate_);
    f.Required("clipperParentTransform", &HairTool::clipperParentTransform_);
    f.Required("soundComponentTrim", &HairTool::soundComponentTrim_);
    f.Required("smallLightRenderer", &HairTool::smallLightRenderer_);
    f.Required("smallLightShutMat", &HairTool::smallLightShutMat_);
    f.Required("smallLightOpenMat", &HairTool::smallLightOpenMat_);
    f.Required("bigLightRenderer", &HairTool::bigLightRenderer_);
    f.Required("bigLightShutMat", &HairTool::bigLightShutMat_);
    f.Required("bigLightOpenMat", &HairTool::bigLightOpenMat_);
    f.Required("switchTransform", &HairTool::switchTransform_);
    // If these two are left out, both ends stay at zero, and the switch settles on its parent's
    // origin in either state.
    f.Optional("switchStartPos", &HairTool::switchStartPos_);
    f.Optional("switchEndPos", &HairTool::switchEndPos_);
    f.Optional("animations", &HairTool::animations_);
}

void HairTool::OnCreate() {
    CreateTutorialHandler();
    // Read before `EasePose` first turns the node, since the resting and working tilts are both
    // measured from this angle.
    defaultRotation_ = transformToAnimate_->EulerAngles();
}

void HairTool::OnStart() {
    SetRunning(false);
    SweepTool::OnStart();
}

void HairTool::OnTouchDown() {
    SweepTool::OnTouchDown();
    SetRunning(true);
}

void HairTool::OnTouchUp() {
    SweepTool::OnTouchUp();
    SetRunning(false);
}

void HairTool::SetRunning(bool isRunning) {
    fingerDown_ = isRunning;
    smallLightRenderer_->SetSharedMaterial(isRunning ? smallLightOpenMat_ : smallLightShutMat_);
    // Pausing, unlike stopping, lets the next touch carry on from the pose where the lift left the
    // animation.
    for (const auto& animation : animations_) isRunning ? animation->Play() : animation->Pause();
}

void HairTool::OnUpdate() {
    SweepTool::OnUpdate();
    EasePose();
    // The time starts at minus infinity, so the light is off until the first cut. A cut at 10 s
    // lights it until 10.25 s.
    const bool isCutting = Time::Now() < lastLockTime_ + kCutLightTime;
    bigLightRenderer_->SetSharedMaterial(isCutting ? bigLightOpenMat_ : bigLightShutMat_);
    fingerDown_ ? PlaySound() : StopSound();
}

void HairTool::EasePose() {
    const auto ease = [](Node& node, Vec3 to, float share) {
        node.SetLocalPosition(Lerp(node.LocalPosition(), to, share));
    };
    ease(*switchTransform_, fingerDown_ ? switchEndPos_ : switchStartPos_, kSwitchEasing);
    ease(*clipperParentTransform_, {0, 0, fingerDown_ ? 0 : -kRestHeight}, kBodyEasing);

    Vec3 angles = transformToAnimate_->EulerAngles();
    // `DeltaAngle` takes the short way round, so it doesn't matter whether an angle reads as -21
    // or 339. From a rest of 0, the first frame of a touch turns it by 0.15 * -21, about -3.2
    // degrees.
    angles.z += kBodyEasing * DeltaAngle(angles.z, defaultRotation_.z + (fingerDown_ ? kWorkingTilt : 0));
    transformToAnimate_->SetEulerAngles(angles);
}

void HairTool::MoveTool(Vec3 positionMovement) {
    SweepTool::MoveTool(positionMovement);
    const float length = glm::length(positionMovement);
    // A slow or resting hand still feels the motor at 0.15, and a movement of 0.5 gives 0.45.
    Haptics::ContinuousChangeableHaptic(0.001f, length <= kIdleBuzz ? kIdleBuzz : kBuzzPerUnit * length);
}

void HairTool::OnDrag() {
    SweepTool::OnDrag();
    if (const Target target = FindTarget(GetNode(), kBands)) {
        if (target.band == Band::Cut) {
            Trim(*target.disease);
        } else {
            OnUnInteracted();
            if (target.band == Band::Slow) {
                currentSpeed_ = kSlowSpeed;
            } else {
                EaseSpeed();
            }
        }
    }
    // Asked after the trim, so that the drag that takes the last hair also ends the sound.
    if (!HasAilmentsLeft()) RemoveSound();
    // The shake moves this node's position while `EasePose` turns its rotation, so the two don't
    // overwrite each other.
    Tween::ShakePosition(transformToAnimate_, kShakeTime, kShake);
}

void HairTool::Trim(DiseaseHandler& hair) {
    eightSlideHandTutorial_.Dismiss();
    OnInteracted();
    hair.Interact(1);
    Haptics::ContinuousChangeableHaptic(0.08f, 0.9f, true);
    EaseSpeed();
    lastLockTime_ = Time::Now();
    soundComponentTrim_->PlayOnce();
}

void HairTool::OnToolDestroy(std::function<void()> callback) {
    // A shake lasts up to a second, so it is ended before the base begins to take the tool down.
    Tween::KillAll(transformToAnimate_);
    SweepTool::OnToolDestroy(std::move(callback));
}

}  // namespace Sanavel
