#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Engine {
class ChannelCounter;
class Material;
class Texture;
}  // namespace Engine

namespace Sanavel {

/// An ailment that is a mask on the foot, and is cured by painting it away. Under it are a mesh renderer, a paintable
/// texture and a channel counter. It writes to the renderer's shared material, so a level has one of each kind.
class PaintedDisease : public DiseaseHandler {
public:
    static void Describe(Fields<PaintedDisease>& f);

    void Init(int setupIndex, Node& root) override;
    /// Measures how much has been painted away; the argument is not used.
    void SetProgress(float progress) override;

    void LightAnimation();
    void SetMeshExposure(float value);
    float GetMeshExposureValue() const;
    void SetLerpValueOfShader(float value);
    float GetLerpValue() const { return lerpValue_; }

protected:
    void OnStepChanged(const StepChanged& signal) override;
    void OnDestroy() override;

    /// Any of `count` masks but the last, which is a spare. It reseeds the shared generator from the clock.
    virtual int ChooseMap(int count) const;

private:
    std::vector<std::shared_ptr<Texture>> footMaps_;
    float lerpValue_ = 1;  ///< The opacity until it is cured.
    Handle<MeshRenderer> meshRenderer_;
    std::shared_ptr<Material> material_;
    Handle<ChannelCounter> channelCounter_;
    float progressStart_ = 0;  ///< The count at the first measurement; 0 until then.
    float restExposure_ = 1;
};

/// Hard skin, which is filed off.
class CallusDisease : public PaintedDisease {};

/// Cracked skin, which is rubbed with balm.
class CallusCrack : public PaintedDisease {};

/// A crust of ice, which is melted.
class Ice : public PaintedDisease {
protected:
    /// Leaves the generator's seed alone.
    int ChooseMap(int count) const override;
};

}  // namespace Sanavel
