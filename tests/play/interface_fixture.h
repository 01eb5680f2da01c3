#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/popups/popup_service.h"
#include "game/levels/game_service.h"
#include "tests/play/game_fixture.h"

namespace App {

/// The real game, for tests that tap through its menus and popups.
class InterfaceTest : public GameTest {
protected:
    /// The first button of that name that a finger can reach now.
    static std::optional<Vec2> Reach(std::string_view name) {
        for (const Button* button : Scenes::FindAll<Button>()) {
            const auto point = button->GetNode().Name() == name ? button->TapPoint() : std::nullopt;
            if (point) return point;
        }
        return std::nullopt;
    }
    static std::string Caption(const Component& panel, std::string_view node) {
        return panel.GetNode().FindDescendant(node)->GetComponentInChildren<Text>()->GetText();
    }
    static PopupService& Popups() { return Service<PopupService>(); }
    static GameService& Game() { return Service<GameService>(); }

    /// Throws when it does not come true in good time.
    void WaitFor(const std::function<bool()>& condition, std::string_view what) {
        const float deadline = Time::UnscaledNow() + 20;
        while (!condition()) {
            if (Time::UnscaledNow() > deadline) throw std::runtime_error("Waited in vain for " + std::string(what));
            GetHand().Wait();
        }
    }
    /// As soon as the button can be reached and stands still.
    void Press(std::string_view name) {
        std::optional<Vec2> point;
        WaitFor([&] { return std::exchange(point, Reach(name)) == Reach(name) && point; }, name);
        GetHand().Tap(*point);
    }
};

}  // namespace App
