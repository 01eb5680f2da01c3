#pragma once

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_system.h"

namespace Testing {

/// A finger that goes down at one screen point and comes up at another.
inline void Swipe(Engine::Vec2 from, Engine::Vec2 to) {
    using Engine::Input;
    Input::InjectDown(0, from);
    Engine::Runtime::Current().Step();
    Input::InjectMove(0, to);
    Engine::Runtime::Current().Step();
    Input::InjectUp(0, to);
    Engine::Runtime::Current().Step();
}

inline Engine::Vec2 CenterOf(const Engine::Node& node) {
    return Engine::CanvasSystem::ScreenRectOf(node).Center();
}

/// Taps the screen where the node is, whatever may lie over it.
inline void Tap(const Engine::Node& node, Engine::Vec2 offset = {}) {
    Swipe(CenterOf(node) + offset, CenterOf(node) + offset);
}

}  // namespace Testing
