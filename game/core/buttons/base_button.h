#pragma once

#include <string>

#include "engine/scene/authored_event.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer.h"
#include "game/prelude.h"

namespace Engine {
class Button;
}

namespace Sanavel {

class DataService;
class SoundService;

/// Sits beside a `Button` and adds the game's feedback to a tap. Sound and haptics also answer a tap on a disabled one.
class BaseButton : public Component, public IPointerHandler {
public:
    static void Describe(Fields<BaseButton>& f);

    Button& GetButton() const;
    /// The authored label for the log, else the class's name.
    std::string Description() const;
    bool IsInteractable() const;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    /// Fires the click event and does nothing else.
    void Trigger() { OnPointerClickEvent.Fire(); }

    virtual void SetActive(bool isActive) { GetNode().SetActive(isActive); }
    virtual void SetInteractable(bool isInteractable);
    // Each does nothing when the node has no canvas, or no canvas group.
    void SetCanvasState(bool isEnabled);
    void SetCanvasInteractable(bool isInteractable);
    void SetBlocksRaycasts(bool blocksRaycasts);

    AuthoredEvent OnPointerClickEvent, OnPointerDownEvent, OnPointerUpEvent;

protected:
    virtual void PlaySound();
    virtual void TriggerHaptic();
    virtual void LogEvent();

    /// Silent in a scene without a sound service.
    void Play(std::string_view soundName) const;

    SoundService* soundService_ = nullptr;
    DataService* dataService_ = nullptr;

private:
    std::string description_;
    bool playClickSound_ = true;
    bool playDownSound_ = true;
    bool playUpSound_ = true;
    bool triggerHaptic_ = true;
    bool logEvent_ = true;
};

class DefaultButton : public BaseButton {};

}  // namespace Sanavel
