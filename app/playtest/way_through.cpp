/*
 * Finds the point to tap to get past whatever stands between the player and the game. Alerts come
 * before ordinary buttons, which are matched by name or label against a ranked list of words.
 * Nothing is tapped or remembered here: each call searches the scenes afresh.
 */
#include "app/playtest/way_through.h"

#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/ui/alert_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace App {
namespace {

using namespace Engine;

/// Names and labels of buttons, in lower case and without blanks or a last "button". The earlier is preferred.
constexpr std::string_view kWaysThrough[] = {
    "nothanks", "acceptall", "accept", "ok", "notnow", "later", "close", "continue", "patient", "start", "back",
};

std::string Plain(std::string_view caption) {
    std::string plain = ToLower(caption);
    // Digits, blanks and signs go before "button" is cut out, so "Close Button 2" becomes "close"
    // and "No, thanks!" becomes "nothanks".
    std::erase_if(plain, [](char c) { return c < 'a' || c > 'z'; });
    return ReplaceAll(plain, "button", "");
}

bool IsCalled(const Button& button, std::string_view word) {
    const Node& node = button.GetNode();
    const Text* label = node.GetComponentInChildren<Text>();
    return Plain(node.Name()) == word || (label && Plain(label->GetText()) == word);
}

std::optional<Vec2> FindAmong(const std::vector<Button*>& buttons, std::string_view word) {
    for (const Button* button : buttons) {
        if (!IsCalled(*button, word)) continue;
        // A match without a tap point is passed over, so a later button of the same name can still
        // be found.
        if (const auto point = button->TapPoint()) return point;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> FindButton(std::string_view word) {
    return FindAmong(Scenes::FindAll<Button>(), word);
}

std::optional<Vec2> FindWayThrough() {
    for (const AlertDialog* alert : Scenes::FindAll<AlertDialog>()) {
        if (const auto point = alert->Buttons().empty() ? std::nullopt : alert->Buttons().front()->TapPoint())
            return point;
    }
    const auto buttons = Scenes::FindAll<Button>();
    // Words outside, buttons inside: with "close" and "ok" both on offer, "ok" wins, wherever each
    // stands in the list of buttons.
    for (const std::string_view word : kWaysThrough) {
        if (const auto point = FindAmong(buttons, word)) return point;
    }
    return std::nullopt;
}

bool IsCoveredBySystem() {
    // A system close button that cannot be tapped does not count as a cover.
    return Scenes::FindFirst<AlertDialog>() || std::ranges::any_of(Scenes::FindAll<Button>(), [](const Button* button) {
               const Canvas* canvas = button->GetNode().GetComponentInParent<Canvas>();
               const bool isSystems = canvas && canvas->Root().GetSortingLayer() == SortingLayer::System;
               return isSystems && IsCalled(*button, "close") && button->TapPoint();
           });
}

}  // namespace App
