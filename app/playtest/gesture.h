#pragma once

#include <typeindex>

#include "app/playtest/hand.h"
#include "game/levels/tools/tool_handler.h"

namespace App {

using namespace Sanavel;

/// What a gesture script has: a hand, and eyes on the scene. It acts only through the hand, and sees what a player
/// sees: where the tool's working end and the ailments are drawn, and what the tool, its gauge and the hint show. It
/// reads no position or threshold that the screen does not show.
///
/// A script is called again and again, and is left by an exception in whichever frame the step ends, runs out of time
/// or is covered by a popup. So it treats one ailment from whatever state it finds, and its loops need no limits.
class Treatment {
public:
    Treatment(Hand& hand, const ToolHandler& tool);

    /// The step's ailments that are not cured yet.
    std::vector<Handle<DiseaseHandler>> Ailments() const;
    /// The one of those that is nearest to the tool's working end. With none left, it waits for the step to end.
    Handle<DiseaseHandler> NearestAilment();
    static bool IsCured(const Handle<DiseaseHandler>& ailment) { return !ailment || ailment->IsCompleted(); }

    static Vec2 ScreenPoint(Vec3 world);
    /// Drags the tool that way for one frame. With the pointer at the window's edge, it lets go, as a person does, and
    /// takes hold of the tool again with the next move.
    void Push(Vec2 velocity);
    /// Pushes for one frame in the direction in which `target` is seen from the tool's working end, slowing down near
    /// it. Returns how far apart they are seen, in the hand's pixels.
    float SteerToward(Vec3 target, float speed = Hand::kSpeed);
    /// Steers until the working end is seen on the target.
    void SteerTo(Vec3 target, float tolerance = 8);
    /// The same with another point of the tool, for a test of how the tool itself works; scripts aim the working end.
    float SteerToward(const Node& tip, Vec3 target, float speed = Hand::kSpeed);
    void SteerTo(const Node& tip, Vec3 target, float tolerance = 8);

    Hand& hand;

private:
    const ToolHandler& tool_;
};

using Gesture = std::function<void(Treatment&, const ToolHandler&)>;

bool RegisterGesture(std::type_index tool, Gesture gesture);
/// None for a tool without a script.
const Gesture* FindGesture(const ToolHandler& tool);

}  // namespace App

/// Begins the script for a tool's class, as a function of `treatment`, its `hand` and the `tool`.
#define GESTURE(Tool)                                                                                       \
    static void Use##Tool(::App::Treatment&, ::App::Hand&, const Tool&);                                    \
    [[maybe_unused]] static const bool kGesture##Tool =                                                     \
        ::App::RegisterGesture(typeid(Tool), [](::App::Treatment& treatment, const ToolHandler& tool) {     \
            Use##Tool(treatment, treatment.hand, static_cast<const Tool&>(tool));                           \
        });                                                                                                 \
    static void Use##Tool([[maybe_unused]] ::App::Treatment& treatment, [[maybe_unused]] ::App::Hand& hand, \
                          [[maybe_unused]] const Tool& tool)
