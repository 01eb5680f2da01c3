#pragma once

#include "game/content/tools/mouth/mouth_tool.h"

namespace Engine {
class TweenAnimation;
}

// The colliders of these two knock the pieces off an ailment; their code only gives feedback.
namespace Sanavel {

/// The scraper, which tilts, shakes and rasps while tartar is coming off.
class RemoveTartarToolHandler : public MouthTool {
public:
    static void Describe(Fields<RemoveTartarToolHandler>& f);

protected:
    void Begin() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Handle<SoundComponent> soundComponent_;
    Handle<TweenAnimation> shakeTween_;
    Vec3 startTurnAngle_{};
    /// Angles are eased as plain numbers, so the tilted pose must stay within 0 to 360 degrees.
    Vec3 localTurnAngle_{};
};

/// The drill, which slows down and sings while it bites.
class TreatCavitiesStep1ToolHandler : public LoopingMouthTool {
protected:
    void Begin() override;
    void OnUpdate() override;
    void ProgressChangeUpdated(bool changedToTrue) override;

private:
    float speedSave_ = 0;
};

}  // namespace Sanavel
