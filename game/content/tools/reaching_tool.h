#pragma once

#include "game/levels/tools/tool_handler_base.h"

namespace Sanavel {

class SoundComponent;

/// A clamped tool that acts on the ailments within its reach, and has an optional "soundComponent".
class ReachingTool : public ToolHandlerBase {
public:
    static void Describe(Fields<ReachingTool>& f);

protected:
    /// The ailment nearest to `searchFrom`, if it is closer than `lockDistance` to `measureFrom` and `CanLock` holds.
    DiseaseHandler* FindLockable(const Node& searchFrom, const Node& measureFrom, float lockDistance) const;
    DiseaseHandler* FindLockable(const Node& from, float lockDistance) const {
        return FindLockable(from, from, lockDistance);
    }
    /// Makes it the locked ailment, and tells it so.
    void LockOnto(DiseaseHandler& disease);

    void PlaySound() const;
    void StopSound() const;
    /// Covers `share` of the way to `pitch`.
    void EasePitch(float pitch, float share) const;
    /// For good: playing and stopping it do nothing afterwards.
    void RemoveSound();

private:
    Handle<SoundComponent> soundComponent_;
};

}  // namespace Sanavel
