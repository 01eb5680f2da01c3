#pragma once

#include "engine/tween/animation_curve.h"
#include "game/levels/diseases/disease_handler.h"

namespace Engine {
class StretchModifier;
}

namespace Sanavel {

/// A bad tooth, which the brush draws up off a clean one. It stretches as it rises, and snaps back when it is free.
class CleanTheToothDiseaseHandler : public DiseaseHandler {
public:
    static void Describe(Fields<CleanTheToothDiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    /// Moves and stretches the tooth even when it is cured.
    void SetProgress(float progress) override;
    Vec3 GetPositionOfProgress(float progress) const { return Lerp(startPosition_, endPosition_, progress); }
    /// The snap, which takes `EndTime`.
    Task<> CompleteProgress();
    Seconds EndTime() const { return endTime_; }

    /// Authoring: measures "height".
    void GenerateData();

private:
    void StretchBy(float distance);

    Handle<StretchModifier> stretchModifier_;
    float stretchAmount_ = 0;  ///< How far it rises.
    float stretchMul_ = 1;
    Seconds endTime_{};
    AnimationCurve endCurve_;
    float height_ = 0;
    Vec3 startPosition_{};
    Vec3 endPosition_{};
    Vec3 startScale_{1};
    Vec3 endScale_{1};
    float scalePower_ = 1;
};

}  // namespace Sanavel
