/*
 * Carries a tool through its life: it is initialised for one kind of ailment, grows into view,
 * follows the pause state, and shrinks away before it is destroyed. `isShown_` guards both
 * scalings, so repeated calls do nothing. Achievements are evaluated when an ailment of the tool's
 * kind is destroyed and when the tool begins to hide.
 */
#include "game/levels/tools/tool_handler.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"
#include "game/core/signals.h"
#include "game/levels/game_service.h"
#include "game/levels/hints/tutorial_service.h"
#include "game/meta/achievements/achievement_handler.h"

namespace Sanavel {
namespace {

constexpr Seconds kScaleTime = 0.35s;

}  // namespace

void ToolHandler::Describe(Fields<ToolHandler>& f) {
    f.Base<HandlerBase>();
    f.Inject(&ToolHandler::signalBus_);
    f.Inject(&ToolHandler::diseaseService_);
    f.Inject(&ToolHandler::cameraService_);
    f.Inject(&ToolHandler::gameService_);
    f.Inject(&ToolHandler::tutorialService_);
    f.Inject(&ToolHandler::organHandler_);
    f.Optional("workingPoint", &ToolHandler::workingPoint_);
    f.Optional("head", &ToolHandler::head_);
}

void ToolHandler::Init(DiseaseData* diseaseData) {
    diseaseData_ = diseaseData;
    // The signal tells of changes, so the state at creation has to be asked for.
    canMove_ = !gameService_->IsGamePaused();
    signalBus_->Subscribe<DiseaseDestroyed>(this, [this](const DiseaseDestroyed& signal) {
        if (signal.Disease->Data() == diseaseData_) signal.Disease->EvaluateAchievement();
    });
}

void ToolHandler::OnStart() {
    // The touch-down of a finger that was there before the tool has already passed, so it is
    // handed on here.
    if (InputManager::ScreenTouchingRegardless()) OnTouchDown();
}

void ToolHandler::OnEnable() {
    signalBus_->Subscribe<GameStateSignal>(
        this, [this](const GameStateSignal& signal) { canMove_ = signal.gameState != GameState::Paused; });
}

void ToolHandler::OnDisable() {
    signalBus_->Unsubscribe<GameStateSignal>(this);
}

void ToolHandler::Show() {
    if (std::exchange(isShown_, true)) return;
    GetNode().SetActive(true);
    Node& scaled = ScaleTransform();
    // Read before the scale is set to zero, since it is what the tween grows back to.
    const Vec3 scale = scaled.LocalScale();
    scaled.SetLocalScale({});
    Tween::Scale(&scaled, scale, kScaleTime).Ease(Ease::OutCubic).Id(this);
}

void ToolHandler::Hide(std::function<void()> callback) {
    if (!std::exchange(isShown_, false)) return;
    Tween shrink = Tween::Scale(&ScaleTransform(), 0.f, kScaleTime).Ease(Ease::InBack).Id(this);
    // Runs when the shrinking is complete, whereas the achievements below are evaluated at once,
    // while the nodes still exist.
    if (callback) shrink.OnComplete(std::move(callback));
    EvaluateAchievement();
}

void ToolHandler::DestroyYourself() {
    // A second call during the shrinking does nothing, because `isShown_` is already false.
    Hide([this] { GetNode().Destroy(); });
}

Vec2 ToolHandler::WorldToCanvas(Vec3 point) const {
    return Canvas::FromScreen(cameraService_->GetMainCamera()->WorldToScreenPoint(point));
}

void ToolHandler::EvaluateAchievement() {
    AchievementHandler::EvaluateAllUnder(GetNode());
}

}  // namespace Sanavel
