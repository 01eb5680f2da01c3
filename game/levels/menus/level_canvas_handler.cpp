/*
 * Fades one level's interface in and out and shows its header text as a hint. Appear switches the
 * canvas on as the fade starts, and Disappear switches it off after the fade ends, so the canvas
 * is enabled while its alpha changes. Between OnEnable and OnDisable it listens for game state
 * changes and leaves by itself on a win or a failure.
 */
#include "game/levels/menus/level_canvas_handler.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/hints/tutorial_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kFadeTime = 0.25s;

}  // namespace

REGISTER_TYPE(HeaderTextTutorialPosition);
REGISTER_TYPE(LevelCanvasHandler);

void LevelCanvasHandler::Describe(Fields<LevelCanvasHandler>& f) {
    f.Required("_canvas", &LevelCanvasHandler::canvas_);
    f.Required("_uiGroup", &LevelCanvasHandler::uiGroup_);
    f.Required("_headerTextTutorialPosition", &LevelCanvasHandler::headerTextTutorialPosition_);
    f.Inject(&LevelCanvasHandler::tutorialService_);
    f.Inject(&LevelCanvasHandler::signalBus_);
    f.Action("Appear", &LevelCanvasHandler::Appear);
    f.Action("TryShowHeaderText", &LevelCanvasHandler::TryShowHeaderText);
    f.Action("TryHideHeaderText", &LevelCanvasHandler::TryHideHeaderText);
}

void LevelCanvasHandler::Appear() {
    // Stops an earlier fade out, which would otherwise pull the alpha down again and switch the
    // canvas off when it completed.
    Tween::KillAll(uiGroup_);
    Tween::Fade(uiGroup_, 1, kFadeTime).Owner(this).OnStart([this] { SetCanvasState(true); });
}

void LevelCanvasHandler::Disappear() {
    Tween::KillAll(uiGroup_);
    // Input stays on during the fade, since SetCanvasState(false) waits for its end.
    Tween::Fade(uiGroup_, 0, kFadeTime).Owner(this).OnComplete([this] { SetCanvasState(false); });
}

void LevelCanvasHandler::SetCanvasState(bool isEnabled) {
    canvas_->SetEnabled(isEnabled);
    uiGroup_->SetBlocksRaycasts(isEnabled);
    uiGroup_->SetInteractable(isEnabled);
}

void LevelCanvasHandler::TryShowHeaderText(const std::string& headerText) {
    if (headerText.empty()) return;
    headerTextTutorial_ = tutorialService_->Create<HeaderTextTutorial>();
    // Without a matching template there is nothing to place, and the null handle makes
    // TryHideHeaderText do nothing as well.
    if (!headerTextTutorial_) return;
    // Position and text are both in place before the hint appears.
    headerTextTutorial_->SetAppearPosition(headerTextTutorialPosition_->GetPosition());
    headerTextTutorial_->SetText(headerText);
    headerTextTutorial_->Appear();
}

void LevelCanvasHandler::TryHideHeaderText() {
    if (headerTextTutorial_) headerTextTutorial_->Disappear();
}

void LevelCanvasHandler::OnEnable() {
    signalBus_->Subscribe<GameStateSignal>(this, &LevelCanvasHandler::OnGameStateChanged);
}

void LevelCanvasHandler::OnDisable() {
    signalBus_->Unsubscribe<GameStateSignal>(this);
}

void LevelCanvasHandler::OnGameStateChanged(const GameStateSignal& signal) {
    // Other states leave the interface as it is; showing it takes a call to Appear.
    if (signal.gameState == GameState::Won || signal.gameState == GameState::Failed) Disappear();
}

}  // namespace Sanavel
