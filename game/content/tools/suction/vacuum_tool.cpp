/*
 * Moves an ear nozzle by drag until it locks onto a lump, then sucks that lump out over time.
 * OnDrag first checks whether the drag pulls a held lump loose, then looks for one to lock. From
 * then on OnUpdate runs Suck, which reads the progress that LockObject started. lockedDisease_
 * decides between the two states: while it is set, MoveTool does nothing.
 */
#include "game/content/tools/suction/vacuum_tool.h"

#include "engine/host/screen.h"
#include "game/content/diseases/inner_ear/inner_ear_diseases.h"
#include "game/core/input/input_manager.h"
#include "game/core/utils/haptics.h"

namespace Sanavel {
namespace {

constexpr float kLockDistance = 0.2f;
constexpr Seconds kLumpTurnTime = 0.15s;
constexpr Seconds kApproachTime = 0.4s;
constexpr float kHapticInterval = 0.1f;
constexpr Seconds kTrembleTime = 0.1s;
constexpr float kTrembleStrength = 0.02f;
constexpr int kTrembleVibrato = 90;
constexpr Seconds kRecoilTime = 0.2s;
const ShakeSettings kRecoil{.strength = Vec3(0.1f)};
/// Seconds of green that empty a lump.
constexpr float kSuctionTime = 1;
/// A mouse's pumping press wanders less than this, as a share of the screen's width, and a move to elsewhere more.
constexpr float kLetGoDrag = 0.12f;
/// How far the tip must come back towards a lump that it let go of to take it again.
constexpr float kComeBack = 0.03f;

}  // namespace

REGISTER_TYPE(VacuumTool);

void VacuumTool::Describe(Fields<VacuumTool>& f) {
    f.Base<SuctionTool>();
    f.Required("pump", &VacuumTool::pump_);
    f.Required("m_rotateSpeed", &VacuumTool::rotateSpeed_);
    f.Optional("minZ", &VacuumTool::minZ_);
    f.Optional("maxZ", &VacuumTool::maxZ_);
}

void VacuumTool::OnEnable() {
    SuctionTool::OnEnable();
    PlaySound();
}

// The base is put back on the organ's centre axis each time, which also undoes the sideways shift
// that LockObject gave it. Only its depth and its turn follow the finger.
void VacuumTool::MoveTool(Vec3 positionMovement) {
    if (lockedDisease_) return;
    Node& base = MovementBase();
    const Vec3 earCenter = CenterOfOrgan()->Position();
    const float depth = base.Position().z;
    const float step = base.Forward().z * positionMovement.y * currentSpeed_;
    base.SetPosition({earCenter.x, earCenter.y, slack_.Move(1, depth, step, {minZ_, maxZ_})});
    base.RotateAround(earCenter, kForward, rotateSpeed_ * positionMovement.x * currentSpeed_);
}

void VacuumTool::OnTouchDown() {
    SuctionTool::OnTouchDown();
    isLockingTouch_ = false;
    dragAway_ = 0;
}

// FollowDragAway goes first, so a lump let go here is already in letGo_ when the search below
// finds it again.
void VacuumTool::OnDrag() {
    SuctionTool::OnDrag();
    FollowDragAway();
    DiseaseHandler* closest = FindLockable(DistanceCalculationPoint(), kLockDistance);
    if (closest && MayHold(*closest)) LockObject(*closest);
}

// Compares with the farthest distance seen since the release. With 0.15 as the farthest, 0.13 is
// still refused, while 0.11 counts as coming back and clears letGo_. Other lumps pass at once.
bool VacuumTool::MayHold(const DiseaseHandler& disease) {
    if (letGo_.Get() != &disease) return true;
    const float distance = glm::distance(disease.GetNode().Position(), DistanceCalculationPoint().Position());
    farthestFromLetGo_ = std::max(farthestFromLetGo_, distance);
    if (distance > farthestFromLetGo_ - kComeBack) return false;
    letGo_ = nullptr;
    return true;
}

void VacuumTool::FollowDragAway() {
    if (!lockedDisease_ || isLockingTouch_) return;
    // Adds up the path and not the net shift, so rubbing to and fro counts too. On a screen 1000
    // wide, 130 of travel gives 0.13 and lets go.
    dragAway_ += glm::length(InputManager::DragDelta()) / Screen::Size().x;
    if (dragAway_ <= kLetGoDrag) return;
    letGo_ = lockedDisease_;
    farthestFromLetGo_ = 0;
    Release();
    OnUnInteracted();
}

void VacuumTool::LockObject(DiseaseHandler& closest) {
    Node& base = MovementBase();
    Node& lump = closest.GetNode();
    const Vec3 place = lump.Position();
    // The up axis points from the lump to the centre, which turns the nozzle's -y side to the
    // lump. It comes before the measurements below, which need the turned pose.
    base.SetRotation(LookRotation(base.Forward(), {Vec2(CenterOfOrgan()->Position() - place), 0}));
    Tween::RotateAlongArc(lump, LookRotation(place - pump_->Position(), lump.Up()), kLumpTurnTime).Ease(Ease::OutSine);
    lockedSubobjectBasePos_ = place;

    // A repeat for the lump already held only aims again; restarting the approach and the timer
    // would throw its progress away.
    if (lockedDisease_.Get() != &closest) {
        const Vec2 offset = place - DistanceCalculationPoint().Position();
        Tween::Move(base, base.Position() + Vec3(offset, 0), kApproachTime);
        BeginSuction(closest);
        TimeSuction(kSuctionTime, closest);
        isLockingTouch_ = true;
    }
    SetSuction(1);
}

void VacuumTool::OnUpdate() {
    if (!canMove_) return;
    SuctionTool::OnUpdate();
    if (lockedDisease_) {
        Suck();
    } else {
        EaseMotorPitch(0);
    }
}

void VacuumTool::Suck() {
    DiseaseHandler& lump = *lockedDisease_;
    const float progress = ReadGauge();
    DrawOut(lump.GetNode(), pump_->Position(), progress);
    if (const float force = FollowForce(); force > 0) {
        // One tremble at a time under this id, or the shakes would pile up frame after frame. A
        // force of 0.5 gives a strength of 0.01.
        if (!Tween::IsTweening(this)) {
            const ShakeSettings tremble{.strength = Vec3(force * kTrembleStrength), .vibrato = kTrembleVibrato};
            Tween::ShakePosition(GetNode(), kTrembleTime, tremble).Id(this);
        }
        Haptics::ContinuousHaptic(kHapticInterval, HapticPreset::LightImpact);
    }
    EaseMotorPitch(progress);
    if (progress < kSuccessProgress) return;

    Tween::ShakePosition(MovementBase(), kRecoilTime, kRecoil);
    Swallow(kRecoilTime);
    Haptics::ContinuousHaptic(kHapticInterval, HapticPreset::MediumImpact);
    if (auto* vacuumable = dynamic_cast<EarVacuumableDiseaseHandler*>(&lump)) vacuumable->ScaleDown();
}

}  // namespace Sanavel
