#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine

namespace Sanavel {

class AnalyticsService;
class DiseaseData;
class LevelService;
class StepCompleteParticleHandler;
class ToolService;

/// One treatment step: the ailments of one kind and the tool that cures them. It is part of the level's asset, so it
/// outlives the scene that plays it; `Init` makes it fresh again.
class MiniGameStep : public Object {
public:
    struct Progress {
        int cured = 0;
        int created = 0;
    };

    /// What the step works with while its scene lives.
    struct Context {
        Container* container = nullptr;
        SignalBus* signalBus = nullptr;
        Handle<ToolService> toolService;
        Handle<StepCompleteParticleHandler> particleHandler;
        AnalyticsService* analyticsService = nullptr;
        LevelService* levelService = nullptr;
    };

    static void Describe(Fields<MiniGameStep>& f);

    DiseaseData* Disease() const { return disease_; }
    const std::vector<int>& SpawnIndices() const { return spawnIndices_; }
    /// The step's position in its level, once the level has been set up.
    int Index() const { return index_; }
    Progress GetProgress() const { return progress_; }

    /// Begins to count the step's ailments.
    void Init(const Context& context, int index);
    /// Creates the ailments that are not there yet. Throws when their template is there but cannot be read.
    void SpawnAilments();
    void StartStep();
    void CompleteStep();

    Event<Progress> OnProgressChanged;

private:
    void Spawn(int spawnIndex);
    void TrackStepStart();
    void TrackStepCompleted() const;
    std::string GetRoomName() const;
    std::string GetPatientName() const;
    std::string GetToolName() const;

    DiseaseData* disease_ = nullptr;
    std::vector<int> spawnIndices_;
    Context context_;
    Progress progress_;
    std::size_t spawned_ = 0;  ///< Of `spawnIndices_`.
    int index_ = 0;
    WallTime startTime_;
};

}  // namespace Sanavel
