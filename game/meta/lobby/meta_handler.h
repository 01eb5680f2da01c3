#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "game/levels/data/handler_base.h"
#include "game/levels/data/scene_data.h"
#include "game/levels/game_state.h"

namespace Engine {
class VirtualCamera;
}

namespace Sanavel {

class LevelService;
class MenuService;
class PopupService;
class TitleService;

/// The lobby has started.
struct MetaLoadedSignal {};

class MetaData : public SceneData {};

/// Drives the lobby scene: the offer that is due on arrival, and the camera and menu of each of its two states.
class MetaHandler : public HandlerBase<MetaData>, public IInitializable, public IDisposable {
public:
    static void Describe(Fields<MetaHandler>& f);

    void Initialize() override;
    void Dispose() override;
    void ShowTrophyUpgradePopUp();

    /// Calls back after this much scaled time, whatever has ended meanwhile.
    static Task<> WaitUntilAsync(float durationInSeconds, std::function<void()> callBack);

private:
    /// The rank that was earned, else the VIP offer that is due, once no system alert is open.
    Task<> ShowArrivalOffer();
    void OnStart() override;
    void OnGameStateChanged(const GameStateSignal& signal);
    void SetCamera(GameState state);
    void DebugLoadSignal() const { Log("MetaLoadedSignal fired!"); }

    Handle<VirtualCamera> lobbyCamera_, decorationCamera_;
    SignalBus* signalBus_ = nullptr;
    PopupService* popupService_ = nullptr;
    TitleService* titleService_ = nullptr;
    SceneService* sceneService_ = nullptr;
    MenuService* menuService_ = nullptr;
    LevelService* levelService_ = nullptr;
};

}  // namespace Sanavel
