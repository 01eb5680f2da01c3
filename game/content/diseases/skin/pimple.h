#pragma once

#include "game/content/diseases/skin/skin_hole.h"

namespace Sanavel {

/// A bead of pus that ripens in colour.
class PimpleSphere : public Component {
public:
    static void Describe(Fields<PimpleSphere>& f);

    /// From its own colour at 0 to "m_changeColor" at 1.
    void ChangeSaturation(float s);

protected:
    void OnCreate() override;

private:
    Color changeColor_;
    Handle<MeshRenderer> meshRenderer_;
    Color baseColor_;
};

/// Swells as it is squeezed, and is cured as it bursts. It settles on the skin ahead of it with its up axis outward.
class Pimple : public SkinHole {
public:
    static void Describe(Fields<Pimple>& f);

    void ChangeSphereSaturation(float saturation);
    void SnapToOrgan();
    void ScaleDown();

protected:
    void OnCreate() override;
    void OnStart() override { SnapToOrgan(); }
    void OnProgressUpdated() override;

private:
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<PimpleSphere>> spheres_;
    std::vector<Handle<Node>> objectToScaleDown_;
    std::vector<Vec3> baseScales_;  ///< One for each sphere.
};

}  // namespace Sanavel
