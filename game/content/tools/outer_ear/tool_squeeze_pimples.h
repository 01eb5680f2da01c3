#pragma once

#include "engine/scene/template.h"
#include "engine/tween/animation_curve.h"
#include "game/content/tools/outer_ear/outer_ear_tool.h"

namespace Sanavel {

class CapsuleBoneGenerator;
class CapsuleGenerator;
class DiseaseSqueezePimples;

/// Two hands: one squeezes the pimple with every drag toward it, and the other carries the ooze away. The world has
/// the tool's gravity for as long as it exists.
class ToolSqueezePimples : public OuterEarTool {
public:
    static void Describe(Fields<ToolSqueezePimples>& f);

    DiseaseSqueezePimples* TargetedDisease() const;
    /// Poses the hand for a squeeze from 0 to 1, shaped by the curve if there is one.
    void Squeeze(float t, const AnimationCurve* curve);
    /// Only after the second hand has had time to leave.
    void Hide(std::function<void()> callback) override;

    // For authoring.
    void SetSecondHandStart() { secondHandStart_ = secondHandTransform_->LocalPosition(); }
    void SetSecondHandEnd() { secondHandEnd_ = secondHandTransform_->LocalPosition(); }
    void ShowSecondHandStart() { secondHandTransform_->SetLocalPosition(secondHandStart_); }
    void ShowSecondHandEnd() { secondHandTransform_->SetLocalPosition(secondHandEnd_); }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnOwnStepStarted() override;
    void OnDrag() override;
    bool IsWorkingDrag() const override;
    /// Each burst of squeezing grows a tube of its own.
    void ProgressChangeUpdated(bool changedToTrue) override;

private:
    void OnToolMoveComplete();
    Task<> FinishMove();

    Handle<MeshRenderer> handRenderer_;
    Handle<Node> movementParent_;
    float sensitivity_ = 10;
    Template capsuleGeneratorSystemTemplate_;
    Vec3 gravity_;
    AnimationCurve handMoveCurve_ = AnimationCurve::Linear(0, 0, 1, 1);
    Handle<Node> secondHandTransform_;
    Vec3 secondHandStart_;
    Vec3 secondHandEnd_;
    float maxSqueeze_ = 0;  ///< The weight of the hand's relaxed shape before it squeezes.

    Vec3 gravitySave_;
    Handle<CapsuleBoneGenerator> capsuleBoneGenerator_;
    std::vector<Handle<CapsuleGenerator>> allGenerators_;
    /// The tools that have replaced the world's gravity, oldest first.
    static inline std::vector<ToolSqueezePimples*> gravityHolders_;
};

}  // namespace Sanavel
