/*
 * Takes a tap on the jewellery as the signal to send the hand there, and then turns drags into
 * pulls. A touch whose sphere cast hits the start layers sets `starting_`, and the lift that
 * follows locks the closest disease and glides the hand to the subclass's `Anchor`. The end of
 * that glide sets `started_`, without which `OnDrag` pulls nothing and `OnUpdate` leaves the hand
 * where it is.
 */
#include "game/content/tools/outer_ear/jewellery_tool.h"

#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr float kTapRadius = 0.003f;
constexpr float kTapReach = 100;

}  // namespace

void JewelleryTool::Describe(Fields<JewelleryTool>& f) {
    f.Base<AdvancedToolHandlerBase>();
    f.Required("startLayerMask", &JewelleryTool::startLayerMask_);
    f.Optional("sensitivity", &JewelleryTool::sensitivity_);
}

void JewelleryTool::OnTouchDown() {
    if (started_ || finishing_) return;
    const Ray ray = cameraService_->GetMainCamera()->ScreenPointToRay(InputManager::TouchPos());
    if (Physics::SphereCast(ray, kTapRadius, kTapReach, startLayerMask_)) starting_ = true;
}

void JewelleryTool::OnTouchUp() {
    if (!starting_) return;
    targetedDisease_ = GetClosestDiseaseToPosition(hand_->Position());
    // Runs even when no target was found, so an override has to check for one before it uses it.
    OnRelease();
    if (!targetedDisease_) return;

    targetedDisease_->Lock();
    // A lift during the glide can come through here again, and two tweens must not move the same
    // hand.
    glide_.Kill();
    glide_ = Tween::Move(hand_, Anchor().Position(), kGlideTime).Owner(this).OnComplete([this] {
        starting_ = false;
        started_ = true;
        OnToolMoveComplete();
    });
}

void JewelleryTool::OnUpdate() {
    OuterEarTool::OnUpdate();
    if (started_) hand_->SetPosition(Anchor().Position());
}

float JewelleryTool::PullShare() const {
    // Each axis is divided by its own side: 108 pixels across a width of 1080 give 0.1, which a
    // sensitivity of 10 makes a rate of 1.
    return AlongPull(InputManager::DragDelta() / Screen::Size());
}

bool JewelleryTool::IsWorkingDrag() const {
    return PullShare() > 0;
}

void JewelleryTool::OnDrag() {
    OuterEarTool::OnDrag();
    if (!started_ || !IsWorkingDrag()) return;
    Pull(PullShare() * sensitivity_);
    // `Finish` clears `started_`, so the hand stops following the anchor from the next update on.
    if (targetedDisease_->IsCompleted()) Finish();
    PlayFeedback();
}

void JewelleryTool::Hide(std::function<void()> callback) {
    OuterEarTool::Hide(std::move(callback));
    // Arriving after this would show a hint that nobody dismisses.
    glide_.Kill();
    slideTutorial_.Dismiss();
}

void JewelleryTool::TurnJaws(Node& first, Node& second, float angle, Seconds duration) {
    // A turn may begin before the last has ended, and the older one would pull the jaws back.
    Tween::KillAll(first);
    Tween::KillAll(second);
    Tween::LocalRotate(first, {0, angle, 0}, duration);
    Tween::LocalRotate(second, {0, -angle, 0}, duration);
}

}  // namespace Sanavel
