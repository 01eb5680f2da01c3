#pragma once

#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Engine {
class SignalBus;
}

namespace Sanavel {

class AchievementData;
class AchievementService;

enum class AchievementWorkFlow { Add, Set };
/// The moment at which a handler evaluates by itself.
enum class AutoEvaluationMethod { Disabled, WhenStarted, WhenEnabled, WhenDisabled, WhenDestroyed };

/// Counts towards an achievement when the object that carries it is cured, used or bought.
class AchievementHandler : public Component {
public:
    static void Describe(Fields<AchievementHandler>& f);

    /// Evaluates the handlers of the node and its active descendants, in hierarchy order.
    static void EvaluateAllUnder(const Node& node) {
        for (AchievementHandler* handler : node.GetComponentsInChildren<AchievementHandler>()) handler->Evaluate();
    }

    /// Does nothing while achievements are switched off or not installed.
    void Evaluate();
    /// Replaces its amount first.
    void Evaluate(int amountNew);

private:
    void OnStart() override { EvaluateAt(AutoEvaluationMethod::WhenStarted); }
    void OnEnable() override { EvaluateAt(AutoEvaluationMethod::WhenEnabled); }
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { isApplicationPaused_ = paused; }
    void EvaluateAt(AutoEvaluationMethod moment);

    AchievementService* achievementService_ = nullptr;
    SignalBus* signalBus_ = nullptr;
    AutoEvaluationMethod autoEvaluation_ = AutoEvaluationMethod::Disabled;
    bool isApplicationPaused_ = false;
    AchievementData* data_ = nullptr;
    AchievementWorkFlow workFlow_ = AchievementWorkFlow::Add;
    int amount_ = 1;
};

}  // namespace Sanavel
