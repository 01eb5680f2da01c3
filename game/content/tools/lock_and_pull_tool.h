#pragma once

#include "game/content/tools/reaching_tool.h"
#include "game/levels/hints/hand_hint.h"

namespace Sanavel {

/// A tool that moves until an ailment is within reach, locks it, turns the finger's motion into its progress and
/// pops it. Its "soundComponent" is the pop.
class LockAndPullTool : public ReachingTool {
protected:
    /// Lets go after a pop: restarts the idle timer, eases back to the normal speed and keeps from locking for a
    /// moment.
    void ReleaseLock();

    Task<> PopHapticAfterDelay(float milliseconds, float frequency = 0.1f);
    void PunchCamera(Seconds duration, float amplitude = 2, float frequency = 0.7f) const;

    HandHint slideHandTutorial_;
};

}  // namespace Sanavel
