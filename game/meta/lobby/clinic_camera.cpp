/*
 * Moves the clinic's camera by pinches and by glides. Each change of game state sends the view
 * back to the place and zoom it had on enabling; input goes off when the glide starts and returns
 * at its end only for decorating. Meanwhile each update derives the clip planes and the field of
 * view from the current distances, whether or not the player may move.
 */
#include "game/meta/lobby/clinic_camera.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/render/virtual_camera.h"

namespace Sanavel {
namespace {

/// Long enough for the view to have blended to the lobby's camera.
constexpr Seconds kLobbyGlideDelay = 1.3s;
constexpr Seconds kGlideTime = 0.35s;
/// A shorter way takes less than the whole time.
constexpr float kFullGlideDistance = 4.5f;
constexpr float kClipPlaneDamping = 10;
constexpr float kNarrowestFov = 5;
constexpr float kWidestFov = 40;

}  // namespace

REGISTER_TYPE(PinchRelativePivot);
REGISTER_TYPE(CameraMovementHandler);

void PinchRelativePivot::Describe(Fields<PinchRelativePivot>& f) {
    f.Optional("damping", &PinchRelativePivot::damping_);
    f.Optional("ignoreZoomOut", &PinchRelativePivot::ignoreZoomOut_);
    f.Optional("ignoreZ", &PinchRelativePivot::ignoreZ_);
    f.Optional("ScreenDepth", &PinchRelativePivot::screenDepth_);
}

// Moves the pivot towards the pinched point with damping. What is left of the way is carried over
// between frames, so the motion eases out after the fingers lift.
void PinchRelativePivot::OnLateUpdate() {
    Node& pivot = GetNode();
    const Vec3 start = pivot.LocalPosition();
    const auto pinch = Input::CurrentPinch();
    if (pinch && (pinch->scale > 1 || !ignoreZoomOut_)) {
        if (const auto point = screenDepth_.Convert(pinch->center)) {
            // At a scale of 2, a pivot 4 units from the point lands 2 units from it. This position
            // serves only to measure the way in local space; the pivot is set again below, from
            // where it started.
            pivot.SetPosition(*point + (pivot.Position() - *point) / pinch->scale);
            remainingTranslation_ += pivot.LocalPosition() - start;
            if (ignoreZ_) remainingTranslation_.z = 0;
        }
    }
    // Taken off the remainder as it is applied: with a factor of 0.25 and 4 units left, 1 is moved
    // now and 3 stay.
    const Vec3 step = remainingTranslation_ * DampingFactor(damping_);
    pivot.SetLocalPosition(start + step);
    remainingTranslation_ -= step;
}

void CameraMovementHandler::Describe(Fields<CameraMovementHandler>& f) {
    using Self = CameraMovementHandler;
    f.Required("dollyZoomTarget", &Self::dollyZoomTarget_);
    f.Required("virtualCamera", &Self::virtualCamera_);
    f.Required("maintainDistance", &Self::maintainDistance_);
    f.Required("dragCamera", &Self::dragCamera_);
    f.Required("pinchRelativePivot", &Self::pinchRelativePivot_);
    f.Required("constrainToBox", &Self::constrainToBox_);
    f.Optional("nothing", &Self::nothing_);
    f.Required("nearClipRange", &Self::nearClipRange_);
    f.Required("farClipRange", &Self::farClipRange_);
    f.Optional("zoomPowRange", &Self::zoomPowRange_);
    f.Optional("canMove", &Self::canMove_);
    f.Inject(&Self::signalBus_);
}

void CameraMovementHandler::Move(Vec3 targetPos, float targetZoom, Seconds delay, std::function<void()> onComplete) {
    // The same member holds first the wait and then the glide, so this stops whichever is under
    // way before a new move begins.
    moveSeq_.Kill();
    moveSeq_ = Tween::After(this, delay, [this, targetPos, targetZoom, onComplete = std::move(onComplete)] {
        Glide(targetPos, targetZoom, onComplete);
    });
}

void CameraMovementHandler::Glide(Vec3 targetPos, float targetZoom, std::function<void()> onComplete) {
    ToggleInput(false);
    maintainDistance_->SetCollisionLayers(nothing_);
    // Measured now rather than when the move was asked for: the view may have been dragged during the delay.
    const float way = std::min(glm::distance(GetNode().Position(), targetPos) / kFullGlideDistance, 1.f);
    const float zoom = Clamp(targetZoom, maintainDistance_->ClampMin(), maintainDistance_->ClampMax());
    // The zoom takes its full time however short the way is. For 2.25 units the move lasts 0.175 s
    // and the zoom 0.35 s, and completion comes after both.
    moveSeq_ = Sequence(this)
                   .Append(Tween::Move(GetNode(), targetPos, kGlideTime * way).Ease(Ease::Linear))
                   .Join(Tween::Property(maintainDistance_, &MaintainDistance::Distance, &MaintainDistance::SetDistance,
                                         zoom, kGlideTime)
                             .Ease(Ease::InOutSine))
                   .OnComplete(std::move(onComplete));
}

// The flag stops the zoom by pinch in the update, which the three components do not handle. The
// box constraint goes off with them, as it could hold back a glide.
void CameraMovementHandler::ToggleInput(bool bind) {
    dragCamera_->SetEnabled(bind);
    pinchRelativePivot_->SetEnabled(bind);
    constrainToBox_->SetEnabled(bind);
    canMove_ = bind;
}

float CameraMovementHandler::FrustumHeightAtDistance(float distance) const {
    return 2 * distance * std::tan(glm::radians(virtualCamera_->GetLens().fieldOfView) / 2);
}

float CameraMovementHandler::FovForHeightAndDistance(float height, float distance) {
    return glm::degrees(2 * std::atan2(height / 2, distance));
}

// Whatever the view is now becomes the place each glide returns to, and the height the field of
// view keeps, so the camera must already stand where it should start.
void CameraMovementHandler::OnEnable() {
    initHeightAtDist_ = FrustumHeightAtDistance(TargetDistance());
    startZoom_ = maintainDistance_->Distance();
    startPosition_ = GetNode().Position();
    signalBus_->Subscribe<GameStateSignal>(this, &CameraMovementHandler::HandleGameStateChange);
}

void CameraMovementHandler::OnUpdate() {
    const MaintainDistance& keeper = *maintainDistance_;
    // 0 at the nearest distance and 1 at the farthest: in a range of 4 to 12, a distance of 6
    // gives 0.25.
    const float t = InverseLerp(keeper.ClampMin(), keeper.ClampMax(), keeper.Distance());
    SetClipPlanes(t);
    SetFov();
    if (canMove_) MultiplyDistance(t);
}

void CameraMovementHandler::OnDisable() {
    signalBus_->Unsubscribe<GameStateSignal>(this);
}

void CameraMovementHandler::HandleGameStateChange(const GameStateSignal& signal) {
    const GameState state = signal.gameState;
    // The state is captured by value, since the callback runs after the signal has gone. In the
    // lobby the glide waits for the blend.
    Move(startPosition_, startZoom_, state == GameState::MetaLobby ? kLobbyGlideDelay : Seconds(0),
         [this, state] { ToggleInput(state == GameState::MetaDecoration); });
}

void CameraMovementHandler::SetClipPlanes(float t) {
    Lens& lens = virtualCamera_->GetLens();
    const float factor = DampingFactor(kClipPlaneDamping);
    // The inner blend picks the plane that suits the zoom, and the outer one goes only part of the
    // way there, so the planes do not jump.
    lens.nearClip = Lerp(lens.nearClip, Lerp(nearClipRange_.x, nearClipRange_.y, t), factor);
    lens.farClip = Lerp(lens.farClip, Lerp(farClipRange_.x, farClipRange_.y, t), factor);
}

void CameraMovementHandler::MultiplyDistance(float t) {
    const auto pinch = Input::CurrentPinch();
    if (!pinch) return;
    const float power = Lerp(zoomPowRange_.x, zoomPowRange_.y, t);
    // The negative power makes spreading the fingers bring the camera closer: at a scale of 1.1
    // and a power of 1, a distance of 11 becomes 10.
    maintainDistance_->SetDistance(maintainDistance_->Distance() * std::pow(pinch->scale, -power));
}

// Keeps the target's height in the view as the distance changes. Where the angle meets either
// limit, the height is no longer held.
void CameraMovementHandler::SetFov() {
    virtualCamera_->GetLens().fieldOfView =
        Clamp(FovForHeightAndDistance(initHeightAtDist_, TargetDistance()), kNarrowestFov, kWidestFov);
}

float CameraMovementHandler::TargetDistance() const {
    return glm::distance(virtualCamera_->GetNode().Position(), dollyZoomTarget_->Position());
}

}  // namespace Sanavel
