/*
 * Drives a level as a chain of coroutines: all ailments are spawned, the organ camera comes on,
 * and the steps then run one after another until the win is reported. A step ends through its
 * progress event, through `CompleteStepSignal` or by a development key, and these ways meet in
 * `CompleteStepAsync`. `stage_` decides whether such a request counts, and `currentStepIndex_`
 * moves on only there.
 */
#include "game/levels/steps/mini_game_handler.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "framework/core/loading/load_failure.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/hooks/analytics_service.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"
#include "game/levels/steps/step_complete_particle_handler.h"
#include "game/levels/tools/tool_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kBeforeOrganCamera = 250ms;
constexpr Seconds kBeforeFirstStep = 1000ms;
constexpr Seconds kAfterLastCure = 500ms;
constexpr Seconds kBetweenSteps = 1000ms;
constexpr Seconds kBeforeLeavingOrgan = 500ms;
constexpr Seconds kBeforeWin = 1500ms;

}  // namespace

REGISTER_TYPE(MiniGameHandler);

void MiniGameHandler::Describe(Fields<MiniGameHandler>& f) {
    f.Base<HandlerBase>();
    f.Inject(&MiniGameHandler::signalBus_);
    f.Inject(&MiniGameHandler::gameService_);
    f.Inject(&MiniGameHandler::sceneService_);
    f.Inject(&MiniGameHandler::levelService_);
    f.Inject(&MiniGameHandler::analyticsService_);
    f.Inject(&MiniGameHandler::toolService_);
    f.Inject(&MiniGameHandler::particleHandler_);
    f.Inject(&MiniGameHandler::organCamera_, "OrganCamera");
    f.Inject(&MiniGameHandler::cleanParticle_, "CleanParticle");
}

void MiniGameHandler::Initialize() {
    // Data set on the component wins; the level service is asked only when there is none.
    if (!Data()) SetData(levelService_->CurrentLevel());
    if (!Data()) return Engine::Log::Error("There is no level to play.");

    const MiniGameStep::Context context{&GetNode().GetContainer(), signalBus_,        toolService_,
                                        particleHandler_,          analyticsService_, levelService_};
    // Must come before any spawning: `Init` gives the step the container it spawns with and
    // subscribes it to the signal that counts created ailments.
    for (int index = 0; MiniGameStep & step : MiniGameSteps()) step.Init(context, index++);

    signalBus_->Subscribe<MiniGameStarted>(this, &MiniGameHandler::DebugSignal);
    StartMiniGame();
    signalBus_->Subscribe<CompleteStepSignal>(this, &MiniGameHandler::CompleteStepAsync);
    signalBus_->Fire(MiniGameInitialized{Data()});
}

void MiniGameHandler::OnUpdate() {
    // The engine reports keys only in development.
    if (stage_ != Stage::Treating) return;
    if (Input::WasKeyPressed(Key{'s'})) {
        CompleteStepAsync();
    } else if (Input::WasKeyPressed(Key{'w'})) {
        // This shortcut skips the step's own `CompleteStep`, which would otherwise release the
        // tool.
        toolService_->ReleaseTool();
        CompleteLevel();
    }
}

Task<> MiniGameHandler::StartMiniGame() {
    for (MiniGameStep& step : MiniGameSteps()) {
        // A step remembers how many ailments it has spawned, so another call after a failure
        // resumes at the one that threw and doubles none. When loading is given up, the level does
        // not start.
        if (!co_await YelnGames::Framework::LoadOrAskToRetry(this, [&step] { step.SpawnAilments(); })) co_return;
    }
    co_await Delay(kBeforeOrganCamera);
    sceneService_->SetSceneActivated(true);
    organCamera_->SetEnabled(true);

    co_await Delay(kBeforeFirstStep);
    gameService_->StartGame();
    signalBus_->Fire<MiniGameStarted>();
    // `StartStep` indexes the list without a check, so an empty level has to go straight to its
    // end.
    if (MiniGameSteps().empty()) {
        Engine::Log::Error("The level {} has no steps.", Data()->Name());
        CompleteLevel();
    } else {
        StartStep({});
    }
}

Task<> MiniGameHandler::StartStep(Seconds delay) {
    if (delay > 0s) co_await Delay(delay);
    Log(fmt::format("step-{} started.", currentStepIndex_ + 1));
    MiniGameStep& step = MiniGameSteps()[currentStepIndex_];
    // The stage and the progress subscription must both be in place before `step.StartStep()`,
    // which fires the current progress at once. If an earlier tool has already cured all of this
    // step's ailments, that first event is the one that completes it.
    stage_ = Stage::Treating;
    signalBus_->Fire(StepChanged(&step));
    step.OnProgressChanged.Subscribe(this, &MiniGameHandler::HandleStepProgressChange);
    // Without its tool the step could not be played, and every start would lead back to it.
    co_await YelnGames::Framework::LoadOrAskToRetry(this, [&step] { step.StartStep(); });
}

void MiniGameHandler::HandleStepProgressChange(MiniGameStep::Progress progress) {
    // With 3 ailments created, 2 cured does nothing and 3 cured completes the step. A step that
    // created none completes as soon as it starts, since 0 >= 0.
    if (progress.cured >= progress.created) CompleteStepAsync();
}

Task<> MiniGameHandler::CompleteStepAsync() {
    if (stage_ != Stage::Treating) co_return;
    // Leaves `Treating` before the wait, so that a second request during the delay returns above.
    // The next step sets it again after its own delay, 1500 ms after the last cure.
    stage_ = Stage::Waiting;
    co_await Delay(kAfterLastCure);

    Log(fmt::format("step-{} completed.", currentStepIndex_ + 1));
    MiniGameStep& step = MiniGameSteps()[currentStepIndex_];
    step.CompleteStep();
    step.OnProgressChanged.Unsubscribe(this);
    // Counts up before comparing: in a level of 3 steps, finishing index 2 gives 3, which ends the
    // level.
    if (++currentStepIndex_ < MiniGameSteps().size()) {
        StartStep(kBetweenSteps);
    } else {
        CompleteLevel();
    }
}

Task<> MiniGameHandler::CompleteLevel() {
    // Nothing sets the stage back from here, so neither keys nor late progress can complete a step
    // again.
    stage_ = Stage::Ended;
    signalBus_->Unsubscribe<MiniGameStarted>(this);
    signalBus_->Unsubscribe<CompleteStepSignal>(this);
    cleanParticle_->Play();

    co_await Delay(kBeforeLeavingOrgan);
    organCamera_->SetEnabled(false);

    // The two waits add up, so the win comes 2000 ms after the particles start.
    co_await Delay(kBeforeWin);
    Log("Mini game completed.");
    signalBus_->Fire<MiniGameCompleted>();
    gameService_->WinGame();
}

void MiniGameHandler::DebugSignal() const {
    Log("miniGameStarted fired!");
}

}  // namespace Sanavel
