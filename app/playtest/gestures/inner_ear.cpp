#include "app/playtest/gesture.h"
#include "game/content/tools/inner_ear/ear_tools.h"
#include "game/content/tools/suction/remove_tonsil_stones_tool.h"
#include "game/content/tools/suction/vacuum_tool.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.4s;
/// A person slows down as the tip comes within a quarter of a turn of its goal.
constexpr float kPixelsPerDegree = 3;
constexpr float kTurnSpeed = 220;
constexpr float kPushSpeed = 160;
constexpr Seconds kFirstPress = 0.7s;
constexpr Seconds kPumpStroke = 0.4s;

/// The hand's speed for turning `tip` towards `ailment` around the canal; positive for anticlockwise.
float TurnSpeed(const Node& tip, const DiseaseHandler& ailment) {
    const auto bearing = [](Vec3 point) { return glm::degrees(std::atan2(point.y, point.x)); };
    const float turn = DeltaAngle(bearing(tip.Position()), bearing(ailment.GetNode().Position()));
    return Clamp(turn * kPixelsPerDegree, -kTurnSpeed, kTurnSpeed);
}

/// Drags along the wall until the tool has taken care of the ailment that is nearest to its tip.
void CircleToNearest(Treatment& treatment, const CanalTool& tool) {
    const auto& diseases = tool.GetNode().GetContainer().Resolve<DiseaseService>();
    const Handle<DiseaseHandler> ailment =
        diseases.GetClosestDiseaseUnlocked(tool.GetDiseaseData(), tool.Tip().Position());
    do {
        const Vec2 radius = Normalized(Vec2(tool.Tip().Position()));
        treatment.hand.Move(Vec2(-radius.y, radius.x) * (ailment ? TurnSpeed(tool.Tip(), *ailment) : 0));
    } while (!Treatment::IsCured(ailment) && !ailment->IsLocked());
}

/// Presses until the gauge's pointer is in the green, and then keeps a steady beat.
void Pump(Hand& hand, const SuctionTool& tool) {
    hand.Wait(kMomentToLook);
    for (Seconds press = kFirstPress; tool.LockedDisease(); press = kPumpStroke) {
        hand.Press();
        hand.Wait(press);
        hand.Lift();
        hand.Wait(kPumpStroke);
    }
}

}  // namespace

GESTURE(EarHairTrimmerTool) {
    CircleToNearest(treatment, tool);
}

GESTURE(EarYellowObjectTool) {
    CircleToNearest(treatment, tool);
}

GESTURE(EarWaxTool) {
    constexpr std::size_t kSpoonful = 2;
    while (tool.LockedObjects().size() < std::min(kSpoonful, treatment.Ailments().size())) {
        CircleToNearest(treatment, tool);
    }
    hand.Wait(kMomentToLook);
    hand.Lift();
    while (!tool.LockedObjects().empty()) hand.Wait();
    hand.Wait(kMomentToLook);
}

GESTURE(VacuumTool) {
    const Handle<DiseaseHandler> lump = treatment.NearestAilment();
    while (!tool.LockedDisease()) hand.Move({TurnSpeed(tool.DistanceCalculationPoint(), *lump), kPushSpeed});
    Pump(hand, tool);
}

GESTURE(RemoveTonsilStonesTool) {
    while (!tool.LockedDisease()) {
        treatment.SteerToward(tool.DistanceCalculationPoint(), treatment.NearestAilment()->GetNode().Position());
    }
    Pump(hand, tool);
}

}  // namespace App
