// Small components that content adds to a button, and that no code refers to.
#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/audio/sound_service.h"
#include "game/core/buttons/toggle_buttons.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {

// Plays a sound for a pointer event if that event's flag is on. By default a whole press gives one
// sound, on the click, because the down and up flags start false.
class ButtonSound : public Component, public IPointerHandler {
public:
    static void Describe(Fields<ButtonSound>& f) {
        f.Optional("playTapSound", &ButtonSound::playTapSound_);
        f.Optional("playDownSound", &ButtonSound::playDownSound_);
        f.Optional("playUpSound", &ButtonSound::playUpSound_);
        // The service is optional, so PlayIf tests it for null and the component stays silent in a
        // scene that has none.
        f.InjectOptional(&ButtonSound::soundService_);
    }

    void OnPointerClick(const PointerEvent&) override { PlayIf(playTapSound_, SoundType::Common::ButtonTap); }
    void OnPointerDown(const PointerEvent&) override { PlayIf(playDownSound_, SoundType::Common::ButtonDown); }
    void OnPointerUp(const PointerEvent&) override { PlayIf(playUpSound_, SoundType::Common::ButtonUp); }

private:
    void PlayIf(bool isWanted, std::string_view soundName) const {
        if (isWanted && soundService_) soundService_->Play(soundName);
    }

    bool playTapSound_ = true;
    bool playDownSound_ = false;
    bool playUpSound_ = false;
    SoundService* soundService_ = nullptr;
};

// Answers both the press and the release with the same preset, so one tap gives two pulses. The
// click itself is not handled here.
class ButtonHaptic : public Component, public IPointerHandler {
public:
    static void Describe(Fields<ButtonHaptic>& f) { f.Optional("hapticPresetType", &ButtonHaptic::hapticPresetType_); }

    void OnPointerDown(const PointerEvent&) override { Haptics::PlayHaptic(hapticPresetType_); }
    void OnPointerUp(const PointerEvent&) override { Haptics::PlayHaptic(hapticPresetType_); }

private:
    HapticPreset hapticPresetType_ = HapticPreset::SoftImpact;
};

/// Makes the toggle on its node look like a switch with a sliding ball.
class CustomToggleButtonBehaviour : public Component {
public:
    // The nodes, images and sprites are required because Initialize and Slide use them with no
    // null test. The two colours may be left out, since they have defaults.
    static void Describe(Fields<CustomToggleButtonBehaviour>& f) {
        using Self = CustomToggleButtonBehaviour;
        f.Required("ball", &Self::ball_);
        f.Required("background", &Self::background_);
        f.Required("ballOnPosition", &Self::ballOnPosition_);
        f.Required("ballOffPosition", &Self::ballOffPosition_);
        f.Required("buttonImage", &Self::buttonImage_);
        f.Required("onButton", &Self::onButton_);
        f.Required("offButton", &Self::offButton_);
        f.Optional("onBackgroundColor", &Self::onBackgroundColor_);
        f.Optional("offBackgroundColor", &Self::offBackgroundColor_);
    }

    // Jumps straight to the given state with no tween, which suits the first frame. It reads
    // nothing from the toggle, so the caller must pass the right state.
    void Initialize(bool toggleState) {
        ball_->SetLocalPosition(BallPosition(toggleState));
        background_->SetColor(BackgroundColor(toggleState));
        buttonImage_->SetSprite(toggleState ? onButton_ : offButton_);
    }
    void SetOn(Seconds duration, Seconds delay) { Slide(true, duration, delay); }
    void SetOff(Seconds duration, Seconds delay) { Slide(false, duration, delay); }

private:
    static constexpr Seconds kSlideTime = 0.2s;
    static constexpr Seconds kSlideDelay = 0.05s;

    // The toggle is looked up here because OnEnable needs it to subscribe. A node without one
    // leaves the handle empty: both event hooks return early and OnStart shows the off look.
    void OnCreate() override { toggle_ = GetNode().GetComponent<BaseToggleButton>(); }
    void OnStart() override { Initialize(toggle_ && toggle_->ToggleState()); }

    void OnEnable() override {
        if (!toggle_) return;
        // Subscriptions are keyed by this component, so OnDisable can take them off with the same
        // key. Without that, the lambdas would go on using `this` after the component is gone.
        toggle_->OnToggleOnEvent.Subscribe(this, [this] { SetOn(kSlideTime, kSlideDelay); });
        toggle_->OnToggleOffEvent.Subscribe(this, [this] { SetOff(kSlideTime, kSlideDelay); });
    }

    void OnDisable() override {
        if (!toggle_) return;
        toggle_->OnToggleOnEvent.Unsubscribe(this);
        toggle_->OnToggleOffEvent.Unsubscribe(this);
    }

    // Takes the position from a marker node at the time of the call. It is a local position, so
    // the ball and both markers need parents with the same frame for the ball to land on the
    // marker.
    Vec3 BallPosition(bool on) const { return (on ? ballOnPosition_ : ballOffPosition_)->LocalPosition(); }
    Color BackgroundColor(bool on) const { return on ? onBackgroundColor_ : offBackgroundColor_; }

    // The sprite changes at once, while the ball and the background wait for the delay and then
    // move together. With the toggle's values, the wait ends at 0.05 s and the slide at 0.25 s.
    void Slide(bool on, Seconds duration, Seconds delay) {
        Tween::Property(background_, &Image::GetColor, &Image::SetColor, BackgroundColor(on), duration).Delay(delay);
        Tween::LocalMove(ball_, BallPosition(on), duration).Delay(delay).Ease(Ease::OutCubic);
        buttonImage_->SetSprite(on ? onButton_ : offButton_);
    }

    Handle<Node> ball_, ballOnPosition_, ballOffPosition_;
    Handle<Image> background_, buttonImage_;
    Sprite onButton_, offButton_;
    // The parsed colour is dereferenced with no test, so the literal has to stay a valid colour.
    Color onBackgroundColor_ = *Color::Parse("#EAFAE7");
    Color offBackgroundColor_ = *Color::Parse("#F3F3F3");
    Handle<BaseToggleButton> toggle_;
};

class Rotate : public Component {
public:
    static void Describe(Fields<Rotate>& f) {
        f.Optional("duration", &Rotate::duration_);
        f.Action("Rotate360Degrees", &Rotate::Rotate360Degrees);
    }

    /// Ignored during a turn.
    Task<> Rotate360Degrees() {
        // The exchange reads the old flag and sets it in one step: the first call gets false and
        // goes on, and a call during the turn gets true and leaves.
        if (std::exchange(isWorking_, true)) co_return;
        // A turn of 360 degrees ends in the orientation it began with, so the angle must not be
        // wrapped or there would be nothing to animate.
        Tween::Rotate(&GetNode(), kForward * 360.f, duration_, Turn::Unwrapped);
        // Waits as long as the tween runs, so the flag is cleared when the turn is over and a new
        // one can start.
        co_await Delay(duration_);
        isWorking_ = false;
    }

private:
    Seconds duration_ = 1s;
    bool isWorking_ = false;
};

REGISTER_TYPE(ButtonSound);
REGISTER_TYPE(ButtonHaptic);
REGISTER_TYPE(CustomToggleButtonBehaviour);
REGISTER_TYPE(Rotate);

}  // namespace Sanavel
