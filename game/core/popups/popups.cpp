/*
 * Gives the concrete popups their behaviour on top of `BasePopup`. The no-internet popup raises
 * its canvas when it appears and refuses to close while offline. The settings popup fills its
 * toggles from `DataService` when it is enabled, and passes each change back to that service and,
 * for sound, to the two sound services as well.
 */
#include "game/core/popups/popups.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/yeln_framework.h"
#include "game/core/application_service.h"
#include "game/core/audio/audio_service.h"
#include "game/core/audio/sound_service.h"
#include "game/core/buttons/toggle_buttons.h"
#include "game/core/save/data_service.h"

namespace Sanavel {
namespace {

constexpr int kNoInternetSortingOrder = 200;

void LogSwitch(const std::string& name, bool status) {
    YelnLog::Log("SettingsPopup", name + (status ? " enabled." : " disabled."));
}

}  // namespace

REGISTER_TYPE(LoadingPopup);
REGISTER_TYPE(TransitionPopup);
REGISTER_TYPE(NoInternetPopup);
REGISTER_TYPE(SettingsPopup);

void NoInternetPopup::Describe(Fields<NoInternetPopup>& f) {
    f.Base<BasePopup>();
    f.Action("OnCloseButtonPressed", &NoInternetPopup::OnCloseButtonPressed);
}

void NoInternetPopup::OnCloseButtonPressed() {
    // While the device is offline a press does nothing and the popup stays up.
    if (ApplicationService::HasInternetReachability()) Disappear();
}

void NoInternetPopup::PreAppear() {
    // The base hook pauses the level, so it has to be called from here.
    BasePopup::PreAppear();
    SetLayer();
}

void NoInternetPopup::SetLayer() {
    // The popup's own node must carry a `Canvas`, because the sorting is set on that one and not
    // on the canvas it was created under.
    Canvas& canvas = GetNode().Require<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayer(SortingLayer::UI);
    canvas.SetSortingOrder(kNoInternetSortingOrder);
}

void SettingsPopup::Describe(Fields<SettingsPopup>& f) {
    f.Base<BasePopup>();
    f.Required("soundToggle", &SettingsPopup::soundToggle_);
    f.Required("hapticToggle", &SettingsPopup::hapticToggle_);
    f.Required("tcfButton", &SettingsPopup::tcfButton_);
    f.Inject(&SettingsPopup::dataService_);
    f.Inject(&SettingsPopup::soundService_);
    f.Inject(&SettingsPopup::audioService_);
    f.Action("OnCloseButtonPressed", &SettingsPopup::OnCloseButtonPressed);
    f.Action("OnSoundToggle", &SettingsPopup::OnSoundToggle);
    f.Action("OnHapticToggle", &SettingsPopup::OnHapticToggle);
    f.Action("OnWithdrawConsentButtonPressed", &SettingsPopup::OnWithdrawConsentButtonPressed);
}

void SettingsPopup::OnSoundToggle(bool status) {
    LogSwitch("Sound", status);
    soundService_->SetSoundEnabled(status);
    audioService_->SetSoundEnabled(status);
    // Storing comes last because it also fires `OnSoundStatusChanged`, whose listeners then find
    // both services already switched.
    dataService_->SetSoundEnabled(status);
}

void SettingsPopup::OnHapticToggle(bool status) {
    LogSwitch("Haptic", status);
    // `DataService` passes this on to the haptic device itself, so no other service is told.
    dataService_->SetHapticEnabled(status);
}

void SettingsPopup::OnEnable() {
    soundToggle_->Initialize(dataService_->IsSoundEnabled());
    hapticToggle_->Initialize(dataService_->IsHapticEnabled());
}

void SettingsPopup::PreAppear() {
    BasePopup::PreAppear();
    // Decided at each appearance, so a popup that is shown again follows the current answer.
    tcfButton_->SetActive(YelnFramework::IsOptionsDialogRequired());
    // One click makes one request, however often the popup appears.
    tcfButton_->OnPointerClickEvent.Unsubscribe(this);
    tcfButton_->OnPointerClickEvent.Subscribe(this, [] { YelnFramework::OnShowOptionsDialogButtonClicked(); });
}

}  // namespace Sanavel
