#pragma once

#include <stop_token>

#include "engine/async/task.h"
#include "engine/ui/sprite.h"
#include "game/core/buttons/base_button.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Sanavel {

class MusicService;

/// A button that is on or off, and shows it by colour, icon, label or a pair of nodes.
class BaseToggleButton : public BaseButton {
public:
    static void Describe(Fields<BaseToggleButton>& f);

    virtual bool ToggleState() const { return toggleState_; }
    virtual void SetToggleState(bool toggleState) { toggleState_ = toggleState; }
    /// Sets the state and the look without firing an event.
    virtual void Initialize(bool toggleState);

    /// Flips the state, also when the button is disabled.
    void OnPointerClick(const PointerEvent& event) override;

    bool IsButtonIconRequired() const { return (useColor_ || useIcon_) && !buttonIcon_; }
    bool IsButtonTextRequired() const { return useText_ && !buttonText_; }

    AuthoredEvent OnToggleOnEvent, OnToggleOffEvent;

protected:
    void PlaySound() override;
    virtual void OnToggle();
    virtual void UpdateButton();
    virtual void UpdateColor();
    virtual void UpdateIcon();
    virtual void UpdateText();
    virtual void UpdateSceneObject();
    void FireToggleEvent() const { (ToggleState() ? OnToggleOnEvent : OnToggleOffEvent).Fire(); }

private:
    Handle<Image> buttonIcon_;
    Handle<Text> buttonText_;
    bool useColor_ = false;
    Color enabledColor_;
    Color disabledColor_{1, 1, 1, 0.2f};
    bool useIcon_ = false;
    Sprite enabledIcon_, disabledIcon_;
    bool useText_ = false;
    std::string enabledText_ = "ON";
    std::string disabledText_ = "OFF";
    bool useSceneObject_ = false;
    Handle<Node> enabledSceneObject_, disabledSceneObject_;
    bool toggleState_ = false;
};

class DefaultToggleButton : public BaseToggleButton {};

/// A toggle whose state is a service's setting. The setting flips first, so the click's sound names the new state.
class SettingToggleButton : public BaseToggleButton {
public:
    void OnPointerClick(const PointerEvent& event) final;

protected:
    void OnStart() override { Initialize(ToggleState()); }
    virtual void Store(bool setting) = 0;
};

class ToggleSoundButton : public SettingToggleButton {
public:
    bool ToggleState() const override;

private:
    void Store(bool setting) override;
};

class ToggleMusicButton : public SettingToggleButton {
public:
    static void Describe(Fields<ToggleMusicButton>& f);

    bool ToggleState() const override;

private:
    void Store(bool setting) override;

    MusicService* musicService_ = nullptr;
};

class ToggleHapticButton : public SettingToggleButton {
public:
    bool ToggleState() const override;

private:
    void Store(bool setting) override;
};

/// Opens and closes a tray of settings, which also closes by itself after a while.
class ToggleSettingsButton : public BaseToggleButton {
public:
    static void Describe(Fields<ToggleSettingsButton>& f);

    void OnPointerClick(const PointerEvent& event) override;
    void OpenSettings();
    void CloseSettings();

private:
    void MoveTray(bool open);
    Task<> CRAutoCloseSettings(std::stop_token stop);

    Handle<Node> iconTransform_;
    Handle<RectTransform> parentTransform_;
    Seconds animDuration_ = 0.3s;
    Seconds autoCloseWaitTime_ = 5s;
    Vec2 minSize_{128, 128};
    Vec2 maxSize_{128, 256};
    std::stop_source autoClose_;
};

}  // namespace Sanavel
