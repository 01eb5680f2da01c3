#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"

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

/// Where the first button of that name can be tapped now, if any can.
inline std::optional<Engine::Vec2> ButtonPoint(std::string_view name) {
    for (const Engine::Button* button : Engine::Scenes::FindAll<Engine::Button>()) {
        if (button->GetNode().Name() != name) continue;
        if (const std::optional<Engine::Vec2> point = button->TapPoint()) return point;
    }
    return std::nullopt;
}

/// Every text that shows now, a line each.
inline std::string ShownTexts() {
    std::string all;
    for (const Engine::Text* text : Engine::Scenes::FindAll<Engine::Text>()) all += text->GetText() + "\n";
    return all;
}

inline Engine::Vec2 CenterOf(const Engine::Node& node) {
    return Engine::CanvasSystem::ScreenRectOf(node).Center();
}

/// Taps the screen where the node is, whatever may lie over it.
inline void Tap(const Engine::Node& node, Engine::Vec2 offset = {}) {
    Swipe(CenterOf(node) + offset, CenterOf(node) + offset);
}

}  // namespace Testing
