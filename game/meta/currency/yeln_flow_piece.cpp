/*
 * Moves one gem from its start to its target and recycles it through a pool. Start waits out the
 * release delay and then arms the piece; from there OnUpdate drives Fly until the piece is near
 * its target, and Arrive reports the gems. The end is either FadeOut, still driven by OnUpdate, or
 * tweens that lead to Hop. Both ends call Dispose, which for a pooled piece resets it and puts it
 * back on its factory's idle list. The flags hasStarted_ and isReached_ decide which of these
 * stages a frame runs.
 */
#include "game/meta/currency/yeln_flow_piece.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_service.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

// Distances are canvas units. A share is of what is left, once a frame.
constexpr float kHomingRampPerSecond = 0.6f;
constexpr float kHomingSpeed = 1800;
constexpr float kDriftSpeed = 1200;
constexpr float kSpinDegreesPerSecond = 600;
constexpr float kGrowShare = 0.2f;
const Vec2 kDriftKeptPerFrame(0.975f, 0.95f);
const Vec2 kDriftDampingBase(0.99f);
constexpr float kArrivalDistance = 100;
constexpr float kFadeShare = 0.3f;
constexpr float kShadowKeptPerFrame = 0.8f;
constexpr float kFadedScaleDistance = 0.025f;
constexpr float kHopSpeed = 1000;
constexpr float kHopShrinkSpeed = 10;
constexpr float kShortestHop = 100;
constexpr float kLongestHop = 180;

}  // namespace

REGISTER_TYPE(YelnFlowPiece);
REGISTER_TYPE(PoolableYelnFlowPiece);

void DistortedMovementSettings::Describe(Fields<DistortedMovementSettings>& f) {
    using Self = DistortedMovementSettings;
    f.Optional("minXA", &Self::minXA);
    f.Optional("maxXA", &Self::maxXA);
    f.Optional("minYA", &Self::minYA);
    f.Optional("maxYA", &Self::maxYA);
    f.Optional("timeToGenerate", &Self::timeToGenerate);
    f.Optional("maxTimeStep", &Self::maxTimeStep);
    f.Optional("scale", &Self::scale);
    f.Optional("speedFactor", &Self::speedFactor);
    f.Optional("hasRotationAnimation", &Self::hasRotationAnimation);
    f.Optional("separateSpeedXA", &Self::separateSpeedXA);
    f.Optional("separateSpeedYA", &Self::separateSpeedYA);
    f.Optional("minFlowDelay", &Self::minFlowDelay);
    f.Optional("maxFlowDelay", &Self::maxFlowDelay);
    f.Optional("fadeOutScale", &Self::fadeOutScale);
    f.Optional("initialScale", &Self::initialScale);
    f.Optional("shouldBounce", &Self::shouldBounce);
}

void YelnFlowPiece::Describe(Fields<YelnFlowPiece>& f) {
    f.Inject(&YelnFlowPiece::Construct);
    f.Optional("shadow", &YelnFlowPiece::shadow_);
    f.Required("image", &YelnFlowPiece::image_);
    f.Optional("spawnSound", &YelnFlowPiece::spawnSound_);
    f.Optional("reachSound", &YelnFlowPiece::reachSound_);
    f.Optional("startAudioPlayer", &YelnFlowPiece::startAudioPlayer_);
    f.Optional("endAudioPlayer", &YelnFlowPiece::endAudioPlayer_);
}

void YelnFlowPiece::Construct(SoundService& soundService, AudioService& audioService) {
    soundService_ = &soundService;
    audioService_ = &audioService;
}

void YelnFlowPiece::SetVisual(const Sprite& sprite) {
    image_->SetSprite(sprite);
    if (shadow_) shadow_->SetSprite(sprite);
}

// FadeOut lowers the shadow's alpha, so the colour at rest is kept here for Start to restore when
// the piece is used again.
void YelnFlowPiece::OnCreate() {
    if (shadow_) initialShadowColor_ = shadow_->GetColor();
}

