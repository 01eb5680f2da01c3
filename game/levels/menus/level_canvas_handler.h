#pragma once

#include "engine/scene/node.h"
#include "game/levels/game_state.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class SignalBus;
}  // namespace Engine

namespace Sanavel {

class HeaderTextTutorial;
class TutorialService;

/// Marks where the header text goes.
class HeaderTextTutorialPosition : public Component {
public:
    Vec2 GetPosition() const { return Vec2(GetNode().LocalPosition()); }
};

/// The interface that belongs to one level. It fades out when that is won or failed.
class LevelCanvasHandler : public Component {
public:
    static void Describe(Fields<LevelCanvasHandler>& f);

    void Appear();
    void Disappear();
    void SetCanvasState(bool isEnabled);
    /// Does nothing for an empty text.
    void TryShowHeaderText(const std::string& headerText);
    void TryHideHeaderText();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(const GameStateSignal& signal);

    Handle<Canvas> canvas_;
    Handle<CanvasGroup> uiGroup_;
    Handle<HeaderTextTutorialPosition> headerTextTutorialPosition_;
    Handle<HeaderTextTutorial> headerTextTutorial_;
    TutorialService* tutorialService_ = nullptr;
    SignalBus* signalBus_ = nullptr;
};

}  // namespace Sanavel
