/*
 * Registers what the clinic, organ and mini-game scenes add to their containers. Each installer
 * pushes its container onto the context stack before it declares its signals, so a scene loaded
 * without the main scene fails before it has registered anything. The signals are split by scene,
 * and the mini-game scene may also bind the disease service.
 */
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/core/composition/context_service.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/levels/diseases/disease_data.h"
#include "game/levels/diseases/disease_service.h"
#include "game/levels/steps/mini_game_step.h"

// The installers of the three scenes that make up a level.
namespace Sanavel {

// Logs whenever the signal is constructed. A null step, or a step without a disease, logs an empty
// name. The parameter type is qualified because the plain name means the member inside this scope.
StepChanged::StepChanged(Sanavel::MiniGameStep* step) : MiniGameStep(step) {
    Log::Info("Current step disease is : {}", step && step->Disease() ? step->Disease()->Name() : "");
}

struct ClinicSignalInstaller {
    static void Install(Container& container) { container.Signals().Declare<ClinicLoadedSignal>(); }
};

struct OrganSignalInstaller {
    static void Install(Container& container) {
        container.Signals().Declare<OrganLoadedSignal, MiniGameInitialized, MiniGameStepStarted>();
    }
};

struct MiniGameSignalInstaller {
    static void Install(Container& container) {
        container.Signals().Declare<DiseaseCreated, DiseaseDestroyed, DiseaseScaleTimeCome, ProgressUpdated>();
    }
};

class ClinicInstaller : public ContextInstaller {
public:
    static void Describe(Fields<ClinicInstaller>& f) { f.Inject(&ClinicInstaller::sceneService_); }

    void RegisterServices(Container& container) override {
        PushContainer(container);
        ClinicSignalInstaller::Install(container);
    }

private:
    // Waits for the start rather than registration, since the scene service is an injected field
    // and must be set by then.
    void OnStart() override { sceneService_->SetSceneActivated(true); }

    SceneService* sceneService_ = nullptr;
};

class OrganInstaller : public ContextInstaller {
public:
    void RegisterServices(Container& container) override {
        PushContainer(container);
        OrganSignalInstaller::Install(container);
    }
};

class MiniGameInstaller : public ContextInstaller {
public:
    static void Describe(Fields<MiniGameInstaller>& f) {
        f.Optional("bindsDiseaseService", &MiniGameInstaller::bindsDiseaseService_);
    }

    void RegisterServices(Container& container) override {
        PushContainer(container);
        MiniGameSignalInstaller::Install(container);
        // NonLazy builds the service with the scene, so it is there before the first lookup.
        if (bindsDiseaseService_) container.Bind<DiseaseService>().NonLazy();
    }

private:
    bool bindsDiseaseService_ = true;  ///< Off for a scene that keeps no registry of its ailments.
};

REGISTER_TYPE(ClinicInstaller);
REGISTER_TYPE(OrganInstaller);
REGISTER_TYPE(MiniGameInstaller);

}  // namespace Sanavel
