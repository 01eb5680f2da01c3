#pragma once

#include "engine/base/event.h"
#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Engine {
class CanvasGroup;
class Image;
class SignalBus;
}  // namespace Engine

namespace Sanavel {

enum class IndicatorType { Round, Vertical, VerticalFill, RoundFill };

/// A skill gauge: a pointer that the player stops on a target, or holds within a zone.
class IndicatorBase : public Component {
public:
    static void Describe(Fields<IndicatorBase>& f);

    virtual void SetRandomTarget() = 0;
    virtual void StopPointer() = 0;
    virtual bool IsPointerOnTarget() const = 0;
    void Show();
    virtual void Hide();
    /// Shakes the pointer and flashes the gauge.
    virtual void SetFailWarn();

    Event<> OnShowBegin, OnShowEnd, OnHideBegin, OnHideEnd;

protected:
    /// The distance between the pointer's and the target's angles, each read in [0, 360).
    float AngleOffTarget() const;

    Handle<Node> target_;
    Handle<Node> pointer_;
    Handle<CanvasGroup> uiGroup_;
    Handle<Image> background_;

private:
    void Construct(SignalBus& signalBus);

    IndicatorType indicatorType_ = IndicatorType::Round;
    Handle<Image> pointerImage_;
    Color warnColor_{1, 0, 0, 1};
};

/// The time that a hold gauge has collected towards its goal.
struct HoldTimer {
    void Reset(float goal) { *this = {.completeTime = goal}; }
    /// Counts the game time since the last call at this rate. The first call after `Stop` only starts the clock.
    void Advance(float rate);
    void Stop() { timeStarted = false; }
    float Progress() const { return Clamp01(currentTime / completeTime); }
    bool IsCompleted() const { return currentTime >= completeTime; }

    float completeTime = 1;
    float currentTime = 0;
    float lastStartTime = 0;
    bool timeStarted = false;
};

}  // namespace Sanavel
