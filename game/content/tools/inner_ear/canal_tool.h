#pragma once

#include "game/content/tools/sweep_tool.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Sanavel {

/// The degrees by which this frame's drag turns a tool around the canal's axis through `center`: the share of the
/// drag across the radius on which the screen shows the tip at `tip`, taken as far along the tip's ring, so that the
/// tip goes the finger's way wherever on the screen the finger is, in any window and at any frame rate. Positive is
/// anticlockwise on the screen.
float CanalDragTurn(const Camera& camera, Vec3 center, Vec3 tip);

/// Brings back the way from a tool to the nearest ailment, as a sliding hand, once the finger has been off the screen
/// for a while and the tool has nothing in hand: what works inside the canal is to take the tool's end there.
class IdleWayHint {
public:
    /// Every frame. `way` runs from the tool's end to the ailment, in canvas units; none when nothing is left.
    void Update(TutorialService& tutorials, bool isBusy, std::optional<std::pair<Vec2, Vec2>> way);
    void Dismiss() { hint_.Dismiss(); }
    bool IsShown() const { return hint_.IsShown(); }

private:
    HandHint hint_;
    Seconds idle_{};
};

/// A tool inside the ear canal. A drag around the canal turns it with the finger, and it finds the depth of the
/// nearest ailment by itself. It has to be spawned off the canal's axis, on the side of its tip.
class CanalTool : public SweepTool {
public:
    static void Describe(Fields<CanalTool>& f);

    /// Shows the hint.
    void Init(DiseaseData* diseaseData) override;
    /// What is brought to the ailments' depth.
    virtual Node& Tip() const { return DistanceCalculationPoint(); }
    /// The unlocked ailment that is nearest to the tip.
    DiseaseHandler* NearestUntreated() const;

protected:
    explicit CanalTool(Seconds depthTime) : zAxisSpeed_(depthTime) {}

    /// Brings the way to the nearest ailment back while the player idles.
    void OnUpdate() override;
    void OnDisable() override;
    void OnDrag() override;
    /// Whether the tool is at work without a finger, so that no hint is due.
    virtual bool IsBusy() const { return false; }
    /// Turns by this frame's drag; `drag` is unused.
    void MoveTool(Vec3 drag) override;

    /// Takes the tool to this world z, in place of the last such move.
    Tween MoveToDepth(float z);
    void StopDepthMove() { depthMove_.Kill(); }

private:
    Seconds zAxisSpeed_;  ///< How long a move in depth takes.
    Tween depthMove_;
    IdleWayHint idleHint_;
};

}  // namespace Sanavel
