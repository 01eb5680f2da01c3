#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace App {

/// Where a button can be reached whose name or label is `word`, which is in lower case and has letters only.
std::optional<Engine::Vec2> FindButton(std::string_view word);

/// Where a player who wants to get on with the next patient would tap now: accepting the terms, closing adverts and
/// popups, declining offers. None when no such button can be reached.
std::optional<Engine::Vec2> FindWayThrough();

/// Whether an advert or a dialog of the system lies over the game.
bool IsCoveredBySystem();

}  // namespace App
