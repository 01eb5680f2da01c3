#pragma once

#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Sanavel {

/// Counts towards an achievement when the object that carries it is cured, used or bought.
class AchievementHandler : public Component {
public:
    /// Evaluates the handlers of the node and its active descendants, in hierarchy order.
    static void EvaluateAllUnder(const Node& node) {
        for (AchievementHandler* handler : node.GetComponentsInChildren<AchievementHandler>()) handler->Evaluate();
    }

    void Evaluate();
};

}  // namespace Sanavel
