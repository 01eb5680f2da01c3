#pragma once

#include "game/content/tools/inner_ear/canal_tool.h"

namespace Sanavel {

/// Its blade spins, and its "soundComponent", the motor, runs from the start until the last hair is cut.
class EarHairTrimmerTool : public CanalTool {
public:
    static void Describe(Fields<EarHairTrimmerTool>& f);

    EarHairTrimmerTool() : CanalTool(2s) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDrag() override;

private:
    void Approach(DiseaseHandler& hair);

    Handle<Node> trimmerPoint_;  ///< Spins about its x axis, from the local angles (0, -90, 0).
    float trimDistance_ = 0;
    Handle<SoundComponent> soundComponentTrim_;
};

/// The spoon. Wax sticks to it, and is cured when the finger has lifted and the spoon has come out of the canal.
class EarWaxTool : public CanalTool {
public:
    static void Describe(Fields<EarWaxTool>& f);

    EarWaxTool() : CanalTool(0.5s) {}

    Node& Tip() const override { return *handlePoint_; }
    /// The wax on the spoon, in the order in which it was collected.
    const std::vector<Handle<DiseaseHandler>>& LockedObjects() const { return lockedObjects_; }

protected:
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;
    /// While it carries wax out.
    bool IsBusy() const override { return !lockedObjects_.empty(); }

private:
    void Collect(DiseaseHandler& wax);
    void CheckTheDrop();

    Handle<Node> handlePoint_;
    float lockDistance_ = 0.2f;
    float minZ_ = -1.3f;  ///< The world z to which it withdraws.
    std::vector<Handle<DiseaseHandler>> lockedObjects_;
    bool fingerDown_ = false;
};

/// The swab. It wears dirt down in every frame that it is near, and its head swells and stains with it.
class EarYellowObjectTool : public CanalTool {
public:
    static void Describe(Fields<EarYellowObjectTool>& f);

    EarYellowObjectTool() : CanalTool(2s) {}

    float Dirt() const { return dirt_; }
    void SetDirt(float dirt);

protected:
    void OnCreate() override;
    void OnTouchDown() override;
    void OnDrag() override;
    void OnTouchUp() override;

private:
    /// Returns the progress that it has added.
    float Clean();
    void StartParticle(float rate);
    void StopParticle();
    void SetEmission(float rate);

    Handle<MeshRenderer> headMeshFilter_;
    Handle<ParticleSystem> particles_, gunkParticles_;
    Color headDirtyColor_;
    Handle<Node> handlePoint_;
    float cleaningPower_ = 0.35f;      ///< Progress a frame, right at the dirt.
    float cleaningDistance_ = 0.033f;  ///< The square of the range.
    bool isParticlesPlaying_ = false;
    Vec3 initialScale_{1};
    float dirt_ = 0;
};

}  // namespace Sanavel
