#pragma once

#include <functional>

#include "engine/async/task.h"

namespace YelnGames::Framework {

/// What the player is asked when the game's content could not be loaded: "Oh no! The game could not be loaded." with
/// Retry and Quit. Quit ends the game with a failure. Retry first lets go of the unused files, so that a file mended
/// meanwhile is read again. True when the player chose Retry; the dialog goes without an answer when `owner` ends.
Engine::Task<bool> AskToRetryLoading(const Engine::Object* owner);

/// Runs `load`, and after each failure, which is logged, asks as `AskToRetryLoading` does and runs it again on Retry.
/// True once it has succeeded, at once when it does so the first time.
Engine::Task<bool> LoadOrAskToRetry(const Engine::Object* owner, std::function<void()> load);

}  // namespace YelnGames::Framework