// The settings come by value because the coroutine outlives the call that started it, and with it
// a reference to the caller's settings could dangle.
Task<> YelnFlowPiece::Start(Seconds delay, double yelnValue, Vec2 moveTarget,
                            DistortedMovementSettings distortedMovementSettings) {
    settings_ = distortedMovementSettings;
    // Set before the wait, since the piece is already active and would otherwise show at its old
    // scale until its turn comes. OnUpdate leaves it alone meanwhile, as hasStarted_ is still
    // false.
    GetNode().SetLocalScale(settings_.initialScale);
    co_await Delay(delay);

    isReached_ = false;
    hasStarted_ = true;
    flowDelay_ = Random::Range(settings_.minFlowDelay, settings_.maxFlowDelay);
    moveSpeedFactor_ = 0;
    yelnValue_ = yelnValue;
    moveTarget_ = moveTarget;
    drift_.x = Random::Range(settings_.minXA, settings_.maxXA);
    drift_.y = Random::Range(settings_.minYA, settings_.maxYA);
    if (shadow_) shadow_->SetColor(initialShadowColor_);
    PlayFeedback(spawnSound_, startAudioPlayer_);
}

void YelnFlowPiece::OnUpdate() {
    if (!hasStarted_) return;
    // The homing factor climbs from 0 to 1 in about 1.7 s. It also climbs while the piece is only
    // drifting, so after a flow delay of 1 s homing begins at a factor of 0.6 rather than from
    // rest.
    moveSpeedFactor_ = Clamp01(moveSpeedFactor_ + kHomingRampPerSecond * Time::Delta());
    if (isReached_) {
        FadeOut();
    } else {
        Fly(Time::Delta());
    }
}

void YelnFlowPiece::Fly(float dt) {
    Node& node = GetNode();
    // Takes a fifth of the remaining difference each frame: from 0 towards 1.5 the scale goes 0.3,
    // 0.54, 0.73 and so on, at a pace that depends on the frame rate.
    node.SetLocalScale(Lerp(node.LocalScale(), Vec3(settings_.scale), kGrowShare));
    Vec2 position = Position() + drift_ * dt * kDriftSpeed;
    // The pictures turn rather than the piece's own node. The spin follows the horizontal drift,
    // so it changes direction with its sign and dies away with it.
    for (const Handle<Image>& image : {image_, shadow_}) {
        if (image && settings_.hasRotationAnimation)
            image->GetNode().Rotate({0, 0, dt * drift_.x * kSpinDegreesPerSecond});
    }
    const Vec2 separateSpeed(settings_.separateSpeedXA, settings_.separateSpeedYA);
    // One factor applies per frame and the other per second. At 60 frames a second with a separate
    // speed of 600, the second is 0.99^10, about 0.904, so a frame keeps about 88% of the
    // horizontal drift and 86% of the vertical.
    drift_ *= kDriftKeptPerFrame * glm::pow(kDriftDampingBase, dt * separateSpeed);

    flowDelay_ -= dt;
    if (flowDelay_ <= 0) {
        // Never further than the target, or a long frame would throw it back and forth across the counter.
        const float step = dt * moveSpeedFactor_ * kHomingSpeed * settings_.speedFactor;
        position = MoveTowards(Vec3(position, 0), Vec3(moveTarget_, 0), step);
    }
    SetPosition(position);
    // Arrival counts from 100 units away, and the fade or the tween covers the rest. The test also
    // runs during the flow delay, so a piece that drifts close enough arrives without having homed
    // in.
    if (glm::distance(position, moveTarget_) < kArrivalDistance) Arrive();
}

void YelnFlowPiece::Arrive() {
    if (settings_.shouldBounce) {
        Tween::LocalMove(&GetNode(), {moveTarget_, 0}, {})
            .Speed(kHopSpeed)
            .Ease(Ease::Linear)
            .Id(this)
            .OnComplete([this] { Hop(); });
        // The tweens take over the movement from here. With hasStarted_ cleared, OnUpdate returns
        // early and FadeOut does not compete with them.
        hasStarted_ = false;
    }
    isReached_ = true;
    PlayFeedback(reachSound_, endAudioPlayer_);
    // Calls a copy, because disposing of the piece clears OnYelnReach, and a function must not be
    // destroyed while it is running.
    if (const auto onReach = OnYelnReach) onReach(yelnValue_);
}

