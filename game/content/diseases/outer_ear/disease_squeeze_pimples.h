#pragma once

#include "engine/tween/animation_curve.h"
#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// The pimple that two hands squeeze out. It counts as cured 2 s after it is empty.
class DiseaseSqueezePimples : public DiseaseHandler {
public:
    static void Describe(Fields<DiseaseSqueezePimples>& f);

    /// Adds one frame's worth of `rate`, which is per second, and returns the progress.
    float UpdateProgress(float rate);
    /// Blend shape 0 squeezes it, and 1 shrinks it.
    void Squeeze(int index, float t);
    /// Shrinks it by its blend shape, and then hides it.
    Task<> GetSmaller();

    Node& ToolMoveTarget() const { return *toolMoveTarget_; }
    /// The ooze comes out along its forward axis.
    Node& SqueezeSystemSpawnTarget() const { return *squeezeSystemSpawnTarget_; }
    MeshRenderer& PimpleRenderer() const;
    void SetPimpleCurve(AnimationCurve curve) { pimpleCurve_ = std::move(curve); }
    bool StartedComplete() const { return startedComplete_; }

protected:
    void Complete() override;

private:
    Handle<Node> toolMoveTarget_;
    Handle<Node> squeezeSystemSpawnTarget_;
    Handle<MeshRenderer> pimpleRenderer_;
    AnimationCurve pimpleCurve_ = AnimationCurve::Linear(0, 0, 1, 1);
    bool startedComplete_ = false;
};

/// Dirt on the outer ear. A `RubToCure` beside it raises its progress.
class DiseaseCleanEar : public DiseaseHandler {};

}  // namespace Sanavel
