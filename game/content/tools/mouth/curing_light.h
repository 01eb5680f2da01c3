#pragma once

#include "engine/tween/animation_curve.h"
#include "game/content/tools/mouth/mouth_tool.h"

namespace Engine {
class Renderer;
}

namespace Sanavel {

/// The curing light. A pool of light on the mouth below shows where it is; over the filled tooth it locks on, and
/// cures it when its time has run out.
class TreatCavitiesStep3ToolHandler : public MouthTool {
public:
    static void Describe(Fields<TreatCavitiesStep3ToolHandler>& f);

    void Init(DiseaseData* diseaseData) override;

    /// It is over the tooth.
    bool CanProgress() const { return canProgress_; }

protected:
    void Begin() override;
    void OnUpdate() override;

private:
    void SetInRange(bool inRange);
    void Cure();
    void SetDropDownLightColor(bool active);
    /// Slides the picture on the cone of light.
    void SetMaterial(float progressScalar);
    /// Swaps the drilled tooth and its filling for the mended tooth.
    void FinishGameplay();

    Handle<SoundComponent> soundComponent_;
    float distanceToProgress_ = 0;
    Handle<Node> toolLight_;
    Color lightDropColor_;
    Seconds progressFinishTime_{};  ///< Counts down.
    Seconds progressStart_{};
    Handle<Renderer> lightConeRenderer_;
    AnimationCurve hapticCurve_;
    bool canProgress_ = false;
    bool updateDisabled_ = false;
    AnimationCurve lightConeCurve_;
};

}  // namespace Sanavel
