#pragma once

#include "game/core/popups/base_popup.h"

namespace Sanavel {

class AudioService;
class BaseToggleButton;
class DataService;
class DefaultButton;
class SoundService;

/// Keeps the player waiting during a slow step, such as a rewarded video.
class LoadingPopup : public BasePopup {};

class TransitionPopup : public BasePopup {};

/// Stays above everything else until the device is on a network again.
class NoInternetPopup : public BasePopup {
public:
    static void Describe(Fields<NoInternetPopup>& f);

    void OnCloseButtonPressed();

private:
    void PreAppear() override;
    void SetLayer();
};

class SettingsPopup : public BasePopup {
public:
    static void Describe(Fields<SettingsPopup>& f);

    void OnCloseButtonPressed() { Disappear(); }
    void OnSoundToggle(bool status);
    void OnHapticToggle(bool status);
    /// Consent is changed in the privacy options instead.
    void OnWithdrawConsentButtonPressed() {}

private:
    void OnEnable() override;
    void PreAppear() override;

    DataService* dataService_ = nullptr;
    SoundService* soundService_ = nullptr;
    AudioService* audioService_ = nullptr;
    Handle<BaseToggleButton> soundToggle_;
    Handle<BaseToggleButton> hapticToggle_;
    Handle<DefaultButton> tcfButton_;
};

}  // namespace Sanavel
