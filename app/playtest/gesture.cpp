/*
 * Keeps the table from a tool's class to its gesture script, and gives scripts their view of the
 * ailments and their steering. The GESTURE macro fills the table during static initialisation, and
 * lookups go by the tool's dynamic type. Steering is a feedback loop: each frame measures the gap
 * seen on the screen, turns it into a velocity and passes that to the hand, which runs the frame
 * before the next measurement.
 */
#include "app/playtest/gesture.h"

#include "engine/render/camera.h"

namespace App {
namespace {

/// Near a target the hand moves at a pace that would cover the rest of the way in this time.
constexpr Seconds kSettleTime = 0.1s;

// Held in a function so that it exists before the first registration, whichever source file's
// static initialisers run first.
std::map<std::type_index, Gesture>& Gestures() {
    static std::map<std::type_index, Gesture> gestures;
    return gestures;
}

}  // namespace

// False if the class already has a script: `emplace` keeps the first.
bool RegisterGesture(std::type_index tool, Gesture gesture) {
    return Gestures().emplace(tool, std::move(gesture)).second;
}

// Matches the exact class only: a script registered for a base class is not found for a derived
// tool.
const Gesture* FindGesture(const ToolHandler& tool) {
    const auto found = Gestures().find(typeid(tool));
    return found == Gestures().end() ? nullptr : &found->second;
}

Treatment::Treatment(Hand& hand, const ToolHandler& tool) : hand(hand), tool_(tool) {}

std::vector<Handle<DiseaseHandler>> Treatment::Ailments() const {
    const auto ailments = tool_.GetNode().GetContainer().Resolve<DiseaseService>().GetDiseases(tool_.GetDiseaseData());
    return {ailments.begin(), ailments.end()};
}

Handle<DiseaseHandler> Treatment::NearestAilment() {
    const auto& diseases = tool_.GetNode().GetContainer().Resolve<DiseaseService>();
    while (true) {
        if (auto* nearest = diseases.GetClosestDisease(tool_.GetDiseaseData(), tool_.WorkingPoint().Position())) {
            return nearest;
        }
        // Nothing is left to treat. This loop ends only by an exception out of a frame that `Lift`
        // or `Wait` runs.
        hand.Lift();
        hand.Wait();
    }
}

Vec2 Treatment::ScreenPoint(Vec3 world) {
    return Camera::Main()->WorldToScreenPoint(world);
}

void Treatment::Push(Vec2 velocity) {
    // `Lift` uses up this frame. With the finger up, `IsAtEdge` is false, so the next push presses
    // at the grip.
    if (hand.IsAtEdge(velocity)) return hand.Lift();
    hand.Move(velocity);
}

float Treatment::SteerToward(Vec3 target, float speed) {
    return SteerToward(tool_.WorkingPoint(), target, speed);
}

void Treatment::SteerTo(Vec3 target, float tolerance) {
    SteerTo(tool_.WorkingPoint(), target, tolerance);
}

float Treatment::SteerToward(const Node& tip, Vec3 target, float speed) {
    const Vec2 way = (ScreenPoint(target) - ScreenPoint(tip.Position())) / Hand::Scale();
    const float distance = glm::length(way);
    // At the default speed of 300, slowing starts 30 pixels away. At 10 frames a second the time
    // becomes 0.3 s, so a frame covers at most a third of the way and does not overshoot.
    Push(Normalized(way) * std::min(speed, distance / std::max(kSettleTime, 3 * hand.FrameTime()).count()));
    return distance;
}

void Treatment::SteerTo(const Node& tip, Vec3 target, float tolerance) {
    while (SteerToward(tip, target) > tolerance) {
    }
}

}  // namespace App
