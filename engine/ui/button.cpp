#include "engine/ui/button.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace Engine {
namespace {

constexpr float kDipSeconds = 0.06f;

}  // namespace

REGISTER_TYPE(Button);
REGISTER_TYPE(Toggle);

void Button::Describe(Fields<Button>& f) {
    f.Optional("interactable", &Button::interactable_);
    f.Optional("pressedScale", &Button::pressedScale_);
    f.Optional("disabledColor", &Button::disabledColor_);
    f.Optional("onClick", &Button::OnClick);
}

bool Button::AcceptsClicks() const {
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        const auto* group = node->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->IsInteractable()) return false;
    }
    return interactable_;
}

std::optional<Vec2> Button::TapPoint() const {
    if (!IsActiveAndEnabled() || !AcceptsClicks()) return std::nullopt;
    const Vec2 center = CanvasSystem::ScreenRectOf(GetNode()).Center();
    const Node* hit = Runtime::Use<CanvasSystem>().HitTest(center);
    if (!hit || hit->GetComponentInParent<Button>() != this) return std::nullopt;
    return center;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (AcceptsClicks()) Click();
}

void Button::OnUpdate() {
    dip_ = MoveTowards(dip_, isPressed_ ? 1.f : 0.f, Time::UnscaledDelta() / kDipSeconds);
}

void Button::OnDisable() {
    isPressed_ = false;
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
