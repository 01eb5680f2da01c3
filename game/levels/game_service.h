#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "game/levels/game_state.h"

namespace Sanavel {

class DataService;
class ISaveService;
class LevelService;
class MarketingAnalyticsService;
class MenuService;
class SceneService;
class YelnSettings;
struct Room;

/// Owns the game's state, and is the way into a level and out of it. Lives as long as the game scene.
class GameService : public Object, public IInitializable {
public:
    GameService(SignalBus& signalBus, DataService& dataService, Lazy<MenuService> menuService,
                LevelService& levelService, SceneService& sceneService, MarketingAnalyticsService& analyticsService,
                Handle<ISaveService> saveService, YelnSettings& settings);

    /// Pays a won level's reward that the last game left unclaimed, then starts the game.
    void Initialize() override;

    GameState CurrentGameState() const { return currentGameState_; }
    /// Fires `GameStateSignal`.
    void SetCurrentGameState(GameState state);
    bool IsGamePlaying() const { return currentGameState_ == GameState::Playing; }
    bool IsGamePaused() const { return currentGameState_ == GameState::Paused; }
    bool IsGameWon() const { return currentGameState_ == GameState::Won; }
    bool IsGameFailed() const { return currentGameState_ == GameState::Failed; }
    bool IsGameSkipped() const { return currentGameState_ == GameState::Skipped; }
    /// Whether a level has been won since the process started.
    static bool CompletedOneGame() { return completedOneGame_; }

    void LoadLevel();
    void StartGame();
    void PauseGame();
    void ResumeGame();
    void WinGame();
    void FailGame();
    void SkipGame();
    void MetaLobby() { SetCurrentGameState(GameState::MetaLobby); }
    void GoToLobbyStep() { MetaLobby(); }
    void GoToDecorationStep() { SetCurrentGameState(GameState::MetaDecoration); }

private:
    Task<> InitGame();
    void OnRoomChanged(const Room* previousRoom, const Room* currentRoom) const;

    static inline bool completedOneGame_ = false;

    SignalBus& signalBus_;
    DataService& dataService_;
    Lazy<MenuService> menuService_;
    LevelService& levelService_;
    SceneService& sceneService_;
    MarketingAnalyticsService& analyticsService_;
    Handle<ISaveService> saveService_;
    YelnSettings& settings_;
    GameState currentGameState_ = GameState::Ready;
};

}  // namespace Sanavel
