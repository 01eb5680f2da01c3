#pragma once

#include "game/content/tools/suction/suction_tool.h"
#include "game/levels/hints/hand_hint.h"

namespace Sanavel {

class MouthVacuumableDiseaseHandler;

/// Sucks tonsil stones out of their holes. It moves in the world's x and y, and its first child trembles.
class RemoveTonsilStonesTool : public SuctionTool {
public:
    static void Describe(Fields<RemoveTonsilStonesTool>& f);

    MouthVacuumableDiseaseHandler* LockedDiseaseVacuumable() const;

protected:
    void OnStart() override;
    void OnDisable() override;
    /// Reads the gauge while the game is paused too.
    void OnUpdate() override;
    void OnDrag() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void LockObject(DiseaseHandler& closest);
    /// Returns the gauge's progress.
    float Suck(MouthVacuumableDiseaseHandler& disease);
    Node& Trembler() const { return *GetNode().Children().at(0); }

    Handle<Node> moveTarget_;  ///< The nozzle's opening; its forward axis points out of it.
    float toolShakeSpeed_ = 0;
    float toolShaleDistance_ = 0;
    Vec3 startPosition_{};
    Tween lockSeq_;
    HandHint eightSlideHandTutorial_;
};

}  // namespace Sanavel
