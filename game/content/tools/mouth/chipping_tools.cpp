/*
 * Gives the scraper and the drill their motion, sound and haptics. Both read progressChanged_
 * after the base class has updated, and neither adds progress here. The scraper compares that flag
 * with the state of its shake tween to find the moments of change, while the drill changes its
 * speed in ProgressChangeUpdated and its pitch in every update.
 */
#include "game/content/tools/mouth/chipping_tools.h"

#include "engine/tween/tween_animation.h"
#include "game/core/audio/sound_component.h"
#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr float kTiltEasing = 0.1f;

constexpr float kBitingSpeedShare = 0.3f;
constexpr float kIdlePitch = 0.7f;
constexpr float kBitingPitch = 0.9f;
constexpr float kPitchAfterBite = 0.75f;
constexpr float kPitchEasing = 0.2f;

}  // namespace

REGISTER_TYPE(RemoveTartarToolHandler);
REGISTER_TYPE(TreatCavitiesStep1ToolHandler);

void RemoveTartarToolHandler::Describe(Fields<RemoveTartarToolHandler>& f) {
    f.Base<MouthTool>();
    f.Required("soundComponent", &RemoveTartarToolHandler::soundComponent_);
    f.Required("shakeTween", &RemoveTartarToolHandler::shakeTween_);
    f.Optional("localTurnAngle", &RemoveTartarToolHandler::localTurnAngle_);
}

void RemoveTartarToolHandler::Begin() {
    MouthTool::Begin();
    // The rest pose must be read before the first update tilts the node, since each target angle
    // is built from it.
    startTurnAngle_ = shakeTween_->GetNode().LocalEulerAngles();
}

void RemoveTartarToolHandler::OnUpdate() {
    MouthTool::OnUpdate();
    Vec3 angles = startTurnAngle_;
    if (progressChanged_) {
        angles += localTurnAngle_;
        PlayHaptic();
    }
    Node& shaken = shakeTween_->GetNode();
    // Covers a tenth of the remaining angle per update: a tilt of 20 degrees goes 2, 3.8, 5.42 and
    // so on. The same line brings the node back once the target is the rest pose again.
    shaken.SetLocalEulerAngles(Lerp(shaken.LocalEulerAngles(), angles, kTiltEasing));

    // The tween's own state serves as memory of the last update, so tween and sound are started or
    // stopped once per change.
    if (progressChanged_ && !shakeTween_->IsPlaying()) {
        shakeTween_->Play();
        soundComponent_->Play();
    } else if (!progressChanged_ && shakeTween_->IsPlaying()) {
        shakeTween_->Pause();
        soundComponent_->Stop();
    }
    if (InputManager::ScreenTouchingRegardless()) eightSlideHandTutorial_.Dismiss();
}

void RemoveTartarToolHandler::OnDisable() {
    MouthTool::OnDisable();
    if (soundComponent_) soundComponent_->Stop();
}

void TreatCavitiesStep1ToolHandler::Begin() {
    MouthTool::Begin();
    if (soundComponent_) soundComponent_->Play();
}

void TreatCavitiesStep1ToolHandler::OnUpdate() {
    MouthTool::OnUpdate();
    if (isFingerDown_) eightSlideHandTutorial_.Dismiss();
    if (!soundComponent_) return;
    if (progressChanged_) PlayHaptic();
    soundComponent_->LerpPitch(progressChanged_ ? kBitingPitch : kIdlePitch, kPitchEasing);
}

void TreatCavitiesStep1ToolHandler::ProgressChangeUpdated(bool changedToTrue) {
    if (changedToTrue) {
        // Calls must alternate, beginning with true. A second true in a row would save the slowed
        // speed, and a speed of 1 would go to 0.3 and then 0.09.
        speedSave_ = movementSpeed_;
        movementSpeed_ *= kBitingSpeedShare;
        return;
    }
    movementSpeed_ = speedSave_;
    // Drops the pitch at once from the biting level; OnUpdate then eases it from 0.75 down to the
    // idle 0.7.
    if (soundComponent_) soundComponent_->SetPitch(kPitchAfterBite);
}

}  // namespace Sanavel
