#include "game/levels/steps/mini_game_step.h"

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "game/core/signals.h"
#include "game/hooks/analytics_service.h"
#include "game/levels/order/level_service.h"
#include "game/levels/steps/step_complete_particle_handler.h"
#include "game/levels/tools/tool_service.h"

namespace Sanavel {

void MiniGameStep::Describe(Fields<MiniGameStep>& f) {
    f.Required("disease", &MiniGameStep::disease_);
    f.Optional("spawnIndices", &MiniGameStep::spawnIndices_);
}

void MiniGameStep::Init(const Context& context, int index) {
    context_ = context;
    index_ = index;
    progress_ = {};
    OnProgressChanged.Clear();

    // Both signals belong to the level's scene, so the subscriptions end with it. Cures count from now on, since an
    // earlier step's tool may cure this step's ailments.
    context_.signalBus->Subscribe<DiseaseCreated>(this, [this](const DiseaseCreated& signal) {
        if (signal.Disease->Data() == disease_) ++progress_.created;
    });
    context_.signalBus->Subscribe<DiseaseDestroyed>(this, [this](const DiseaseDestroyed& signal) {
        if (signal.Disease->Data() != disease_) return;
        ++progress_.cured;
        OnProgressChanged.Fire(progress_);
    });

    spawned_ = 0;
}

void MiniGameStep::SpawnAilments() {
    for (; spawned_ < spawnIndices_.size(); ++spawned_) Spawn(spawnIndices_[spawned_]);
}

void MiniGameStep::Spawn(int spawnIndex) {
    const Template ailment = disease_ ? disease_->GetTemplate() : Template();
    if (!ailment) return Log::Error("The ailment of step {} has no template.", index_ + 1);
    // A template that is not there at all will not come by trying again; one that is there and cannot be read is
    // for the player to retry.
    if (!Assets::HasDocument(ailment.Path())) return Log::Error("{}.json: does not exist", ailment.Path());
    if (spawnIndex != DiseaseHandler::kNotPlaced &&
        !context_.container->Resolve<OrganHandler>().GetSpawnPoint(spawnIndex)) {
        return Log::Error("The organ has no spawn point {} for {}.", spawnIndex, disease_->Name());
    }

    Node& root = Instantiate(ailment, Placement{.container = context_.container});
    for (DiseaseHandler* handler : root.GetComponentsInChildren<DiseaseHandler>()) handler->Init(spawnIndex, root);
}

void MiniGameStep::StartStep() {
    context_.toolService->GetTool(disease_);
    OnProgressChanged.Fire(progress_);
    context_.signalBus->Fire(MiniGameStepStarted{this});
    TrackStepStart();
}

void MiniGameStep::CompleteStep() {
    TrackStepCompleted();
    const IToolHandler* tool = context_.toolService->CurrentTool();
    context_.signalBus->Fire(OnStepCompletedSignal{tool ? tool->Data() : nullptr, this});
    if (tool) context_.particleHandler->ShowParticlesAt(tool->PivotTransform().Position());
    context_.signalBus->Unsubscribe<DiseaseDestroyed>(this);
    context_.toolService->ReleaseTool();
}

void MiniGameStep::TrackStepStart() {
    startTime_ = Time::UtcNow();
    context_.analyticsService->Track(LevelType::Start, GetRoomName(), GetPatientName(),
                                     InfoTool{index_, GetToolName()});
}

void MiniGameStep::TrackStepCompleted() const {
    const std::chrono::duration<double> elapsed = Time::UtcNow() - startTime_;
    context_.analyticsService->Track(LevelType::End, GetRoomName(), GetPatientName(), InfoTool{index_, GetToolName()},
                                     RoundToInt(elapsed.count()));
}

std::string MiniGameStep::GetRoomName() const {
    return context_.levelService->RoomMenuName();
}

std::string MiniGameStep::GetPatientName() const {
    // Where the patient's level first stands in its room's list, from 1; a room may list a level more than once.
    const LevelService::Progress& progress = context_.levelService->CurrentProgress();
    std::ptrdiff_t position = 0;
    if (progress.currentRoom) {
        const auto& patients = progress.currentRoom->miniGames;
        const auto found = std::ranges::find(patients, progress.currentPatient);
        if (found != patients.end()) position = found - patients.begin() + 1;
    }
    return fmt::format("{}_patient", position);
}

std::string MiniGameStep::GetToolName() const {
    const IToolHandler* tool = context_.toolService->CurrentTool();
    return tool && tool->Data() ? tool->Data()->ToolName() : std::string();
}

}  // namespace Sanavel
