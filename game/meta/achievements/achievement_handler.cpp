/*
 * Turns a moment in the component's life, or a direct call, into progress on the achievement in
 * data_. Start, enable, disable and destroy go through EvaluateAt, which calls Evaluate only if
 * that moment is the configured one. Evaluate adds or sets the amount through the service and then
 * fires a signal, from which the menu refreshes its mark.
 */
#include "game/meta/achievements/achievement_handler.h"

#include "engine/assets/fields.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/composition/context_service.h"
#include "game/meta/achievements/achievement_service.h"

namespace Sanavel {

/// Makes achievements count in its scene and in those that build on it.
class AchievementServiceInstaller : public ContextInstaller {
public:
    void RegisterServices(Container& container) override {
        container.Bind<AchievementService>();
        // It usually shares its context with the scene's own installer.
        const auto* contextService = container.TryResolve<ContextService>();
        // A container that the context service already works on is not pushed again.
        if (contextService && contextService->GetContainer() != &container) PushContainer(container);
    }
};

REGISTER_TYPE(AchievementServiceInstaller);
REGISTER_TYPE(AchievementHandler);

void AchievementHandler::Describe(Fields<AchievementHandler>& f) {
    f.InjectOptional(&AchievementHandler::achievementService_);
    f.Inject(&AchievementHandler::signalBus_);
    f.Optional("autoEvaluation", &AchievementHandler::autoEvaluation_);
    f.Required("data", &AchievementHandler::data_);
    f.Optional("workFlow", &AchievementHandler::workFlow_);
    f.Optional("amount", &AchievementHandler::amount_);
}

void AchievementHandler::Evaluate() {
    if (!achievementService_ || !YelnFramework::Settings().AchievementsActive()) return;
    if (workFlow_ == AchievementWorkFlow::Set) {
        achievementService_->Set(*data_, amount_);
    } else {
        achievementService_->Add(*data_, amount_);
    }
    signalBus_->TryFire<OnAchievementPointGainedSignal>();
}

void AchievementHandler::Evaluate(int amountNew) {
    // The new amount stays, so a later automatic evaluation uses it too.
    amount_ = amountNew;
    Evaluate();
}

void AchievementHandler::OnDisable() {
    // OnApplicationPause keeps this flag, so a handler that is disabled while the application is
    // paused counts nothing.
    if (!isApplicationPaused_) EvaluateAt(AutoEvaluationMethod::WhenDisabled);
}

void AchievementHandler::OnDestroy() {
    if (!isApplicationPaused_) EvaluateAt(AutoEvaluationMethod::WhenDestroyed);
}

void AchievementHandler::EvaluateAt(AutoEvaluationMethod moment) {
    if (autoEvaluation_ == moment) Evaluate();
}

}  // namespace Sanavel
