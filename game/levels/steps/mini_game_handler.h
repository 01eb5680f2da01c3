#pragma once

#include "engine/async/task.h"
#include "game/levels/data/handler_base.h"
#include "game/levels/data/mini_game_data.h"

namespace Engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace Engine

namespace Sanavel {

class GameService;
class SceneService;

/// Runs a level: sets every step up, plays them in turn and reports the win. Without "Data" it plays the level
/// service's current level, so that one scene serves every level.
class MiniGameHandler : public HandlerBase<MiniGameData>, public IInitializable {
public:
    static void Describe(Fields<MiniGameHandler>& f);

    void Initialize() override;

protected:
    void OnUpdate() override;

private:
    enum class Stage { Waiting, Treating, Ended };

    std::vector<MiniGameStep>& MiniGameSteps() const { return Data()->MiniGameSteps(); }
    Task<> StartMiniGame();
    Task<> StartStep(Seconds delay);
    void HandleStepProgressChange(MiniGameStep::Progress progress);
    Task<> CompleteStepAsync();
    Task<> CompleteLevel();
    void DebugSignal() const;

    SignalBus* signalBus_ = nullptr;
    GameService* gameService_ = nullptr;
    SceneService* sceneService_ = nullptr;
    LevelService* levelService_ = nullptr;
    AnalyticsService* analyticsService_ = nullptr;
    Handle<ToolService> toolService_;
    Handle<StepCompleteParticleHandler> particleHandler_;
    Handle<VirtualCamera> organCamera_;
    Handle<ParticleSystem> cleanParticle_;
    std::size_t currentStepIndex_ = 0;
    /// Only a step that is being treated can complete, so that nothing completes twice.
    Stage stage_ = Stage::Waiting;
};

}  // namespace Sanavel
