#pragma once

#include <stop_token>

#include "game/levels/tools/clamp_slack.h"
#include "game/levels/tools/tool_handler.h"

namespace Sanavel {

/// A tool that the finger moves within a rectangle around the organ's tool spawn point. When the player idles, it
/// makes the ailments of its kind pulse. It changes no ailment's progress itself.
class ToolHandlerBase : public ToolHandler {
public:
    static void Describe(Fields<ToolHandlerBase>& f);

    Node& PivotTransform() const final { return MovementBase(); }
    Vec2 MovementClampX() const final { return clampRangeX_; }
    Vec2 MovementClampY() const final { return clampRangeY_; }
    void Init(DiseaseData* diseaseData) override;
    void Show() override;
    virtual void OnToolDestroy(std::function<void()> callback) { Hide(std::move(callback)); }

    /// The node that moves.
    Node& MovementBase() const { return OrOwn(movementBase_); }
    /// The tool's tip.
    Node& DistanceCalculationPoint() const { return OrOwn(distanceCalculationPoint_); }
    DiseaseHandler* LockedDisease() const { return lockedDisease_.Get(); }
    Node& WorkingPoint() const override { return workingPoint_ ? *workingPoint_ : DistanceCalculationPoint(); }

protected:
    void OnStart() override;
    /// Hands the frame's touches to the three hooks, unless the tool cannot move.
    void OnUpdate() override;
    void OnDrag() override;
    void OnTouchUp() override { OnUnInteracted(); }
    Node& ScaleTransform() const final { return OrOwn(scaleTransform_); }

    /// Along the movement base's right and up axes, at the current speed and within the limits, which keep what they
    /// take from the finger in `slack_`.
    virtual void MoveTool(Vec3 positionMovement);
    /// Keeps the tool "_rayOffset" off the organ's surface.
    virtual void RepositionZ();
    virtual void RepositionLocalZ();
    /// Stops the idle timer.
    virtual void OnInteracted();
    /// Stops the idle timer if it runs, and otherwise starts it.
    virtual void OnUnInteracted();

    /// False for a moment after `showTime_`.
    bool CanLock() const;
    void LerpSpeedValue(float targetSpeed, Seconds duration);
    /// Makes a drag across half the screen span the horizontal range, times the organ's tool travel.
    void SetBounds();

    Handle<DiseaseHandler> lockedDisease_;
    float distanceRange_ = 0.45f;
    bool isTouched_ = false;
    float showTime_ = 0;  ///< Game time.
    float slowSpeedMax_ = 0.3f;
    float slowSpeedMin_ = 0.03f;
    float speedValue_ = 1;
    float currentSpeed_ = 0;
    bool isRaycastAutoPositionActive_ = false;
    Vec2 clampRangeX_{-0.8f, 0.8f};  ///< Relative to the start.
    Vec2 clampRangeY_{-1, 1.5f};
    Vec2 xClamp_{};  ///< Limits of the movement base's local position.
    Vec2 yClamp_{};
    /// Reset at each press. A tool that clamps its own moves spends it as `MoveTool` does.
    ClampSlack slack_;

private:
    std::optional<Vec3> PositionOverSurface() const;
    Task<> StartTimer();
    void ResetTimer();

    bool isXClamp_ = false;
    bool isZClamp_ = false;
    LayerMask organLayer_;
    float rayOffset_ = 1;
    Handle<Node> distanceCalculationPoint_;
    Handle<Node> movementBase_;
    Handle<Node> scaleTransform_;
    float unitsPerHalfScreen_ = 0;  ///< Not in pixels, since the window can be resized.
    bool isTimerWorking_ = false;
    std::stop_source timerCancellation_;
};

}  // namespace Sanavel
