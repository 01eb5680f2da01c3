#pragma once

#include "engine/tween/tween.h"
#include "game/levels/gauges/indicator_base.h"

namespace Sanavel {

/// A gauge whose pointer runs along an upright track.
class VerticalIndicatorBase : public IndicatorBase {
public:
    static void Describe(Fields<VerticalIndicatorBase>& f);

protected:
    float TopY() const { return top_->LocalPosition().y; }
    float BottomY() const { return bottom_->LocalPosition().y; }
    float PointerY() const { return pointer_->LocalPosition().y; }
    float DistanceOffTarget() const { return std::abs(PointerY() - target_->LocalPosition().y); }
    /// Stops the pointer and puts it at the bottom.
    void ResetPointer();
    void PlaceTarget(float y);
    /// Stops the pointer, warns of a miss if asked to, and lets the pointer sink.
    Tween ReturnPointer(bool missed);

private:
    Handle<Node> top_;
    Handle<Node> bottom_;
};

/// The pointer sweeps up and down until the player stops it.
class IndicatorVerticalHandler : public VerticalIndicatorBase {
public:
    static void Describe(Fields<IndicatorVerticalHandler>& f);

    void SetRandomTarget() override;
    void StopPointer() override;
    bool IsPointerOnTarget() const override;
    void SetFailWarn() override;
    void MovePointer();

private:
    void RefreshFill();

    Handle<Image> fillImage_;
    Handle<Image> greenImage_;
    float offsetScale_ = 1.25f;
    Seconds movementDuration_ = 1.1s;
    float fillRate_ = 0;
    bool isMoving_ = false;
};

/// The pointer climbs while the finger is down; time counts while it moves past the target.
class IndicatorVerticalFillHandler : public VerticalIndicatorBase {
public:
    static void Describe(Fields<IndicatorVerticalFillHandler>& f);

    void SetRandomTarget() override;
    void StopPointer() override { ReturnPointer(!IsPointerOnTarget()); }
    bool IsPointerOnTarget() const override;
    void MoveUp();
    void MoveDown();
    float GetProgress() const { return timer_.Progress(); }
    bool IsCompleted() const { return timer_.IsCompleted(); }

private:
    void MovePointer(float y, float speed, Ease ease);

    HoldTimer timer_{.completeTime = 2};
};

}  // namespace Sanavel
