/*
 * Turns pointer events into clicks, but only once the button has been in sight for a while.
 * OnUpdate keeps the time at which it came into sight, and a press records whether the wait since
 * then was over. The click that follows counts only if it was. Toggle adds a flag that each click
 * flips before the button's own event fires.
 */
#include "engine/ui/button.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace Engine {
namespace {

constexpr float kDipSeconds = 0.06f;
/// A button that is still fading in is not yet in sight.
constexpr float kInSightAlpha = 0.6f;

}  // namespace

REGISTER_TYPE(Button);
REGISTER_TYPE(Toggle);

void Button::Describe(Fields<Button>& f) {
    f.Optional("interactable", &Button::interactable_);
    f.Optional("pressedScale", &Button::pressedScale_);
    f.Optional("disabledColor", &Button::disabledColor_);
    f.Optional("onClick", &Button::OnClick);
}

// Walks from its own node up to the top: one enabled group that is not interactable is enough to
// refuse. A disabled group is passed over.
bool Button::AcceptsClicks() const {
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        const auto* group = node->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->IsInteractable()) return false;
    }
    return interactable_;
}

bool Button::IsInSight() const {
    if (!IsActiveAndEnabled()) return false;
    const ScreenPose pose = CanvasSystem::PoseOf(GetNode());
    if (pose.tint.a < kInSightAlpha) return false;
    const Node* hit =
        Runtime::Use<CanvasSystem>().HitTest(pose.ScreenBounds(RectTransform::AreaOf(GetNode())).Center());
    if (!hit || hit->GetComponentInParent<Button>() == this) return hit != nullptr;
    // What lies beside it, such as a popup's window over the background that closes it, does not hide it.
    const Node* parent = GetNode().Parent();
    for (const Node* node = hit; parent && node; node = node->Parent()) {
        if (node == parent) return true;
    }
    return false;
}

bool Button::HasSettled() const {
    return inSightSince_ && Time::UnscaledNow() - *inSightSince_ >= settleSeconds_;
}

// Stricter than IsInSight: the centre must hit this button or something below it, not merely a
// node beside it.
std::optional<Vec2> Button::TapPoint() const {
    if (!TakesPress()) return std::nullopt;
    const Vec2 center = CanvasSystem::ScreenRectOf(GetNode()).Center();
    const Node* hit = Runtime::Use<CanvasSystem>().HitTest(center);
    if (!hit || hit->GetComponentInParent<Button>() != this) return std::nullopt;
    return center;
}

void Button::OnPointerDown(const PointerEvent&) {
    pressBeganSettled_ = HasSettled();
    isPressed_ = TakesPress();
}

void Button::OnPointerUp(const PointerEvent&) {
    isPressed_ = false;
    // A finger still tapping at what was there before waits it out again, so that a rhythm kept up over it never
    // lands on it.
    if (!pressBeganSettled_ && inSightSince_) {
        // A press 0.2 s after it came into sight that lifts at 0.3 s restarts the wait here, so
        // the button settles at 1.3 s.
        inSightSince_ = Time::UnscaledNow();
        settleSeconds_ = kResettleSeconds;
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    // Asks AcceptsClicks again, as the button may have been switched off during the press.
    if (pressBeganSettled_ && AcceptsClicks()) Click();
}

void Button::OnUpdate() {
    if (!IsInSight()) {
        inSightSince_.reset();
        settleSeconds_ = kSettleSeconds;
    } else if (!inSightSince_) {
        inSightSince_ = Time::UnscaledNow();
    }
    dip_ = MoveTowards(dip_, isPressed_ ? 1.f : 0.f, Time::UnscaledDelta() / kDipSeconds);
}

// Without this reset, a button that is enabled again could count the time it was away as time in
// sight.
void Button::OnDisable() {
    isPressed_ = false;
    pressBeganSettled_ = false;
    inSightSince_.reset();
    settleSeconds_ = kSettleSeconds;
    dip_ = 0;
}

void Toggle::Describe(Fields<Toggle>& f) {
    f.Base<Button>();
    f.Optional("isOn", &Toggle::isOn_);
    f.Optional("whenOn", &Toggle::whenOn_);
    f.Optional("whenOff", &Toggle::whenOff_);
}

void Toggle::SetOn(bool isOn) {
    if (std::exchange(isOn_, isOn) == isOn) return;
    // The nodes change first, so that listeners find the toggle already showing its new state.
    ShowState();
    OnValueChanged.Fire(isOn);
}

void Toggle::Click() {
    SetOn(!isOn_);
    Button::Click();
}

void Toggle::ShowState() {
    if (whenOn_) whenOn_->SetActive(isOn_);
    if (whenOff_) whenOff_->SetActive(!isOn_);
}

}  // namespace Engine
