/*
 * Turns pointer events on a button's node into sounds, haptics, a log line and events for
 * listeners. Each handler first asks the `Button` whether the press counts, then gives its
 * feedback and fires its event last. The state is kept in the `Button` component, so this class
 * asks for it each time and holds no copy. Canvas helpers do nothing when the node lacks the
 * component they need.
 */
#include "game/core/buttons/base_button.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/sound_service.h"
#include "game/core/save/data_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {

REGISTER_TYPE(DefaultButton);

void BaseButton::Describe(Fields<BaseButton>& f) {
    f.Optional("description", &BaseButton::description_);
    f.Optional("playClickSound", &BaseButton::playClickSound_);
    f.Optional("playDownSound", &BaseButton::playDownSound_);
    f.Optional("playUpSound", &BaseButton::playUpSound_);
    f.Optional("triggerHaptic", &BaseButton::triggerHaptic_);
    f.Optional("logEvent", &BaseButton::logEvent_);
    f.Optional("onPointerClickEvent", &BaseButton::OnPointerClickEvent);
    f.Optional("onPointerDownEvent", &BaseButton::OnPointerDownEvent);
    f.Optional("onPointerUpEvent", &BaseButton::OnPointerUpEvent);
    // May stay null, in which case the button works without sound; `Play` checks for it.
    f.InjectOptional(&BaseButton::soundService_);
    f.Inject(&BaseButton::dataService_);
    f.Action("Trigger", &BaseButton::Trigger);
    f.Action("SetInteractable", &BaseButton::SetInteractable);
}

Button& BaseButton::GetButton() const {
    return GetNode().Require<Button>();
}

std::string BaseButton::Description() const {
    // `typeid` on the dereferenced `this` gives the most derived type, so a button without a
    // description is logged under its own class name.
    return description_.empty() ? TypeName(typeid(*this)) : description_;
}

bool BaseButton::IsInteractable() const {
    return GetButton().IsInteractable();
}

void BaseButton::OnPointerClick(const PointerEvent&) {
    // Asks about the start of the press, as `OnPointerUp` does, while `OnPointerDown` asks about
    // the present moment.
    if (!GetButton().PressBeganSettled()) return;
    if (playClickSound_) PlaySound();
    if (triggerHaptic_) TriggerHaptic();
    // Comes after sound and haptic on purpose: a button that isn't interactable still answers with
    // `ButtonInactive` and a warning haptic, but logs nothing and fires no click event.
    if (!IsInteractable()) return;
    if (logEvent_) LogEvent();
    OnPointerClickEvent.Fire();
}

void BaseButton::OnPointerDown(const PointerEvent&) {
    if (!GetButton().HasSettled()) return;
    if (playDownSound_) Play(SoundType::Common::ButtonDown);
    // Neither this event nor the one for pointer up depends on `IsInteractable`, so a listener
    // that cares has to ask.
    OnPointerDownEvent.Fire();
}

void BaseButton::OnPointerUp(const PointerEvent&) {
    if (!GetButton().PressBeganSettled()) return;
    if (playUpSound_) Play(SoundType::Common::ButtonUp);
    OnPointerUpEvent.Fire();
}

void BaseButton::SetInteractable(bool isInteractable) {
    GetButton().SetInteractable(isInteractable);
}

void BaseButton::SetCanvasState(bool isEnabled) {
    if (auto* canvas = GetNode().GetComponent<Canvas>()) canvas->SetEnabled(isEnabled);
}

void BaseButton::SetCanvasInteractable(bool isInteractable) {
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) group->SetInteractable(isInteractable);
}

void BaseButton::SetBlocksRaycasts(bool blocksRaycasts) {
    if (auto* group = GetNode().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(blocksRaycasts);
}

void BaseButton::PlaySound() {
    Play(IsInteractable() ? SoundType::Common::ButtonTap : SoundType::Common::ButtonInactive);
}

void BaseButton::TriggerHaptic() {
    Haptics::PlayHaptic(IsInteractable() ? HapticPreset::Selection : HapticPreset::Warning);
}

void BaseButton::LogEvent() {
    Log::Info("Button clicked: {}", Description());
}

void BaseButton::Play(std::string_view soundName) const {
    if (soundService_) soundService_->Play(soundName);
}

}  // namespace Sanavel
