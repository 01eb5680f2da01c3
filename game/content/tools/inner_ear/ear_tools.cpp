/*
 * Turns touches into the treatment of hair, wax and dirt in the ear. Each drag handler looks up
 * the nearest untreated ailment and, if CanLock() allows it, compares its distance with the tool's
 * range. The trimmer and the swab treat it on the spot, while the spoon gathers wax in
 * lockedObjects_ and completes it later, during the withdrawal that starts when the finger lifts.
 * Sounds depend on the outcome of the treatment, so the handlers settle them last.
 */
#include "game/content/tools/inner_ear/ear_tools.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/audio/sound_component.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

// The trimmer.
const Vec3 kBladeHalfTurn{180, -90, 0};
constexpr Seconds kBladeHalfTurnTime = 0.15s;
constexpr float kSlowBandWidth = 0.1f;
constexpr float kSlowShare = 0.6f;
constexpr float kTrimHapticInterval = 0.1f;

// The spoon.
constexpr float kDropDistance = 0.1f;
constexpr float kLoadedShare = 0.4f;
constexpr float kLeastDrag = 1e-5f;

// The swab.
constexpr float kEdgePower = 0.02f;
constexpr float kDirtPerProgress = 0.01f;
constexpr float kDustiestProgress = 0.1f;
constexpr float kDustPerProgress = 1500;
constexpr float kGunkShare = 0.5f;
constexpr float kMostSwelling = 0.4f;
constexpr float kSwellingPerDirt = 0.9f;
constexpr float kStainPerDirt = 8.1f;

}  // namespace

REGISTER_TYPE(EarHairTrimmerTool);
REGISTER_TYPE(EarWaxTool);
REGISTER_TYPE(EarYellowObjectTool);

void EarHairTrimmerTool::Describe(Fields<EarHairTrimmerTool>& f) {
    f.Base<CanalTool>();
    f.Required("m_trimmerPoint", &EarHairTrimmerTool::trimmerPoint_);
    f.Required("m_trimDistance", &EarHairTrimmerTool::trimDistance_);
    f.Required("soundComponentTrim", &EarHairTrimmerTool::soundComponentTrim_);
}

void EarHairTrimmerTool::OnEnable() {
    CanalTool::OnEnable();
    // An incremental loop adds the difference between start and end on every pass. From (0, -90,
    // 0) that is 180 degrees about x in 0.15 s, so a full turn takes 0.3 s. With another starting
    // y or z, those angles would drift as well.
    Tween::LocalRotate(trimmerPoint_, kBladeHalfTurn, kBladeHalfTurnTime)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever, LoopType::Incremental);
    PlaySound();
}

void EarHairTrimmerTool::OnDisable() {
    CanalTool::OnDisable();
    // The spin has no end of its own. Left running, it would be joined by a second one at the next
    // OnEnable.
    Tween::KillAll(trimmerPoint_);
}

void EarHairTrimmerTool::OnDrag() {
    CanalTool::OnDrag();
    if (DiseaseHandler* hair = NearestUntreated(); hair && CanLock()) Approach(*hair);
    // Comes after Approach, which may just have cut the last hair.
    if (!HasAilmentsLeft()) RemoveSound();
}

void EarHairTrimmerTool::Approach(DiseaseHandler& hair) {
    // With a trimDistance_ of 0.05, hair is cut below 0.05 and the tool slows down from there to
    // 0.15. The slow band leaves the interaction state alone; only the other two change it.
    const Bands bands{.cutBelow = trimDistance_, .slowBelow = trimDistance_ + kSlowBandWidth};
    switch (bands.Of(glm::distance(hair.GetNode().Position(), Tip().Position()))) {
        case Band::Slow:
            currentSpeed_ = speedValue_ * kSlowShare;
            Haptics::ContinuousHaptic(kTrimHapticInterval, HapticPreset::LightImpact);
            break;
        case Band::Cut:
            eightSlideHandTutorial_.Dismiss();
            OnInteracted();
            hair.Interact(1);
            Haptics::ContinuousHaptic(kTrimHapticInterval, HapticPreset::MediumImpact);
            EaseSpeed();
            soundComponentTrim_->Play();
            break;
        case Band::Free:
            OnUnInteracted();
            EaseSpeed();
            break;
    }
}

void EarWaxTool::Describe(Fields<EarWaxTool>& f) {
    f.Base<CanalTool>();
    f.Required("m_handlePoint", &EarWaxTool::handlePoint_);
    f.Optional("lockDistance", &EarWaxTool::lockDistance_);
    f.Optional("_minZ", &EarWaxTool::minZ_);
}

void EarWaxTool::OnTouchDown() {
    fingerDown_ = true;
    CanalTool::OnTouchDown();
    StopDepthMove();
}

void EarWaxTool::OnDrag() {
    // The base class moves the tool only between touch down and touch up, but the wax check below
    // runs on every call.
    if (fingerDown_) CanalTool::OnDrag();
    DiseaseHandler* wax = NearestUntreated();
    if (wax && CanLock() && glm::distance(wax->GetNode().Position(), Tip().Position()) < lockDistance_) Collect(*wax);

    const bool isScraping = !lockedObjects_.empty() && glm::length(InputManager::DragDelta()) >= kLeastDrag;
    isScraping ? PlaySound() : StopSound();
}

