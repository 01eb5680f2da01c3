#pragma once

#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/tool_handler_base.h"

namespace Sanavel {

class SoundComponent;

/// A tool that moves until an ailment is within reach, locks it, turns the finger's motion into its progress and
/// pops it. Its optional "soundComponent" is the pop.
class LockAndPullTool : public ToolHandlerBase {
public:
    static void Describe(Fields<LockAndPullTool>& f);

protected:
    /// The ailment nearest to `searchFrom`, if it is closer than `lockDistance` to `measureFrom` and `CanLock` holds.
    DiseaseHandler* FindLockable(const Node& searchFrom, const Node& measureFrom, float lockDistance) const;
    /// Makes it the locked ailment, and tells it so.
    void LockOnto(DiseaseHandler& disease);
    /// Lets go after a pop: restarts the idle timer, eases back to the normal speed and keeps from locking for a
    /// moment.
    void ReleaseLock();

    Task<> PopHapticAfterDelay(float milliseconds, float frequency = 0.1f);
    void PunchCamera(Seconds duration, float amplitude = 2, float frequency = 0.7f) const;
    void PlaySound() const;

    HandHint slideHandTutorial_;

private:
    Handle<SoundComponent> soundComponent_;
};

}  // namespace Sanavel
