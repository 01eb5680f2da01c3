/*
 * Dragging moves the tool within a range around its start until a stone is near enough to lock.
 * `LockObject` then brings the nozzle up to it and shows the gauge, and from there `OnUpdate`
 * takes over: each frame `Suck` turns the gauge's progress into the stone's position, the hole's
 * rim, the trembling and the motor's pitch. At the success mark the lock is dropped, the tool can
 * search again, and a separate task finishes the stone and its hole.
 */
#include "game/content/tools/suction/remove_tonsil_stones_tool.h"

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/render/mesh_shaping.h"
#include "game/content/diseases/mouth/mouth_vacuumable_disease_handler.h"
#include "game/content/organs/mouth_organ_handler.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr float kHintDrop = 0.15f;
constexpr float kLockDistance = 0.06f;
constexpr float kNozzleGap = 0.1f;
constexpr Seconds kApproachTime = 0.25s;
constexpr Seconds kPunchTime = 0.1s;

constexpr float kHoleSize = 50;
constexpr Seconds kStoneFlight = 0.25s;
constexpr Seconds kHoleClosing = 1s;
constexpr Seconds kVanishTime = 0.4s;

/// The stone flies into the nozzle, and its hole gapes, closes and vanishes. It outlasts the tool, which goes soon
/// after the last stone.
Task<> StartHoleAnimation(Handle<MouthVacuumableDiseaseHandler> disease, Handle<Node> nozzle) {
    const Vec3 start = disease->StoneTransform().Position();
    for (float t = 0; t < 1;) {
        // The clamp makes the last step land on exactly 1, so the rim ends at 0 and the hole at
        // its full size. With frames of 0.1 s, t goes 0.4, 0.8, 1.
        t = Clamp01(t + Time::Delta() / kStoneFlight.count());
        disease->SetHoleRim((1 - t) * kFullWeight);
        disease->SetHoleOpening(t * kHoleSize);
        // The nozzle is read anew each frame because the tool may move during the flight. If it is
        // gone, the stone stays put and the hole's animation goes on.
        if (nozzle) disease->StoneTransform().SetPosition(Lerp(start, nozzle->Position(), t));
        co_await EndOfFrame();
        // The ailment can be destroyed during the wait, so it is checked before the loop or the
        // lines after it use it again.
        if (!disease) co_return;
    }
    disease->StoneTransform().SetActive(false);

    MouthVacuumableDiseaseHandler* hole = disease.Get();
    const auto setOpening = [hole](float weight) { hole->SetHoleOpening(weight); };
    Sequence(hole)
        .Append(Tween::Value(hole, kHoleSize, 0, kHoleClosing, setOpening).Ease(Ease::Linear))
        .Append(Tween::Scale(hole->GetNode(), 0.f, kVanishTime));
}

}  // namespace

REGISTER_TYPE(RemoveTonsilStonesTool);

void RemoveTonsilStonesTool::Describe(Fields<RemoveTonsilStonesTool>& f) {
    f.Base<SuctionTool>();
    f.Required("moveTarget", &RemoveTonsilStonesTool::moveTarget_);
    f.Optional("toolShakeSpeed", &RemoveTonsilStonesTool::toolShakeSpeed_);
    f.Optional("toolShaleDistance", &RemoveTonsilStonesTool::toolShaleDistance_);
}

MouthVacuumableDiseaseHandler* RemoveTonsilStonesTool::LockedDiseaseVacuumable() const {
    // The cast gives null both without a lock and for another kind of ailment, and `OnUpdate`
    // relies on that to let the motor wind down.
    return dynamic_cast<MouthVacuumableDiseaseHandler*>(LockedDisease());
}

void RemoveTonsilStonesTool::OnStart() {
    SuctionTool::OnStart();
    OrganAs<MouthOrganHandler>().SetCameraMode(diseaseData_);
    // The clamp ranges are offsets from this point: a range of -1 to 1 with a start at x = 2
    // allows x from 1 to 3.
    startPosition_ = GetNode().Position();
    eightSlideHandTutorial_.ShowEightBelowCenter(*tutorialService_, kHintDrop);
    PlaySound();
}

void RemoveTonsilStonesTool::OnDisable() {
    SuctionTool::OnDisable();
    eightSlideHandTutorial_.Dismiss();
}

void RemoveTonsilStonesTool::MoveTool(Vec3 positionMovement) {
    // While locked, the approach tween places the tool, and a drag must not pull the nozzle off
    // the stone.
    if (lockedDisease_) return;
    const Vec3 from = MovementBase().Position();
    const Vec2 rangeX = clampRangeX_ + startPosition_.x;
    const Vec2 rangeY = clampRangeY_ + startPosition_.y;
    MovementBase().SetPosition(
        {slack_.Move(Vec2(from), Vec2(positionMovement) * currentSpeed_, rangeX, rangeY), from.z});
}

void RemoveTonsilStonesTool::OnDrag() {
    SuctionTool::OnDrag();
    eightSlideHandTutorial_.Dismiss();
    if (DiseaseHandler* closest = FindLockable(DistanceCalculationPoint(), kLockDistance)) LockObject(*closest);
}

void RemoveTonsilStonesTool::LockObject(DiseaseHandler& closest) {
    if (lockedDisease_) return;
    const auto* vacuumable = dynamic_cast<MouthVacuumableDiseaseHandler*>(&closest);
    if (!vacuumable) return Release();

    // `DrawOut` measures from this point, so it has to be taken before the first `Suck` moves the
    // stone.
    lockedSubobjectBasePos_ = vacuumable->StoneTransform().Position();
    BeginSuction(closest);
    // The nozzle's axis points at the ailment, so going back along it stops the opening 0.1 short.
    const Vec3 nozzleGoal = closest.GetNode().Position() - moveTarget_->Forward() * kNozzleGap;
    lockSeq_.Kill();
    // The whole tool shifts by what the nozzle still lacks: with the nozzle at x = 3 and the goal
    // at 5, the tool moves by 2.
    lockSeq_ = Tween::Move(GetNode(), GetNode().Position() + nozzleGoal - moveTarget_->Position(), kApproachTime);
    SetSuction(1);
}

void RemoveTonsilStonesTool::OnUpdate() {
    SuctionTool::OnUpdate();
    MouthVacuumableDiseaseHandler* disease = LockedDiseaseVacuumable();
    EaseMotorPitch(disease ? Suck(*disease) : 0);
}

float RemoveTonsilStonesTool::Suck(MouthVacuumableDiseaseHandler& disease) {
    const float progress = ReadGauge();
    DrawOut(disease.StoneTransform(), disease.HoleTarget().Position(), progress);
    if (FollowForce() > 0) Haptics::PlayLightHaptic();
    disease.SetHoleRim(progress * kFullWeight);

    const Vec3 jitter{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    // Both the reach and the speed grow with progress, so the tool is still at 0 and trembles
    // hardest near the end.
    Trembler().SetLocalPosition(MoveTowards(Trembler().LocalPosition(), jitter * progress * toolShaleDistance_,
                                            progress * toolShakeSpeed_ * Time::Delta()));
    if (progress >= kSuccessProgress) {
        Swallow(kPunchTime);
        // Without a lock `Suck` no longer runs, so the trembling part would otherwise stay at its
        // last offset.
        Trembler().SetLocalPosition({});
        Haptics::PlayMediumHaptic();
        StartHoleAnimation(&disease, moveTarget_);
    }
    return progress;
}

}  // namespace Sanavel
