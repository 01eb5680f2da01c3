#pragma once

#include "engine/scene/authored_event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

/// Makes its node's rectangle tappable. It dips while pressed and dims while switched off, in drawing alone: the pose
/// and the colours of its nodes stay free to animate.
class Button : public Component, public IPointerHandler {
public:
    static void Describe(Fields<Button>& f);

    /// Its own flag.
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Whether a click would count: that flag, and those of the groups around it.
    bool AcceptsClicks() const;
    /// Where a finger can click it now, in screen pixels: none while it is hidden, covered or switched off, and none
    /// until it has been in sight for a moment.
    std::optional<Vec2> TapPoint() const;
    /// Whether it has been in sight, uncovered, for a moment, and as long again since a finger lifted from a press that
    /// came before then. It answers only a press that began after then, so that the taps meant for what was there
    /// before do not land on it.
    bool HasSettled() const;
    /// Whether a press beginning now would click it.
    bool TakesPress() const { return AcceptsClicks() && HasSettled(); }
    /// Whether the last press began after it had settled.
    bool PressBeganSettled() const { return pressBeganSettled_; }

    /// How long a button must be in sight before it answers a press.
    static constexpr float kSettleSeconds = 0.4f;
    /// How long it waits again after a finger lifts from a press that came too early: long enough to span the pause
    /// between two taps of a rhythm.
    static constexpr float kResettleSeconds = 1.0f;

    float DrawnScale() const { return Lerp(1.f, pressedScale_, dip_); }
    Color DrawnTint() const { return interactable_ ? Color{} : disabledColor_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

    AuthoredEvent OnClick;

protected:
    virtual void Click() { OnClick.Fire(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    /// Shown almost opaque, and the topmost thing at its centre.
    bool IsInSight() const;

    bool interactable_ = true;
    float pressedScale_ = 0.93f;
    Color disabledColor_{0.72f, 0.72f, 0.78f};
    bool isPressed_ = false;
    bool pressBeganSettled_ = false;
    std::optional<double> inSightSince_;  ///< Unscaled time.
    float settleSeconds_ = kSettleSeconds;
    float dip_ = 0;  ///< From 0 at rest to 1 when fully pressed.
};

/// A check box or switch: a button that flips a flag and shows one of two nodes.
class Toggle : public Button {
public:
    static void Describe(Fields<Toggle>& f);

    bool IsOn() const { return isOn_; }
    /// Fires `OnValueChanged` when that is a change.
    void SetOn(bool isOn);

    Event<bool> OnValueChanged;

protected:
    void Click() override;
    void OnCreate() override { ShowState(); }

private:
    void ShowState();

    bool isOn_ = false;
    Handle<Node> whenOn_;
    Handle<Node> whenOff_;
};

}  // namespace Engine
