#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// A crust of random size, which shrinks under the swab.
class EarDirt : public DiseaseHandler {
public:
    /// Cures it well before 1.
    void IncreaseProgress(float progress) override;

protected:
    void OnCreate() override;
    void OnProgressUpdated() override;

private:
    Vec3 startingScale_{1};
};

/// A lump that narrows, and stretches along its z axis, as the vacuum draws it in.
class EarVacuumableDiseaseHandler : public DiseaseHandler {
public:
    void SetProgress(float progress) override;
    /// Shrinks it to nothing without curing it.
    void ScaleDown();

protected:
    void OnCreate() override { baseLocalScale_ = GetNode().LocalScale(); }
    void Complete() override;

private:
    Vec3 baseLocalScale_{1};
};

/// A piece of wax, which starts its effects when the spoon picks it up.
class EarWaxDisease : public DiseaseHandler {
public:
    static void Describe(Fields<EarWaxDisease>& f);

    void Lock() override;

private:
    std::vector<Handle<ParticleSystem>> particleSystem_;
};

}  // namespace Sanavel
