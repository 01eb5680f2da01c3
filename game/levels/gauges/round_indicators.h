#pragma once

#include "game/levels/gauges/indicator_base.h"

namespace Engine {
class RectTransform;
enum class Ease;
}  // namespace Engine

namespace Sanavel {

class CameraService;

/// A dial whose pointer climbs while the finger is down and sinks when it lifts. Time counts while the pointer moves
/// through the green zone, and half as fast through the yellow one.
class IndicatorRoundFillHandler : public IndicatorBase {
public:
    static void Describe(Fields<IndicatorRoundFillHandler>& f);

    void SetRandomTarget() override;
    void StopPointer() override;
    bool IsPointerOnTarget() const override;
    void Hide() override;

    /// Starts afresh with this goal, in seconds. `Show` draws a goal of its own, so call this after it.
    void SetCompleteTime(float value);
    /// Counts as if this share of the goal had been held already.
    void SetProgress(float progress) { timer_.currentTime = Clamp01(progress) * timer_.completeTime; }
    void ShowByWorldPosition(Vec3 position);
    void MoveUp();
    void MoveDown();
    float GetProgress() const { return timer_.Progress(); }
    bool IsCompleted() const { return timer_.IsCompleted(); }
    /// 1 in the green zone, 0.5 in the yellow one, and otherwise 0.
    float CurrentForce() const { return force_; }
    /// In [0, 360): 0 at rest, and then from 360 down to 245.
    float PointerAngle() const { return pointer_->LocalEulerAngles().z; }

protected:
    void OnCreate() override;

private:
    void TurnPointer(float angle, Ease ease);
    void UpdateTiming();

    CameraService* cameraService_ = nullptr;
    Handle<RectTransform> rect_;
    Vec2 offset_{};
    float limit_ = 0;     ///< The least distance from the canvas's sides.
    float topLimit_ = 0;  ///< The same from its top.
    // The pointer's angles at which the zones begin.
    float yellow_ = 0;
    float green_ = 0;
    float red_ = 0;
    HoldTimer timer_;
    float force_ = 0;
};

/// A dial whose pointer swings until the player stops it.
class IndicatorRoundHandler : public IndicatorBase {
public:
    static void Describe(Fields<IndicatorRoundHandler>& f);

    void SetRandomTarget() override;
    void StopPointer() override { PausePointer(true); }
    bool IsPointerOnTarget() const override;
    void PausePointer(bool stop);

private:
    Handle<Image> targetImage_;
};

}  // namespace Sanavel
