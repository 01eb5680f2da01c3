#include "app/playtest/gesture.h"
#include "game/content/tools/inner_ear/ear_tools.h"
#include "game/content/tools/suction/remove_tonsil_stones_tool.h"
#include "game/content/tools/suction/vacuum_tool.h"
#include "game/levels/gauges/round_indicators.h"

namespace App {
namespace {

constexpr Seconds kMomentToLook = 0.4s;
/// A person slows down as the tip comes within a quarter of a turn of its goal.
constexpr float kPixelsPerDegree = 3;
constexpr float kTurnSpeed = 220;
// How far the gauge's pointer has turned, in degrees, when a person decides to lift or to press again.
constexpr float kLiftAt = 70;
constexpr float kPressAt = 65;
constexpr Seconds kReactionTime = 0.2s;

/// The hand's speed for turning `tip` towards `ailment` around the canal; positive for anticlockwise.
float TurnSpeed(const Node& tip, const DiseaseHandler& ailment) {
    const auto bearing = [](Vec3 point) { return glm::degrees(std::atan2(point.y, point.x)); };
    const float turn = DeltaAngle(bearing(tip.Position()), bearing(ailment.GetNode().Position()));
    return Clamp(turn * kPixelsPerDegree, -kTurnSpeed, kTurnSpeed);
}

/// Drags along the wall for one frame, towards the untreated ailment that is nearest to the tip.
void CircleToNearest(Treatment& treatment, const CanalTool& tool) {
    const DiseaseHandler* ailment = tool.NearestUntreated();
    const Vec2 radius = Normalized(Vec2(tool.Tip().Position()));
    treatment.hand.Move(Vec2(-radius.y, radius.x) * (ailment ? TurnSpeed(tool.Tip(), *ailment) : 0));
}

/// Keeps the gauge's pointer moving about the green zone.
void Pump(Hand& hand, const SuctionTool& tool) {
    const auto pointer = [&] { return -DeltaAngle(0, tool.Indicator().PointerAngle()); };
    hand.Wait(kMomentToLook);
    while (tool.LockedDisease()) {
        hand.Press();
        while (tool.LockedDisease() && pointer() < kLiftAt) hand.Wait();
        hand.Wait(kReactionTime);
        hand.Lift();
        while (tool.LockedDisease() && pointer() > kPressAt) hand.Wait();
        hand.Wait(kReactionTime);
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
    while (!tool.LockedDisease()) treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
    Pump(hand, tool);
}

GESTURE(RemoveTonsilStonesTool) {
    while (!tool.LockedDisease()) {
        treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
    }
    Pump(hand, tool);
}

}  // namespace App