void EarWaxTool::Collect(DiseaseHandler& wax) {
    eightSlideHandTutorial_.Dismiss();
    lockedObjects_.emplace_back(&wax);
    wax.Lock();
    wax.GetNode().SetParent(handlePoint_.Get());
    Haptics::ContinuousChangeableHaptic(0.05f, 0.2f);
}

void EarWaxTool::OnTouchUp() {
    fingerDown_ = false;
    CanalTool::OnTouchUp();
    // The drop is checked from the updates of this move, so wax stays on the spoon until the
    // withdrawal has nearly ended.
    MoveToDepth(minZ_).OnUpdate([this] { CheckTheDrop(); });
    StopSound();
}

void EarWaxTool::CheckTheDrop() {
    // With minZ_ at -1.3 the wax drops once z is below -1.2, a little before the move ends.
    const float wayLeft = MovementBase().Position().z - minZ_;
    if (wayLeft < kDropDistance) {
        // The list is emptied before the loop, so IsBusy() is already false while the wax is being
        // completed, and the check below takes the unloaded branch in the same call. Handles that
        // have become null are skipped.
        for (const auto& wax : std::exchange(lockedObjects_, {})) {
            OnInteracted();
            if (wax) wax->SetProgress(1);
        }
        StopSound();
    }
    if (lockedObjects_.empty()) {
        OnUnInteracted();
        EaseSpeed();
    } else {
        Haptics::ContinuousChangeableHaptic(0.04f, wayLeft);
        EaseSpeed(kLoadedShare);
    }
}

void EarYellowObjectTool::Describe(Fields<EarYellowObjectTool>& f) {
    using Self = EarYellowObjectTool;
    f.Base<CanalTool>();
    f.Required("headMeshFilter", &Self::headMeshFilter_);
    f.Required("particles", &Self::particles_);
    f.Required("gunkParticles", &Self::gunkParticles_);
    f.Required("headDirtyColor", &Self::headDirtyColor_);
    f.Required("handlePoint", &Self::handlePoint_);
    f.Optional("cleaningPower", &Self::cleaningPower_);
    f.Optional("cleaningDistance", &Self::cleaningDistance_);
}

void EarYellowObjectTool::OnCreate() {
    initialScale_ = headMeshFilter_->GetNode().LocalScale();
}

void EarYellowObjectTool::SetDirt(float dirt) {
    dirt_ = dirt;
    // Scales from the size saved in OnCreate, so repeated calls do not compound. Dirt of 0.5 gives
    // 1 + 0.4 * 0.45 = 1.18 times that size, and from about 1.11 on the head stays at 1.4 times.
    // The stain below grows much faster: its factor reaches 1 at a dirt of about 0.12.
    headMeshFilter_->GetNode().SetLocalScale(initialScale_ * (1 + kMostSwelling * Clamp01(kSwellingPerDirt * dirt)));
    headMeshFilter_->OwnMaterial().SetBaseColor(Lerp(Color(), headDirtyColor_, kStainPerDirt * dirt));
}

void EarYellowObjectTool::OnTouchDown() {
    CanalTool::OnTouchDown();
    StartParticle(0);
    particles_->Play();
}

void EarYellowObjectTool::OnDrag() {
    CanalTool::OnDrag();
    const float progress = Clean();
    SetDirt(dirt_ + progress * kDirtPerProgress);
    if (progress > 0) {
        // Progress above 0.1 counts as 0.1, so the rate passed on is at most 150; a progress of
        // 0.02 gives 30.
        StartParticle(std::min(progress, kDustiestProgress) * kDustPerProgress);
        Haptics::ContinuousChangeableHaptic(0.01f, 0.4f);
    } else {
        StopParticle();
    }
    (progress > 0 && HasAilmentsLeft()) ? PlaySound() : StopSound();
}

float EarYellowObjectTool::Clean() {
    DiseaseHandler* dirt = NearestUntreated();
    if (!dirt || !CanLock()) return 0;
    const Vec3 offset = dirt->GetNode().Position() - handlePoint_->Position();
    const float squaredDistance = glm::dot(offset, offset);
    if (squaredDistance >= cleaningDistance_) return 0;

    eightSlideHandTutorial_.Dismiss();
    // Both values are squares, so no root is needed, and the power falls slowly near the dirt and
    // faster towards the edge. With the defaults, half the range gives a ratio of 0.25 and a
    // progress of about 0.27, against 0.35 at the centre and 0.02 at the rim.
    const float progress = Lerp(cleaningPower_, kEdgePower, squaredDistance / cleaningDistance_);
    dirt->IncreaseProgress(progress);
    return progress;
}

void EarYellowObjectTool::OnTouchUp() {
    CanalTool::OnTouchUp();
    StopParticle();
    StopSound();
}

void EarYellowObjectTool::StartParticle(float rate) {
    if (!std::exchange(isParticlesPlaying_, true)) SetEmission(rate);
}

void EarYellowObjectTool::StopParticle() {
    if (std::exchange(isParticlesPlaying_, false)) SetEmission(0);
}

void EarYellowObjectTool::SetEmission(float rate) {
    particles_->SetEmissionRate(rate);
    gunkParticles_->SetEmissionRate(rate * kGunkShare);
}

}  // namespace Sanavel
