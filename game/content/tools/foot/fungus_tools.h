#pragma once

#include "game/content/tools/scissor_blades.h"
#include "game/content/tools/sweep_tool.h"

namespace Sanavel {

/// Snips off the fungus that it passes. Its "soundComponent" is the snip.
class ScissorsTool : public SweepTool {
public:
    static void Describe(Fields<ScissorsTool>& f);

    void OnToolDestroy(std::function<void()> callback) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDrag() override;
    void OnTouchUp() override;

private:
    void Cut(DiseaseHandler& fungus);
    void ScissorsAnim();
    /// `degrees` about z, from the default.
    void Tilt(float degrees);
    void ResetRotation() { Tilt(0); }

    Handle<Node> scissorsLeft_, scissorsRight_;
    Handle<Node> baseRotationOfScissors_;
    ScissorBlades blades_;
    Vec3 defaultRotation_{};
};

/// Sprays while a finger is down, and withers the fungus roots that it passes.
class FungusRootTool : public SweepTool {
public:
    static void Describe(Fields<FungusRootTool>& f);

protected:
    void OnCreate() override { CreateTutorialHandler(); }
    void OnDrag() override;
    void OnTouchUp() override;

private:
    void Treat(const Target& target);

    Handle<ParticleSystem> particleSystem_, particleSystemExtra_;
    bool lockingDisabled_ = false;
    float overshootDistanceToLock_ = 0.7f;
    float maxDistanceToLock_ = 0.5f;
};

}  // namespace Sanavel
