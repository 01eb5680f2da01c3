/*
 * Moves the game between its states and does what goes with each move: menus, level progress and
 * analytics. Startup runs from `Initialize` through `InitGame` to a level or the lobby; the other
 * moves wait for a caller. Progress and reports must be handled in order, because counting a level
 * as played changes which level is current.
 */
#include "game/levels/game_service.h"

#include "engine/async/waits.h"
#include "engine/storage/preferences.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/yeln_framework.h"
#include "game/core/save/data_service.h"
#include "game/core/save/save_service.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/yeln_settings.h"
#include "game/hooks/marketing_analytics_service.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/menus/game_play_menu.h"
#include "game/levels/menus/game_won_menu.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/menus/simple_menus.h"
#include "game/levels/order/level_service.h"

namespace Sanavel {
namespace {

/// The current level as analytics names it.
struct LevelReport {
    explicit LevelReport(LevelService& levels) : index(levels.CurrentLevelNumber()) {
        // Without a current level the id stays empty; without a level set the parameter is still
        // sent, with an empty value.
        if (levels.CurrentLevel()) id = levels.CurrentLevel()->Name();
        const LevelSet* set = levels.CurrentLevelSet();
        extras.Set("level_set_id", set ? EventValue(set->ID()) : EventValue());
    }

    int index;
    std::string id;
    EventParameters extras;
};

template <class Menu>
void ShowAlone(MenuService& menus) {
    menus.Show<Menu>(std::nullopt, std::nullopt, true);
}

}  // namespace

GameService::GameService(SignalBus& signalBus, DataService& dataService, Lazy<MenuService> menuService,
                         LevelService& levelService, SceneService& sceneService,
                         MarketingAnalyticsService& analyticsService, Handle<ISaveService> saveService,
                         YelnSettings& settings)
    : signalBus_(signalBus),
      dataService_(dataService),
      menuService_(menuService),
      levelService_(levelService),
      sceneService_(sceneService),
      analyticsService_(analyticsService),
      saveService_(saveService),
      settings_(settings) {}

void GameService::Initialize() {
    UnclaimedReward::PayLeftOver(*saveService_, *settings_.IncomeSettings().currency);
    sceneService_.SetSceneActivated(true);
    // Not awaited, so `Initialize` can return before `Ready` is fired.
    InitGame();
}

Task<> GameService::InitGame() {
    // Listeners that subscribe during the rest of this frame are in place before the first state
    // is fired.
    co_await EndOfFrame();
    SetCurrentGameState(GameState::Ready);
    if (sceneService_.SkipMetaScene()) {
        LoadLevel();
    } else {
        MetaLobby();
    }
}

void GameService::SetCurrentGameState(GameState state) {
    // Assigned before firing, so a listener that asks this service gets the new state.
    currentGameState_ = state;
    signalBus_.Fire(GameStateSignal{state});
}

// Sets no state itself; `StartGame` is what leads to `Playing`.
void GameService::LoadLevel() {
    menuService_->HideAll(false);
    levelService_.LoadLevel();
}

void GameService::StartGame() {
    // Cleared ahead of `ResumeGame`, so listeners to `Playing` already see the user as no longer
    // new.
    dataService_.SetNewUser(false);
    ResumeGame();
}

void GameService::PauseGame() {
    SetCurrentGameState(GameState::Paused);
    ShowAlone<PauseMenu>(*menuService_);
}

void GameService::ResumeGame() {
    SetCurrentGameState(GameState::Playing);
    ShowAlone<GamePlayMenu>(*menuService_);
}

void GameService::WinGame() {
    // Taken before the level is counted, since that can move the progress on to another room.
    const Room* previousRoom = levelService_.CurrentProgress().currentRoom;
    {
        // The win and its reward, which the menu keeps until it is claimed, are saved together or not at all.
        const PreferenceBatch win;
        // First, because the menu shows the number, title and room of the level just won.
        ShowAlone<GameWonMenu>(*menuService_);
        levelService_.CountPlayedLevel();
    }
    const Room* currentRoom = levelService_.CurrentProgress().currentRoom;
    if (currentRoom != previousRoom) OnRoomChanged(previousRoom, currentRoom);

    // Comes after the batch has closed, so listeners to `Won` find the level already counted. The
    // menu is on screen before this state, the reverse of pausing or failing.
    SetCurrentGameState(GameState::Won);
    analyticsService_.OnLevelCompleted();
    // Set last: during the first win, a listener to `Won` still gets false from
    // `CompletedOneGame`.
    completedOneGame_ = true;
}

// Does not count the level, unlike a win or a skip, so the progress stays on it.
void GameService::FailGame() {
    const LevelReport level(levelService_);
    YelnFramework::OnGamePlayed(level.index, level.id, EndType::Fail, level.extras, true);
    SetCurrentGameState(GameState::Failed);
    ShowAlone<GameFailMenu>(*menuService_);
}

void GameService::SkipGame() {
    // Built before `CountPlayedLevel`, or the reports would name the following level.
    const LevelReport level(levelService_);
    // A skip from outside play, for example from `Ready`, sends a start first, so that the end
    // reported next has one to match.
    if (!IsGamePlaying()) YelnFramework::OnGameStarted(level.index, level.id, StartType::First, level.extras);
    YelnFramework::OnGamePlayed(level.index, level.id, EndType::Skip, level.extras, true);
    levelService_.CountPlayedLevel();
    SetCurrentGameState(GameState::Skipped);
}

void GameService::OnRoomChanged(const Room* previousRoom, const Room* currentRoom) const {
    // Either room may be null and then prints as nothing: "from () to (Hall)".
    const auto name = [](const Room* room) { return room ? room->name : std::string(); };
    YelnLog::Log("GameService",
                 fmt::format("Current room changed from ({}) to ({})", name(previousRoom), name(currentRoom)));
}

}  // namespace Sanavel
