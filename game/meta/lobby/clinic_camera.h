#pragma once

#include "engine/input/camera_rig.h"
#include "engine/tween/tween.h"
#include "game/levels/game_state.h"
#include "game/prelude.h"

namespace Engine {
class SignalBus;
class VirtualCamera;
}  // namespace Engine

namespace Sanavel {

/// Draws its node, a camera's pivot, towards the point between two pinching fingers.
class PinchRelativePivot : public Component {
public:
    static void Describe(Fields<PinchRelativePivot>& f);

    /// Negative for none.
    float Damping() const { return damping_; }
    void SetDamping(float damping) { damping_ = damping; }
    bool IgnoreZoomOut() const { return ignoreZoomOut_; }
    void SetIgnoreZoomOut(bool ignore) { ignoreZoomOut_ = ignore; }
    bool IgnoreZ() const { return ignoreZ_; }
    void SetIgnoreZ(bool ignore) { ignoreZ_ = ignore; }

private:
    void OnLateUpdate() override;
    void OnDisable() override { remainingTranslation_ = {}; }

    float damping_ = -1;
    bool ignoreZoomOut_ = false;
    bool ignoreZ_ = false;
    ScreenDepth screenDepth_;
    Vec3 remainingTranslation_{};
};

/// Lets the player drag and zoom the view in the decoration state, and glides back on every change of state. It sits
/// on the pivot.
class CameraMovementHandler : public Component {
public:
    static void Describe(Fields<CameraMovementHandler>& f);

    /// Switches the input off for the glide.
    void Move(Vec3 targetPos, float targetZoom, Seconds delay, std::function<void()> onComplete);
    void ToggleInput(bool bind);
    float FrustumHeightAtDistance(float distance) const;
    /// In degrees.
    static float FovForHeightAndDistance(float height, float distance);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void HandleGameStateChange(const GameStateSignal& signal);
    /// The move itself, once its delay has passed.
    void Glide(Vec3 targetPos, float targetZoom, std::function<void()> onComplete);
    // `t` runs from 0 at the nearest zoom to 1 at the farthest.
    void SetClipPlanes(float t);
    void MultiplyDistance(float t);
    /// Keeps the target's apparent height.
    void SetFov();
    float TargetDistance() const;

    Handle<Node> dollyZoomTarget_;
    Handle<VirtualCamera> virtualCamera_;
    Handle<MaintainDistance> maintainDistance_;
    Handle<DragCamera> dragCamera_;
    Handle<PinchRelativePivot> pinchRelativePivot_;
    Handle<ConstrainToBox> constrainToBox_;
    LayerMask nothing_;
    /// x at the nearest zoom, y at the farthest.
    Vec2 nearClipRange_{}, farClipRange_{}, zoomPowRange_{1, 1};
    bool canMove_ = true;

    SignalBus* signalBus_ = nullptr;
    float initHeightAtDist_ = 0;
    float startZoom_ = 0;
    Vec3 startPosition_{};
    Tween moveSeq_;  ///< The wait for a move, then the move.
};

}  // namespace Sanavel
