/*
 * Shows the state of three ear ailments through their size or their particles. The dirt takes a
 * random size at creation and shrinks from it, the vacuumed lump changes shape relative to the
 * scale it was created with, and the wax starts its particles when it is locked.
 */
#include "game/content/diseases/inner_ear/inner_ear_diseases.h"

#include "engine/base/random.h"
#include "engine/render/particle_system.h"

namespace Sanavel {
namespace {

constexpr float kLargestDirt = 2.25f;
constexpr float kDirtCuredAt = 0.7f;
constexpr float kDirtGoneAt = 0.9f;
constexpr Seconds kScaleDownTime = 0.1s;

}  // namespace

REGISTER_TYPE(EarDirt);
REGISTER_TYPE(EarVacuumableDiseaseHandler);
REGISTER_TYPE(EarWaxDisease);

void EarDirt::OnCreate() {
    startingScale_ = GetNode().LocalScale() * Random::Range(1.f, kLargestDirt);
    GetNode().SetLocalScale(startingScale_);
}

void EarDirt::IncreaseProgress(float progress) {
    DiseaseHandler::IncreaseProgress(progress);
    // The dirt still has about 22% of its starting size at 0.7, since 1 - 0.7 / 0.9 is 0.22. The
    // flag keeps it from completing twice.
    if (!isCompleted_ && currentProgress_ >= kDirtCuredAt) Complete();
}

void EarDirt::OnProgressUpdated() {
    DiseaseHandler::OnProgressUpdated();
    Tween::KillAll(GetNode());  // A pulse would bring it back to the size that it had before.
    GetNode().SetLocalScale(startingScale_ * (1 - Clamp01(currentProgress_ / kDirtGoneAt)));
}

void EarVacuumableDiseaseHandler::SetProgress(float progress) {
    DiseaseHandler::SetProgress(progress);
    // The cube makes the change slow at first: progress 0.5 gives width 0.875 and length 1.125,
    // progress 1 gives 0 and 2.
    const float width = 1 - progress * progress * progress;
    GetNode().SetLocalScale(baseLocalScale_ * Vec3(width, width, 2 - width));
}

void EarVacuumableDiseaseHandler::Complete() {
    ScaleDown();
    DiseaseHandler::Complete();
}

void EarVacuumableDiseaseHandler::ScaleDown() {
    Tween::Scale(GetNode(), 0.f, kScaleDownTime);
}

void EarWaxDisease::Describe(Fields<EarWaxDisease>& f) {
    f.Base<DiseaseHandler>();
    f.Optional("m_particleSystem", &EarWaxDisease::particleSystem_);
}

void EarWaxDisease::Lock() {
    DiseaseHandler::Lock();
    for (const auto& particles : particleSystem_) {
        if (!particles->IsPlaying()) particles->Play();
    }
}

}  // namespace Sanavel
