#pragma once

#include "game/prelude.h"

namespace Sanavel {

enum class GameState { Ready, Playing, Paused, Won, Failed, Skipped, MetaLobby, MetaDecoration };

/// Fired on every assignment of the state, also when it does not change.
struct GameStateSignal {
    GameState gameState = GameState::Ready;
};

}  // namespace Sanavel
