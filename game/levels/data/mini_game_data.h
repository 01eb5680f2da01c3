#pragma once

#include <vector>

#include "game/levels/data/scene_data.h"
#include "game/levels/steps/mini_game_step.h"

namespace Sanavel {

class ToolData;

/// One level: one patient and the treatment's steps.
class MiniGameData : public SceneData {
public:
    static void Describe(Fields<MiniGameData>& f);

    std::vector<MiniGameStep>& MiniGameSteps() { return miniGameSteps_; }
    const std::vector<MiniGameStep>& MiniGameSteps() const { return miniGameSteps_; }
    /// The tool that is presented once the level before this one is won, if any.
    ToolData* ToolToUnlock() const { return toolToUnlock_; }
    std::string SceneName() const;

private:
    ToolData* toolToUnlock_ = nullptr;
    std::vector<MiniGameStep> miniGameSteps_;
};

}  // namespace Sanavel
