/*
 * Keeps an on/off state, shows it through whichever looks are switched on, and fires an event when
 * a tap changes it. A plain toggle holds the state in its own field, while the sound, music and
 * haptic toggles read it from a service, so their look and events follow what the service reports.
 * The base click handler runs first, then the flip, the event and the redraw. The settings tray
 * has a click path of its own, since its state changes together with an animation and a timer that
 * closes it.
 */
#include "game/core/buttons/toggle_buttons.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/music_service.h"
#include "game/core/audio/sound_service.h"
#include "game/core/save/data_service.h"

namespace Sanavel {
namespace {

constexpr float kHalfTurn = 180;

}  // namespace

REGISTER_TYPE(DefaultToggleButton);
REGISTER_TYPE(ToggleSoundButton);
REGISTER_TYPE(ToggleMusicButton);
REGISTER_TYPE(ToggleHapticButton);
REGISTER_TYPE(ToggleSettingsButton);

// All of these are optional, so a button authors just the looks it uses. The update methods skip a
// look whose flag is off or whose parts are missing.
void BaseToggleButton::Describe(Fields<BaseToggleButton>& f) {
    f.Base<BaseButton>();
    f.Optional("buttonIcon", &BaseToggleButton::buttonIcon_);
    f.Optional("buttonText", &BaseToggleButton::buttonText_);
    f.Optional("useColor", &BaseToggleButton::useColor_);
    f.Optional("enabledColor", &BaseToggleButton::enabledColor_);
    f.Optional("disabledColor", &BaseToggleButton::disabledColor_);
    f.Optional("useIcon", &BaseToggleButton::useIcon_);
    f.Optional("enabledIcon", &BaseToggleButton::enabledIcon_);
    f.Optional("disabledIcon", &BaseToggleButton::disabledIcon_);
    f.Optional("useText", &BaseToggleButton::useText_);
    f.Optional("enabledText", &BaseToggleButton::enabledText_);
    f.Optional("disabledText", &BaseToggleButton::disabledText_);
    f.Optional("useSceneObject", &BaseToggleButton::useSceneObject_);
    f.Optional("enabledSceneObject", &BaseToggleButton::enabledSceneObject_);
    f.Optional("disabledSceneObject", &BaseToggleButton::disabledSceneObject_);
    f.Optional("onToggleOnEvent", &BaseToggleButton::OnToggleOnEvent);
    f.Optional("onToggleOffEvent", &BaseToggleButton::OnToggleOffEvent);
}

// UpdateButton has to come last. With useSceneObject_ on, both nodes are first made active, and
// the update then turns off the one that does not match the state.
void BaseToggleButton::Initialize(bool toggleState) {
    SetToggleState(toggleState);
    // The icon serves two looks, so it stays visible when either the sprite or the colour is in
    // use.
    if (buttonIcon_) buttonIcon_->GetNode().SetActive(useIcon_ || useColor_);
    if (buttonText_) buttonText_->GetNode().SetActive(useText_);
    if (enabledSceneObject_) enabledSceneObject_->SetActive(useSceneObject_);
    if (disabledSceneObject_) disabledSceneObject_->SetActive(useSceneObject_);
    UpdateButton();
}

void BaseToggleButton::OnPointerClick(const PointerEvent& event) {
    // Runs before the flip, so whatever reads ToggleState() in the base handler sees the state
    // from before the tap, unless a subclass has changed it already.
    BaseButton::OnPointerClick(event);
    OnToggle();
}

void BaseToggleButton::PlaySound() {
    using Sounds = SoundType::Common;
    // Being disabled outranks the state: a disabled toggle gives the inactive sound whether it is
    // on or off.
    Play(!IsInteractable() ? Sounds::ButtonInactive : ToggleState() ? Sounds::ButtonEnabled : Sounds::ButtonDisabled);
}

void BaseToggleButton::OnToggle() {
    SetToggleState(!ToggleState());
    // The event is chosen by the state after the flip. Listeners run before the redraw, so a state
    // they change is the one that gets drawn.
    FireToggleEvent();
    UpdateButton();
}

void BaseToggleButton::UpdateButton() {
    UpdateColor();
    UpdateIcon();
    UpdateText();
    UpdateSceneObject();
}

void BaseToggleButton::UpdateColor() {
    if (useColor_ && buttonIcon_) buttonIcon_->SetColor(ToggleState() ? enabledColor_ : disabledColor_);
}

void BaseToggleButton::UpdateIcon() {
    // Both sprites must be set, else the image keeps the sprite it has in both states.
    if (!useIcon_ || !buttonIcon_ || !enabledIcon_ || !disabledIcon_) return;
    buttonIcon_->SetSprite(ToggleState() ? enabledIcon_ : disabledIcon_);
}

void BaseToggleButton::UpdateText() {
    if (useText_ && buttonText_) buttonText_->SetText(ToggleState() ? enabledText_ : disabledText_);
}

void BaseToggleButton::UpdateSceneObject() {
    if (!useSceneObject_ || !enabledSceneObject_ || !disabledSceneObject_) return;
    enabledSceneObject_->SetActive(ToggleState());
    disabledSceneObject_->SetActive(!ToggleState());
}

// ToggleState() reads the service in these classes. With sound on, a tap stores false, and the
// base then fires the off event and draws the off look. OnToggle also writes the inherited field,
// but ToggleState() does not read that here, so the setting is not flipped back.
void SettingToggleButton::OnPointerClick(const PointerEvent& event) {
    Store(!ToggleState());
    BaseToggleButton::OnPointerClick(event);
}

bool ToggleSoundButton::ToggleState() const {
    // Without a service the toggle reads as off, and since Store then does nothing, a tap fires
    // the off event again.
    return soundService_ && soundService_->IsSoundEnabled();
}

void ToggleSoundButton::Store(bool setting) {
    if (soundService_) soundService_->SetSoundEnabled(setting);
}

void ToggleMusicButton::Describe(Fields<ToggleMusicButton>& f) {
    f.Base<BaseToggleButton>();
    // The methods below use this service with no null test, so the button needs a scene that
    // provides it.
    f.Inject(&ToggleMusicButton::musicService_);
}

bool ToggleMusicButton::ToggleState() const {
    return musicService_->IsMusicEnabled();
}

void ToggleMusicButton::Store(bool setting) {
    musicService_->SetMusicEnabled(setting);
}

bool ToggleHapticButton::ToggleState() const {
    return dataService_->IsHapticEnabled();
}

void ToggleHapticButton::Store(bool setting) {
    dataService_->SetHapticEnabled(setting);
}

void ToggleSettingsButton::Describe(Fields<ToggleSettingsButton>& f) {
    f.Base<BaseToggleButton>();
    f.Required("iconTransform", &ToggleSettingsButton::iconTransform_);
    f.Required("parentTransform", &ToggleSettingsButton::parentTransform_);
    f.Optional("animDuration", &ToggleSettingsButton::animDuration_);
    f.Optional("autoCloseWaitTime", &ToggleSettingsButton::autoCloseWaitTime_);
    f.Optional("minSize", &ToggleSettingsButton::minSize_);
    f.Optional("maxSize", &ToggleSettingsButton::maxSize_);
}

// The tray moves first, so the base handler sees the new state. BaseToggleButton's handler is
// bypassed because its OnToggle would flip the state a second time. The event is fired here, so
// closing by the timer fires none.
void ToggleSettingsButton::OnPointerClick(const PointerEvent& event) {
    ToggleState() ? CloseSettings() : OpenSettings();
    BaseButton::OnPointerClick(event);
    FireToggleEvent();
}

void ToggleSettingsButton::OpenSettings() {
    if (ToggleState()) return;
    MoveTray(true);
    // A stop source that was stopped once stays stopped, so each opening needs a fresh one for its
    // timer.
    CRAutoCloseSettings(Renew(autoClose_));
}

void ToggleSettingsButton::CloseSettings() {
    if (!ToggleState()) return;
    MoveTray(false);
    // Ends the timer of this opening. Otherwise, with a 5 s wait, a tray opened at 0 s, closed at
    // 2 s and reopened at 3 s would close at 5 s instead of 8 s.
    autoClose_.request_stop();
}

void ToggleSettingsButton::MoveTray(bool open) {
    SetToggleState(open);
    // Turns are relative: one that was cut short would leave the icon askew for good.
    Tween::KillAll(iconTransform_, true);
    // Opening turns by -180 and closing by +180, so a full cycle brings the icon back to its first
    // angle.
    Tween::LocalRotate(iconTransform_, {0, 0, open ? -kHalfTurn : kHalfTurn}, animDuration_, Turn::Unwrapped)
        .Relative();
    // Starts from the current size and rounds each step to whole units. The lambdas hold a copy of
    // the handle and not `this`, so the tween does not reach through the button.
    Tween::To<Vec2>(
        parentTransform_, [tray = parentTransform_] { return tray->SizeDelta(); },
        [tray = parentTransform_](Vec2 size) { tray->SetSizeDelta(glm::round(size)); }, open ? maxSize_ : minSize_,
        animDuration_);
    UpdateButton();
}

Task<> ToggleSettingsButton::CRAutoCloseSettings(std::stop_token stop) {
    co_await Delay(autoCloseWaitTime_, stop);
    CloseSettings();
}

}  // namespace Sanavel