void YelnFlowPiece::FadeOut() {
    Node& node = GetNode();
    node.SetLocalScale(Lerp(node.LocalScale(), settings_.fadeOutScale, kFadeShare));
    SetPosition(Lerp(Position(), moveTarget_, kFadeShare));
    if (shadow_) shadow_->SetAlpha(shadow_->Alpha() * kShadowKeptPerFrame);
    // Each frame closes 30% of the gap, which shrinks without reaching zero, so a small threshold
    // ends the fade. From a uniform scale of 1.5 down to 0 that takes 14 frames.
    if (glm::distance(node.LocalScale(), settings_.fadeOutScale) >= kFadedScaleDistance) return;

    SetPosition(moveTarget_);
    node.SetLocalScale(settings_.fadeOutScale);
    // Cleared before the piece is pooled. Otherwise a reused piece would go on with its old fade
    // while it waits for its next start.
    hasStarted_ = false;
    Dispose();
}

void YelnFlowPiece::Hop() {
    const float distance = Random::Range(kShortestHop, kLongestHop);
    const float sideways = Random::Range(0, 2) == 0 ? -distance : distance;
    // The path is relative to where the piece landed. A hop of 120 to the left goes through (-60,
    // 60) and ends at (-120, 0).
    Tween::LocalPath(&GetNode(), {{sideways / 2, distance / 2, 0}, {sideways, 0, 0}}, {})
        .Relative()
        .Speed(kHopSpeed)
        .Ease(Ease::Linear)
        .Id(this);
    // The end of the shrinking, not of the path, disposes of the piece. The shared id lets
    // OnDespawned stop a path that is still running.
    Tween::Scale(&GetNode(), 0.f, {}).Speed(kHopShrinkSpeed).Ease(Ease::Linear).Id(this).OnComplete([this] {
        Log::Info("Disposed Game");
        Dispose();
    });
}

void YelnFlowPiece::PlayFeedback(const std::string& sound, const AutomatedAudioPlayer& player) const {
    Haptics::PlayHaptic(HapticPreset::Selection);
    soundService_->Play(sound);
    player.Play(*audioService_);
}

// Reuses the piece that was returned last, and instantiates one when none is idle. The caller has
// to set position, callback and start itself.
PoolableYelnFlowPiece* PoolableYelnFlowPiece::Factory::Create(Node& parent) {
    if (!piece_) return nullptr;
    // A handle whose piece has been destroyed compares equal to null. Dropping those first means
    // that the one taken below is alive.
    std::erase(idle_, nullptr);
    if (idle_.empty()) {
        idle_.push_back(&Instantiate<PoolableYelnFlowPiece>(piece_, {.parent = &parent, .container = &container_}));
    }
    PoolableYelnFlowPiece* piece = idle_.back().Get();
    idle_.pop_back();
    // An idle piece may still hang under the parent of an earlier flight.
    piece->GetNode().SetParent(&parent, KeepPose::Local);
    piece->GetNode().SetActive(true);
    piece->OnSpawned(*this);
    return piece;
}

void PoolableYelnFlowPiece::Factory::Despawn(PoolableYelnFlowPiece& piece) {
    piece.OnDespawned();
    piece.GetNode().SetActive(false);
    idle_.push_back(&piece);
}

void PoolableYelnFlowPiece::Dispose() {
    // OnDespawned clears memoryPool_, so a second call does nothing and the piece cannot enter the
    // idle list twice.
    if (memoryPool_) memoryPool_->Despawn(*this);
}

void PoolableYelnFlowPiece::OnDespawned() {
    // A tween left running would move the piece in its next flight, or dispose of it through its
    // completion callback.
    Tween::KillAll(this);
    memoryPool_ = nullptr;
    GetNode().SetLocalScale(Vec3(1));
    // Releases what the callback captured, including the flight's completion function, instead of
    // holding it while the piece is idle.
    OnYelnReach = nullptr;
}

}  // namespace Sanavel
