/*
 * Shared steps of the suction tools, built around one locked ailment and the round gauge.
 * `BeginSuction` locks and shows the gauge, touches and lifts push it up and down, and a derived
 * tool then calls `ReadGauge`, `DrawOut` and `FollowForce` to pass its state on to the ailment,
 * the drawn node and the particle streams. `Swallow` or `Release` ends the lock and returns to
 * idle streams.
 */
#include "game/content/tools/suction/suction_tool.h"

#include "engine/render/particle_system.h"
#include "game/core/audio/sound_component.h"
#include "game/core/camera/camera_service.h"
#include "game/levels/gauges/indicator_service.h"
#include "game/levels/gauges/round_indicators.h"

namespace Sanavel {
namespace {

// Particles a second, and how fast they are simulated.
constexpr float kIdleRate = 15;
constexpr float kIdleSpeed = 3;
constexpr float kFullRate = 70;
constexpr float kFullSpeed = 6;

constexpr float kPitchRise = 0.5f;
constexpr float kPitchEasing = 0.1f;

}  // namespace

void SuctionTool::Describe(Fields<SuctionTool>& f) {
    f.Base<ReachingTool>();
    f.Inject(&SuctionTool::Construct);
    f.Required("particle1", &SuctionTool::particle1_);
    f.Required("particle2", &SuctionTool::particle2_);
    f.Required("particleInPipe", &SuctionTool::particleInPipe_);
    f.Required("soundComponentSuck", &SuctionTool::soundComponentSuck_);
}

void SuctionTool::Construct(IndicatorService& indicators) {
    indicator_ = indicators.GetIndicator<IndicatorRoundFillHandler>();
    // Checked once here, since the touch and gauge methods use the indicator without a test.
    if (!indicator_) throw std::logic_error("A suction tool needs the round hold gauge.");
}

void SuctionTool::OnEnable() {
    ReachingTool::OnEnable();
    particleInPipe_->SetActive(false);
    SetIdleForce();
}

void SuctionTool::OnDisable() {
    ReachingTool::OnDisable();
    // The exchange comes first, so the lock is dropped even when the gauge no longer exists, as
    // can happen while scenes are torn down.
    if (std::exchange(lockedDisease_, nullptr) && indicator_) indicator_->Hide();
}

void SuctionTool::Hide(std::function<void()> callback) {
    ReachingTool::Hide(std::move(callback));
    RemoveSound();
}

void SuctionTool::OnTouchDown() {
    ReachingTool::OnTouchDown();
    if (lockedDisease_) indicator_->MoveUp();
}

void SuctionTool::OnTouchUp() {
    ReachingTool::OnTouchUp();
    if (lockedDisease_) indicator_->MoveDown();
}

void SuctionTool::BeginSuction(DiseaseHandler& disease) {
    LockOnto(disease);
    indicator_->ShowByWorldPosition(disease.GetNode().Position());
}

void SuctionTool::TimeSuction(float completeTime, const DiseaseHandler& disease) {
    indicator_->SetCompleteTime(completeTime);
    indicator_->SetProgress(disease.CurrentProgress());
}

float SuctionTool::ReadGauge() {
    const float progress = indicator_->GetProgress();
    OnInteracted();
    // Needs a lock, so callers check for one first.
    lockedDisease_->SetProgress(progress);
    return progress;
}

void SuctionTool::DrawOut(Node& node, Vec3 goal, float progress) const {
    // Squaring makes the node cling at first and then come loose: half the progress covers a
    // quarter of the way, and 0.9 covers 81 percent.
    node.SetPosition(Lerp(lockedSubobjectBasePos_, goal, progress * progress));
}

float SuctionTool::FollowForce() {
    const float force = indicator_->CurrentForce();
    // At a force of 0 `SetSuction` would stop the streams altogether, so they fall back to the
    // idle rate. A force of 0.5 gives 35 particles a second at speed 3.
    if (force > 0) {
        SetSuction(force);
    } else {
        SetIdleForce();
    }
    return force;
}

void SuctionTool::Swallow(Seconds punch) {
    cameraService_->Punch(punch);
    particleInPipe_->SetActive(true);
    // The gauge may stand at just 0.9 here, so the ailment is raised to full, and before
    // `Release`, which clears the pointer.
    lockedDisease_->SetProgress(1);
    Release();
    OnUnInteracted();
    soundComponentSuck_->Play();
}

// Also works without a lock, when it just restores the idle streams and hides the gauge.
void SuctionTool::Release() {
    lockedDisease_ = nullptr;
    SetIdleForce();
    indicator_->Hide();
}

void SuctionTool::SetParticleForce(float constant, float simulationSpeed) {
    for (const auto& stream : {particle1_, particle2_}) {
        stream->SetEmissionRate(constant);
        stream->SetSimulationSpeed(simulationSpeed);
    }
}

void SuctionTool::SetSuction(float force) {
    SetParticleForce(force * kFullRate, force * kFullSpeed);
}

void SuctionTool::SetIdleForce() {
    SetParticleForce(kIdleRate, kIdleSpeed);
}

void SuctionTool::EaseMotorPitch(float progress) const {
    // The pitch aimed for runs from 1 at no progress to 1.5 at full, for example 1.25 halfway.
    EasePitch(1 + kPitchRise * progress, kPitchEasing);
}

}  // namespace Sanavel
