/*
 * Swells a pimple and its beads with the progress, and bursts it at the closing progress. Until
 * then each update tints the beads, opens the hole and scales the beads up. The burst hides the
 * beads, starts the particles, closes the hole and sinks the remaining parts, and completes the
 * ailment without waiting for the tweens. The beads' own colours and scales are stored at
 * creation, because every later step is worked out from them.
 */
#include "game/content/diseases/skin/pimple.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace Sanavel {
namespace {

constexpr float kSizeJitter = 0.1f;
constexpr float kSphereGrowth = 0.75f;
constexpr Seconds kBlendTime = 0.2s;
constexpr Seconds kBlendPause = 0.3s;
constexpr Seconds kSinkPause = 0.5s;
constexpr Seconds kSinkTime = 2s;
const Vec3 kSunkenPosition{0, -0.1f, 0};

}  // namespace

REGISTER_TYPE(PimpleSphere);
REGISTER_TYPE(Pimple);

void PimpleSphere::Describe(Fields<PimpleSphere>& f) {
    f.Required("m_changeColor", &PimpleSphere::changeColor_);
    f.Required("m_meshRenderer", &PimpleSphere::meshRenderer_);
}

void PimpleSphere::OnCreate() {
    // Taken before ChangeSaturation first overwrites the material's colour, as every blend starts
    // from it.
    baseColor_ = meshRenderer_->OwnMaterial().BaseColor();
}

void PimpleSphere::ChangeSaturation(float s) {
    meshRenderer_->OwnMaterial().SetBaseColor(Lerp(baseColor_, changeColor_, s));
}

void Pimple::Describe(Fields<Pimple>& f) {
    f.Base<DiseaseHandler>();
    f.Optional("particles", &Pimple::particles_);
    f.Optional("spheres", &Pimple::spheres_);
    f.Required("skinnedMeshRenderer", &Pimple::skins_);
    f.Required("m_objectToScaleDown", &Pimple::objectToScaleDown_);
}

void Pimple::OnCreate() {
    SkinHole::OnCreate();
    for (const auto& sphere : spheres_) {
        Node& node = sphere->GetNode();
        node.SetLocalScale(node.LocalScale() * Random::Range(1 - kSizeJitter, 1 + kSizeJitter));
        // The scale is stored after the jitter of 0.9 to 1.1, so each bead keeps its own size as
        // it grows.
        baseScales_.push_back(node.LocalScale());
    }
}

void Pimple::SnapToOrgan() {
    Node& node = GetNode();
    // Without a hit the pimple stays where it was placed. After a hit its forward axis lies along
    // the skin, so a second call would cast along the surface and not at it.
    if (const auto hit = Physics::Raycast({node.Position(), node.Forward()})) {
        node.SetPosition(hit->point);
        node.SetRotation(FromToRotation(kUp, hit->normal));
    }
}

void Pimple::ChangeSphereSaturation(float saturation) {
    for (const auto& sphere : spheres_) sphere->ChangeSaturation(saturation);
}

void Pimple::OnProgressUpdated() {
    SkinHole::OnProgressUpdated();
    ChangeSphereSaturation(currentProgress_);
    if (currentProgress_ >= kClosingProgress) return ScaleDown();

    ShowProgress();
    for (std::size_t i = 0; i < spheres_.size(); ++i) {
        // Scaling from the stored size keeps the growth from compounding. At a progress of 0.4 a
        // bead is 1.3 times its base size.
        spheres_[i]->GetNode().SetLocalScale(baseScales_[i] * (1 + kSphereGrowth * currentProgress_));
    }
}

void Pimple::ScaleDown() {
    for (const auto& sphere : spheres_) sphere->GetNode().SetLocalScale({});
    for (const auto& particles : particles_) {
        if (!particles->IsPlaying()) particles->Play();
    }

    // One part waits out the pause; several begin with it.
    const Seconds sinkStart = 2 * kBlendTime + kBlendPause + (objectToScaleDown_.size() == 1 ? kSinkPause : 0s);
    // The hole takes 0.2 + 0.3 + 0.2 = 0.7 s to close. Several parts therefore start to sink at
    // 0.7 s, and a single one at 1.2 s; Insert places them by time, so they all sink together.
    Sequence closing = CloseHole(kBlendTime, kBlendPause);
    for (const auto& part : objectToScaleDown_) {
        closing.Insert(sinkStart, Tween::LocalMove(part, kSunkenPosition, kSinkTime).Ease(Ease::InOutSine))
            .Insert(sinkStart, Tween::Scale(part, 0.f, kSinkTime).Ease(Ease::InOutSine));
    }
    Complete();
}

}  // namespace Sanavel
