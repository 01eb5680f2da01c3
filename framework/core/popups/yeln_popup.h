#pragma once

#include "engine/async/task.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/template.h"
#include "framework/prelude.h"

namespace Engine {
class Image;
}

namespace YelnGames::Framework {

/// The base of the framework's own popups, which need nothing of the game.
class YelnPopup : public Component {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        /// An injected, inactive instance under `parent`.
        virtual YelnPopup& Create(const Template& popupTemplate, Node* parent) = 0;
    };

    static void Describe(Fields<YelnPopup>& f);

    /// Grows the content from nothing while the background fades in.
    void Show(Seconds animationDuration);
    /// Fires `YelnPopupOnCloseSignal` and destroys the popup at once.
    void Close();

    static float EaseOutBack(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);

protected:
    /// Fills in the texts and buttons, before the popup's first frame.
    virtual void Init() = 0;

    void OnLoaded() override;
    void OnStart() override;

private:
    void OnFadeUpdate(float newAlpha);
    /// Calls `apply` once a frame with the share of `duration` that has passed, which is 1 at the last call.
    Task<> Animate(Seconds duration, std::function<void(float)> apply);

    SignalBus* signalBus_ = nullptr;
    Handle<Image> background_;
    Handle<Node> popupContent_;
    float authoredAlpha_ = 1;
    bool wasShown_ = false;
};

struct YelnPopupOnCloseSignal {
    Handle<Framework::YelnPopup> YelnPopup;
};

class YelnPopupFactory : public YelnPopup::Factory {
public:
    explicit YelnPopupFactory(Container& container) : container_(container) {}

    YelnPopup& Create(const Template& popupTemplate, Node* parent) override {
        return Instantiate<YelnPopup>(popupTemplate, {.parent = parent, .container = &container_, .active = false});
    }

private:
    Container& container_;
};

}  // namespace YelnGames::Framework
