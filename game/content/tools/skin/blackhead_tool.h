#pragma once

#include "game/content/tools/lock_and_pull_tool.h"

namespace Engine {
struct Touch;
}

namespace Sanavel {

/// An extractor loop that the finger moves, which takes hold of a blackhead that it is brought within "DistanceRange"
/// of, and draws it out as the finger drags upward. A drag down or across takes it off the blackhead again.
class BlackheadTool : public LockAndPullTool {
public:
    static void Describe(Fields<BlackheadTool>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDrag() override;

private:
    void OnFingerUpdate(const Touch& finger);
    /// Of a blackhead within reach, if there is one, but not of the one that the loop was last taken off until it has
    /// left it.
    void TakeHold();
    bool IsDraggedAway();
    void LetGo();
    void Pull();

    float dragDelta_ = 0;         ///< The pull so far, from 0 to 1.
    float sensivityValue_ = 300;  ///< Pixels for a whole pull.
    float awayDrag_ = 0;          ///< Pixels dragged down or across since the hold.
    Handle<DiseaseHandler> letGo_;
};

/// Only follows the finger; a `RubToCure` on the blister does the rest.
class BlisterTool : public ToolHandlerBase {};

}  // namespace Sanavel
