/*
 * Runs one ailment on an organ from its placing to its removal. Init puts it on a spawn point and
 * subscribes to the step signals, which make it pulse and glow when its kind is the one to treat.
 * Treatment raises the progress, and at 1 Complete lets the loose parts fall, starts the closing
 * effects and reports the end by signal. The completed flag then stops further progress and
 * pulses. Init must come first, since it fills in the scale and the subscriptions.
 */
#include "game/levels/diseases/disease_handler.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/core/extensions/sequence_extensions.h"
#include "game/core/signals.h"
#include "game/levels/clinic_handler.h"
#include "game/levels/steps/mini_game_step.h"
#include "game/meta/achievements/achievement_handler.h"

namespace Sanavel {
namespace {

constexpr std::string_view kGlowMultiply = "_Brightness";
constexpr Seconds kGlowFade = 0.2s;
constexpr int kGlowFlashes = 6;
constexpr Seconds kPulseSwing = 0.5s;
constexpr int kPulses = 2;
constexpr float kDropSpin = -1000;
constexpr float kDropWobble = 100;

// Reads the scale at the call and swings to a multiple of it and back. A scale of 2 with a factor
// of 1.1 goes to 2.2 and returns to 2, in half a second each way.
Tween Pulse(Node& node, float factor) {
    const Vec3 scale = node.LocalScale();
    return Sequence(&node)
        .Append(Tween::Scale(&node, scale * factor, kPulseSwing))
        .Append(Tween::Scale(&node, scale, kPulseSwing))
        .Ease(Ease::OutBounce)
        .Loops(kPulses);
}

}  // namespace

REGISTER_TYPE(DiseaseData);
REGISTER_TYPE(DiseaseHandler);

void DiseaseData::Describe(Fields<DiseaseData>& f) {
    f.Base<DataBase>();
    // By path alone: a template that is missing costs its ailments, but not every level that shares a set with them.
    if (const auto paths = f.Take("templates")) {
        for (const Source& path : paths->Items()) f.Self().templates_.emplace_back(path.String());
    }
    f.Optional("rotateBySurfaceNormal", &DiseaseData::rotateBySurfaceNormal_);
    f.Optional("rotateRandom", &DiseaseData::rotateRandom_);
    f.Optional("rotateAngle", &DiseaseData::rotateAngle_);
    f.Optional("resetLocalScaleToOne", &DiseaseData::resetLocalScaleToOne_);
}

Template DiseaseData::GetTemplate() const {
    return SequenceExtensions::GetRandom(templates_);
}

void DiseaseHandler::Describe(Fields<DiseaseHandler>& f) {
    f.Base<HandlerBase>();
    f.Inject(&DiseaseHandler::signalBus_);
    f.Inject(&DiseaseHandler::organHandler_);
    f.Inject(&DiseaseHandler::clinicHandler_);
    f.Optional("scaleAnimationDisabled", &DiseaseHandler::scaleAnimationDisabled_);
    f.Optional("m_scaleValue", &DiseaseHandler::scaleValue_);
    f.Optional("droppables", &DiseaseHandler::droppables_);
    f.Optional("forceValue", &DiseaseHandler::forceValue_);
    f.Optional("lockOnParticle", &DiseaseHandler::lockOnParticle_);
    f.Optional("onComplete", &DiseaseHandler::onComplete_);
    f.Optional("materialChangeSettings", &DiseaseHandler::materialChangeSettings_);
    f.Optional("completeParticles", &DiseaseHandler::completeParticles_);
    f.Optional("setParticleParentToNull", &DiseaseHandler::setParticleParentToNull_);
    f.Optional("scaleAnimTargets", &DiseaseHandler::scaleAnimTargets_);
    f.Optional("scaleDelay", &DiseaseHandler::scaleDelay_);
    f.Optional("scaleTarget", &DiseaseHandler::scaleTarget_);
    f.Optional("scaleTime", &DiseaseHandler::scaleTime_);
    f.Optional("destroyAfterScale", &DiseaseHandler::destroyAfterScale_);
    f.Optional("glowRenderer", &DiseaseHandler::glowRenderer_);
    f.Optional("glowAmount", &DiseaseHandler::glowAmount_);
    f.Optional("scaleTargets", &DiseaseHandler::scaleTargets_);
    f.Optional("scaleAmount", &DiseaseHandler::scaleAmount_);
}

// With kNotPlaced the ailment stays where it is and keeps its own materials; the rest of the
// set-up is the same in both cases.
void DiseaseHandler::Init(int setupIndex, Node& root) {
    if (setupIndex != kNotPlaced) {
        Node* spawnPoint = organHandler_->GetSpawnPoint(setupIndex);
        // Thrown before anything is moved or subscribed, so a bad index leaves no half-made
        // ailment listening to signals.
        if (!spawnPoint) throw std::out_of_range(fmt::format("The organ has no spawn point {}.", setupIndex));
        Place(root, *spawnPoint);
        clinicHandler_->Apply(materialChangeSettings_);
    }
    // Holds the loose parts still until Drop hands them to the physics.
    for (const auto& body : droppables_) body->SetKinematic(true);
    setupIndex_ = setupIndex;
    // A factor of 0 would shrink the node to nothing on each pulse, so it is taken as "not set".
    if (scaleValue_ == 0) scaleValue_ = kDefaultScaleValue;

    // Fired after the placing, the index and the scale factor, so a listener can already read
    // them.
    signalBus_->Fire(DiseaseCreated{this});
    signalBus_->Subscribe<DiseaseScaleTimeCome>(this, [this](const DiseaseScaleTimeCome& signal) {
        // Compares the asset itself, so the ailments of one kind pulse together.
        if (signal.Disease == Data()) ScaleAnimation();
    });
    signalBus_->Subscribe<StepChanged>(this, &DiseaseHandler::OnStepChanged);
}

void DiseaseHandler::Place(Node& root, Node& spawnPoint) {
    const DiseaseData& kind = *Data();
    root.SetPosition(spawnPoint.Position());
    root.SetParent(&spawnPoint);
    // The random roll needs both flags. Otherwise the angle is 0, and the ailment is turned just
    // as its spawn point is. These angles are relative to the parent, which is why the parent is
    // set first.
    const bool rolls = kind.RotateBySurfaceNormal() && kind.RotateRandom();
    root.SetLocalEulerAngles({0, 0, rolls ? Random::Range(kind.RotateAngle().x, kind.RotateAngle().y) : 0});
    if (kind.ResetLocalScaleToOne()) root.SetLocalScale(Vec3(1));
}

void DiseaseHandler::OnStepChanged(const StepChanged& signal) {
    // A step that treats another kind leaves this ailment quiet.
    if (signal.MiniGameStep->Disease() != Data()) return;
    ScaleAnimation();
    GlowAnimationAutomated();
    for (const auto& target : scaleTargets_) {
        if (target) Pulse(*target, scaleAmount_);
    }
}

void DiseaseHandler::ScaleAnimation() {
    // A pulse returns to the size at which it began, so it must begin neither within another nor on what is
    // shrinking away.
    if (scaleAnimationDisabled_ || isCompleted_ || pulse_.IsActive()) return;
    // Kept so that the check above can tell whether a pulse is still running.
    pulse_ = Pulse(GetNode(), scaleValue_);
}

void DiseaseHandler::GlowAnimationAutomated() {
    if (!glowRenderer_) return;
    MeshRenderer* renderer = glowRenderer_.Get();
    const auto set = [renderer](float value) { renderer->OwnMaterial().SetFloat(kGlowMultiply, value); };
    // Read before the first flash, as the value each flash returns to. With a rest of 1 and a
    // glowAmount of 3, a flash goes from 1 to 3 and back in 0.4 s.
    const float rest = renderer->OwnMaterial().GetFloat(kGlowMultiply);
    Sequence(renderer)
        .Append(Tween::Value(renderer, rest, glowAmount_, kGlowFade, set))
        .Append(Tween::Value(renderer, glowAmount_, rest, kGlowFade, set))
        .Loops(kGlowFlashes);
}

// Adds to the progress and does not clamp it: 0.7 plus 0.4 gives 1.1, which completes the ailment.
void DiseaseHandler::IncreaseProgress(float progress) {
    if (isCompleted_) return;
    currentProgress_ += progress;
    // Comes before Complete, so listeners hear of the last progress before they hear that the
    // ailment is destroyed.
    OnProgressUpdated();
    if (currentProgress_ >= 1) Complete();
}

// Replaces the progress instead of adding to it, so it can also go down as long as the ailment is
// not completed.
void DiseaseHandler::SetProgress(float progress) {
    if (isCompleted_) return;
    currentProgress_ = progress;
    OnProgressUpdated();
    if (progress >= 1) Complete();
}

void DiseaseHandler::Interact(float value) {
    currentProgress_ += value;
    if (currentProgress_ > 1) OnProgressComplete();
}

void DiseaseHandler::OnProgressUpdated() {
    signalBus_->Fire<ProgressUpdated>();
}

void DiseaseHandler::Lock() {
    isLocked_ = true;
    if (lockOnParticle_) lockOnParticle_->Play();
}

void DiseaseHandler::Complete() {
    if (isCompleted_) return;
    Drop();
    // Not awaited, so the particles and signals below do not wait for scaleDelay_.
    if (!scaleAnimTargets_.empty()) ScaleAnim();
    for (const auto& particles : completeParticles_) {
        particles->Play();
        // Drop may already have scheduled this node's destruction; particles without a parent are
        // not taken down with it.
        if (setParticleParentToNull_) particles->GetNode().SetParent(nullptr);
    }
    // Raised before the event and the signal, so a listener that adds progress in answer does not
    // complete the ailment a second time.
    isCompleted_ = true;
    onComplete_.Fire();
    signalBus_->Fire(DiseaseDestroyed{this});
}

void DiseaseHandler::Drop() {
    for (const auto& body : droppables_) {
        if (!body) continue;
        const Node& node = body->GetNode();
        body->SetKinematic(false);

        Vec3 push = Random::OnUnitSphere() * forceValue_;
        // Makes the push point up in the part's own space, by at least 1. A direction with y =
        // -0.5 and a force of 4 gives -2, which becomes 3.
        push.y = std::abs(push.y) + 1;
        body->AddForce(node.TransformDirection(push), ForceMode::Impulse);
        body->AddTorque(node.InverseTransformDirection(RandomTumble()));
    }
    // An ailment without loose parts is not destroyed here and stays in the scene after
    // completion.
    if (!droppables_.empty()) GetNode().Destroy(kLifeAfterDrop);
}

Vec3 DiseaseHandler::RandomTumble() {
    // The spin about x is fixed, and the other two axes vary by up to 100 either way, so parts
    // tumble alike but not identically.
    return {kDropSpin, Random::Range(-kDropWobble, kDropWobble), Random::Range(-kDropWobble, kDropWobble)};
}

Task<> DiseaseHandler::ScaleAnim() {
    co_await Delay(scaleDelay_);
    for (const Handle<Node>& target : scaleAnimTargets_) {
        // Checked after the delay, because a target may have been destroyed during it.
        if (!target) continue;
        Tween tween = Tween::Scale(target, scaleTarget_, scaleTime_);
        // Captures a copy of the handle, since the callback runs after the loop has moved on. The
        // tweens are not awaited, so the targets shrink or grow side by side.
        if (destroyAfterScale_) tween.OnComplete([target] { target->Destroy(); });
    }
}

void DiseaseHandler::EvaluateAchievement() {
    AchievementHandler::EvaluateAllUnder(GetNode());
}

}  // namespace Sanavel
