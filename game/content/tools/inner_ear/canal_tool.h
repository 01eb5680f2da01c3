#pragma once

#include "game/content/tools/sweep_tool.h"

namespace Sanavel {

/// A tool inside the ear canal. A drag across its radius turns it around the organ's centre, and it finds the depth of
/// the nearest ailment by itself. It has to be spawned off the canal's axis, on the side of its tip.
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
    CanalTool(float rotateSpeed, Seconds depthTime) : rotateSpeed_(rotateSpeed), zAxisSpeed_(depthTime) {}

    void OnDrag() override;
    /// `drag` is in pixels.
    void MoveTool(Vec3 drag) override;

    /// Takes the tool to this world z, in place of the last such move.
    Tween MoveToDepth(float z);
    void StopDepthMove() { depthMove_.Kill(); }

    float rotateSpeed_;  ///< Degrees a second for each pixel of a frame's drag.

private:
    Seconds zAxisSpeed_;  ///< How long a move in depth takes.
    Tween depthMove_;
};

}  // namespace Sanavel
