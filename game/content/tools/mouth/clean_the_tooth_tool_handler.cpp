/*
 * Runs the brush through a cycle of snapping to a tooth, pulling it, carrying it off and
 * returning. OnTargetDisease starts the cycle, upward drags in OnDrag feed Pull, and full progress
 * leads to CarryOff, whose move ends in DropAndReturn. Two flags guard the cycle: targeting_ holds
 * from the snap until the return is complete, and repositioning_ holds during each automatic move,
 * when drags are ignored. The foam fades alongside in a coroutine of its own.
 */
#include "game/content/tools/mouth/clean_the_tooth_tool_handler.h"

#include "engine/async/waits.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/content/diseases/mouth/clean_the_tooth_disease_handler.h"
#include "game/content/organs/mouth_organ_handler.h"
#include "game/core/audio/sound_component.h"
#include "game/core/input/input_manager.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr Seconds kSnapTime = 0.35s;
constexpr Seconds kCarryTime = 0.75s;
constexpr float kPitchEasing = 0.1f;
constexpr int kFoamShape = 0;
constexpr float kFullFoam = 95;
constexpr float kFoamPerSecond = 750;

}  // namespace

REGISTER_TYPE(CleanTheToothToolHandler);

void CleanTheToothToolHandler::Describe(Fields<CleanTheToothToolHandler>& f) {
    using Self = CleanTheToothToolHandler;
    f.Base<MouthTool>();
    f.Required("toolRenderer", &Self::toolRenderer_);
    f.Required("progressMul", &Self::progressMul_);
    f.Required("soundComponent0", &Self::soundComponent0_);
    f.Required("soundComponent1", &Self::soundComponent1_);
    f.Optional("pitchRange", &Self::pitchRange_);
}

void CleanTheToothToolHandler::OnDisable() {
    MouthTool::OnDisable();
    rendererTokenSource_.request_stop();
    slideHandTutorial_.Dismiss();
}

void CleanTheToothToolHandler::OnDrag() {
    if (!targeting_) {
        MouthTool::OnDrag();
        eightSlideHandTutorial_.Dismiss();
        return;
    }
    // Null for an ailment of another kind, and drags then do nothing.
    auto* tooth = dynamic_cast<CleanTheToothDiseaseHandler*>(TargetedDisease());
    if (repositioning_ || !tooth) return;

    if (const float rise = InputManager::DragDelta().y; rise > 0) {
        Pull(*tooth, rise);
    } else {
        soundComponent0_->Stop();
    }
}

void CleanTheToothToolHandler::OnTouchUp() {
    soundComponent0_->Stop();
}

void CleanTheToothToolHandler::OnTargetDisease() {
    // Saved before the snap moves the brush, because DropAndReturn brings it back to this place.
    snapStartPosition_ = GetNode().Position();
    targeting_ = true;
    SetPosSeq(targetedDisease_->GetNode().Position(), kSnapTime);
    SetRendererBlend(true);
    slideHandTutorial_.Dismiss();
    if (!std::exchange(upTutorialPlayed_, true)) {
        // Up from the tooth, where the player looks: a rub to and fro does not pull.
        const Vec2 tooth = WorldToCanvas(targetedDisease_->GetNode().Position());
        const Vec2 up{0, kHintDrop * Canvas::ScreenArea().Size().y};
        // Held, the brush moves with drags up alone, and looks stuck to one that goes any other way.
        if (auto* slide = slideHandTutorial_.ShowSlide(*tutorialService_, tooth, tooth + up)) {
            slide->SetText("Drag up to pull the germ out");
        }
    }
}

void CleanTheToothToolHandler::Pull(CleanTheToothDiseaseHandler& tooth, float pixels) {
    // A drag of 40 pixels in a frame of 1/60 s with a progressMul_ of 0.3 adds 0.2. The progress
    // is then read back, so position and pitch follow what the tooth really holds.
    tooth.SetProgress(tooth.CurrentProgress() + pixels * Time::Delta() * progressMul_);
    const float progress = tooth.CurrentProgress();
    GetNode().SetPosition(tooth.GetPositionOfProgress(progress));
    PlayHaptic();
    slideHandTutorial_.Dismiss();

    if (progress >= 1) {
        CarryOff(tooth);
    } else {
        soundComponent0_->Play();
    }
    soundComponent0_->LerpPitch(Lerp(pitchRange_.x, pitchRange_.y, progress), kPitchEasing);
}

void CleanTheToothToolHandler::CarryOff(CleanTheToothDiseaseHandler& tooth) {
    tooth.CompleteProgress();
    // As a child of the brush, the tooth travels with it through the move below.
    tooth.GetNode().SetParent(&GetNode());
    const Node* away = Mouth().GetOptionalTransform(diseaseData_);
    // The brush waits for the tooth's EndTime() before it leaves. Without a place to carry the
    // tooth to, it moves to where it already is, so the sequence still completes and the cycle
    // goes on.
    SetPosSeq((away ? *away : GetNode()).Position(), kCarryTime, tooth.EndTime(), [this] { DropAndReturn(); });
    soundComponent0_->Stop();
    soundComponent1_->PlayOnce(0);
}

void CleanTheToothToolHandler::DropAndReturn() {
    SetRendererBlend(false);
    // Hidden before the return, or the tooth would ride back with the brush. The handle may have
    // become null during the carry.
    if (targetedDisease_) targetedDisease_->GetNode().SetActive(false);
    SetPosSeq(snapStartPosition_, kCarryTime, {}, [this] {
        targetedDisease_ = nullptr;
        targeting_ = false;
    });
}

void CleanTheToothToolHandler::SetPosSeq(Vec3 targetPosition, Seconds duration, Seconds delay,
                                         std::function<void()> action) {
    repositioning_ = true;
    posSeq_.Kill();
    posSeq_ = Sequence(this)
                  .Append(Tween::Move(GetNode(), targetPosition, duration).Delay(delay))
                  .OnComplete([this, action = std::move(action)] {
                      // Cleared before the action runs, because the action may start another move,
                      // as DropAndReturn does, and that sets the flag again. In the reverse order
                      // the brush would take drags during the second move.
                      repositioning_ = false;
                      if (action) action();
                  });
}

Task<> CleanTheToothToolHandler::SetRendererBlend(bool fill) {
    // OnDisable requests the stop, and only this method renews the source, so after that the foam
    // no longer changes.
    if (rendererTokenSource_.stop_requested()) co_return;
    const std::stop_token stop = Renew(rendererTokenSource_);
    const float target = fill ? kFullFoam : 0;
    float weight = 0;
    do {
        const Task<> frame = NextFrame(stop);
        co_await frame;
        // MoveTowards ends exactly on the target, which lets the loop compare floats for equality.
        // A full change of 95 at 750 a second takes about 0.13 s.
        weight = MoveTowards(toolRenderer_->BlendShapeWeight(kFoamShape), target, kFoamPerSecond * Time::Delta());
        toolRenderer_->SetBlendShapeWeight(kFoamShape, weight);
    } while (weight != target);
}

}  // namespace Sanavel
