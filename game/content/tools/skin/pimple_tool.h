#pragma once

#include "game/content/tools/lock_and_pull_tool.h"

namespace Sanavel {

/// A hand that settles on a pimple, and squeezes it as the finger drags along the hand's up axis.
class PimpleTool : public LockAndPullTool {
public:
    static void Describe(Fields<PimpleTool>& f);

    /// The direction on the screen in which a drag squeezes.
    Vec2 SqueezeDirection() const { return rotationBase_->LocalRotation() * kUp; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void LockPimple(DiseaseHandler& pimple);
    void Squeeze(Vec2 dragDelta);
    void PopPimple();
    /// Between the index finger and the movement base, across the screen.
    float FingerGap() const;
    void CreateTutorialHand(Vec3 pimple);
    void ShowThumbHand();
    void HideThumbHand();
    void ResetIndexPos();

    Handle<Node> indexHand_;
    Handle<Node> thumbHand_;
    Handle<Node> rotationBase_;
    float lockedSpeed_ = 10;
    Vec3 thumbHandInitialScale_;
    Vec3 thumbHandInitialPosition_;
    Vec3 indexHandInitialPosition_;
    float lockTime_ = 0;
    float lockDistance_ = 0;  ///< The finger gap at the lock.
};

}  // namespace Sanavel
