#pragma once

#include "game/core/extensions/color_extensions.h"
#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

class MeshBender;

/// An ingrown nail, which uncurls as it is pulled. It stays in the tweezers after its cure.
class DevilNail : public DiseaseHandler {
public:
    static void Describe(Fields<DevilNail>& f);

    /// The nail's point, wherever the bend has it.
    Vec3 GetCatchPos() const;
    /// Throws it out of the tweezers. Unlike `Drop`, this is no part of the cure.
    void DropFromTweezers();

protected:
    void OnProgressUpdated() override;

private:
    Handle<MeshBender> meshBender_;
    Handle<Rigidbody> rigidBody_;
};

/// An old nail that has been lifted, and is cut off. Its five blend shapes show one fifth of the cut each.
class ManicureCutSubObject : public DiseaseHandler {
public:
    static void Describe(Fields<ManicureCutSubObject>& f);

    /// Fades from the last stage's shape to that of the stage which `progress` is in, and leaves the others.
    void BendMesh(float progress);

protected:
    void OnCreate() override;
    void OnProgressUpdated() override;

private:
    Handle<MeshRenderer> skinnedMesh_;
};

/// An old nail that lifts and pales as it is pulled. Its cure leaves a `ManicureCutSubObject` in its place, which is
/// made at the start so that the cutting step counts it.
class ManicureReleaseSubObject : public DiseaseHandler {
public:
    static void Describe(Fields<ManicureReleaseSubObject>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    /// Never goes back, and fires nothing.
    void OnProgressUpdated() override;
    void Complete() override;

private:
    Template manicureCutObject_;
    Handle<MeshRenderer> skinnedMeshRenderer_;

    ColorHSV colorHSV_;
    float previousProgress_ = 0;
    Handle<Node> instantiatedObject_;
};

/// An overgrown nail, whose pieces fly up when it is clipped.
class FootNailDiseaseHandler : public DiseaseHandler {
protected:
    void Drop() override;
};

}  // namespace Sanavel
