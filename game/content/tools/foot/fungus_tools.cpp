/*
 * Both tools run the same loop: the base class handles the drag, FindTarget offers an ailment with
 * a band, and the band decides whether it is treated, only slows the tool or lets it go free.
 * Treating locks the ailment, sets its progress to 1 and restores the speed. The scissors take one
 * target per drag call and tilt their model as they come near. The root tool searches up to four
 * times and keeps its spray and sound going until the finger lifts.
 */
#include "game/content/tools/foot/fungus_tools.h"

#include "engine/render/particle_system.h"
#include "game/content/tools/opening_hint.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

// A fungus at distance 0.3 is cut, and one at 0.5 only slows and tilts the blades.
constexpr SweepTool::Bands kScissorsBands{.cutBelow = 0.4f, .slowBelow = 0.6f};
/// Caps grow so close together that most of a foot lies near one, so the blades slow only a little there: any more,
/// and they lag so far behind the finger that a player cannot see where they cut.
constexpr float kScissorsSlowShare = 0.8f;
constexpr float kApproachTilt = 12;
constexpr Seconds kTiltTime = 0.7s;

constexpr int kRootsPerFrame = 4;
constexpr float kSpraySlowShare = 0.8f;

}  // namespace

REGISTER_TYPE(ScissorsTool);
REGISTER_TYPE(FungusRootTool);

void ScissorsTool::Describe(Fields<ScissorsTool>& f) {
    f.Base<SweepTool>();
    f.Required("m_scissorsLeft", &ScissorsTool::scissorsLeft_);
    f.Required("m_scissorsRight", &ScissorsTool::scissorsRight_);
    f.Required("m_baseRotationOfScissors", &ScissorsTool::baseRotationOfScissors_);
}

void ScissorsTool::OnCreate() {
    // One shows the blades going onto a cap instead.
    if (!GetNode().GetComponent<OpeningHint>()) CreateTutorialHandler();
    // Read once, before any tilt has run, so that Tilt can measure from a fixed angle.
    defaultRotation_ = baseRotationOfScissors_->EulerAngles();
}

void ScissorsTool::OnStart() {
    blades_ = ScissorBlades(*scissorsLeft_, *scissorsRight_);
    SweepTool::OnStart();
}

void ScissorsTool::OnDrag() {
    SweepTool::OnDrag();
    const Target target = FindTarget(GetNode(), kScissorsBands);
    // Without a target nothing is reset: speed and tilt stay as the last band left them.
    if (!target) return;
    switch (target.band) {
        case Band::Cut:
            Cut(*target.disease);
            break;
        case Band::Slow:
            EaseSpeed(kScissorsSlowShare);
            Haptics::ContinuousChangeableHaptic(0.01f, 0.1f);
            Tilt(kApproachTilt);
            break;
        case Band::Free:
            OnUnInteracted();
            EaseSpeed();
            ResetRotation();
            break;
    }
}

// The tilt is not touched here; the blades level out in the Free band or when the finger lifts.
void ScissorsTool::Cut(DiseaseHandler& fungus) {
    eightSlideHandTutorial_.Dismiss();
    fungus.Lock();
    OnInteracted();
    fungus.SetProgress(1);
    ScissorsAnim();
    Haptics::ContinuousChangeableHaptic(0.01f, 1, true);
    EaseSpeed();
}

void ScissorsTool::ScissorsAnim() {
    if (blades_.Snip()) PlaySound();
}

// The z angle is counted from the default and not from the current angle, so calling this on every
// drag does not add up: with a default of 5, a tilt of 12 aims at 17 each time. The x and y angles
// stay as they are.
void ScissorsTool::Tilt(float degrees) {
    Vec3 angles = baseRotationOfScissors_->EulerAngles();
    angles.z = defaultRotation_.z + degrees;
    Tween::Rotate(baseRotationOfScissors_, angles, kTiltTime);
}

void ScissorsTool::OnTouchUp() {
    SweepTool::OnTouchUp();
    ResetRotation();
}

void ScissorsTool::OnToolDestroy(std::function<void()> callback) {
    // A tilt runs for 0.7 seconds and may still be turning the node, so it is stopped before the
    // base class takes the tool away.
    Tween::KillAll(baseRotationOfScissors_);
    SweepTool::OnToolDestroy(std::move(callback));
}

void FungusRootTool::Describe(Fields<FungusRootTool>& f) {
    f.Base<SweepTool>();
    f.Required("m_particleSystem", &FungusRootTool::particleSystem_);
    f.Optional("m_particleSystemExtra", &FungusRootTool::particleSystemExtra_);
    f.Optional("lockingDisabled", &FungusRootTool::lockingDisabled_);
    f.Optional("overshootDistanceToLock", &FungusRootTool::overshootDistanceToLock_);
    f.Optional("maxDistanceToLock", &FungusRootTool::maxDistanceToLock_);
}

void FungusRootTool::OnDrag() {
    SweepTool::OnDrag();
    // The main system stands for the whole spray: the extra one and the sound start only along
    // with it, not on every drag.
    if (!particleSystem_->IsPlaying()) {
        particleSystem_->Play();
        if (particleSystemExtra_) particleSystemExtra_->Play();
        PlaySound();
    }
    if (lockingDisabled_) return;

    const Bands bands{.cutBelow = maxDistanceToLock_, .slowBelow = overshootDistanceToLock_};
    // A root treated in one pass is already locked when the next pass searches, so a single drag
    // can treat several roots that lie close together.
    for (int pass = 0; pass < kRootsPerFrame; ++pass) {
        if (const Target target = FindTarget(GetNode(), bands)) Treat(target);
    }
}

void FungusRootTool::Treat(const Target& target) {
    switch (target.band) {
        case Band::Cut:
            eightSlideHandTutorial_.Dismiss();
            target.disease->Lock();
            OnInteracted();
            target.disease->SetProgress(1);
            Haptics::ContinuousHaptic(0.05f, HapticPreset::MediumImpact);
            EaseSpeed();
            break;
        case Band::Slow:
            EaseSpeed(kSpraySlowShare);
            Haptics::ContinuousHaptic(0.1f, HapticPreset::LightImpact);
            break;
        case Band::Free:
            OnUnInteracted();
            // Full speed returns at once here, where the scissors go through EaseSpeed.
            currentSpeed_ = speedValue_;
            break;
    }
}

void FungusRootTool::OnTouchUp() {
    SweepTool::OnTouchUp();
    particleSystem_->Stop();
    if (particleSystemExtra_) particleSystemExtra_->Stop();
    StopSound();
}

}  // namespace Sanavel
