/*
 * Runs the lobby scene by answering each game state signal with the matching camera and menu.
 * Initialize subscribes to the signals and starts the wait for an arrival offer, while OnStart
 * announces the scene, asks for its activation after a short delay and makes sure the lobby menu
 * is up. Both waits can outlast the handler, so what follows them goes through a handle that is
 * tested first.
 */
#include "game/meta/lobby/meta_handler.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/render/virtual_camera.h"
#include "game/core/popups/popup_service.h"
#include "game/core/scenes/scene_service.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/lobby/meta_menus.h"
#include "game/meta/lobby/vip_level_popup.h"
#include "game/meta/titles/title_service.h"
#include "game/meta/titles/title_unlock_popup.h"

namespace Sanavel {
namespace {

constexpr float kSecondsToActivation = 0.25f;

}  // namespace

REGISTER_TYPE(MetaData);
REGISTER_TYPE(MetaHandler);

void MetaHandler::Describe(Fields<MetaHandler>& f) {
    f.Base<HandlerBase>();
    f.Required("lobbyCamera", &MetaHandler::lobbyCamera_);
    f.Required("decorationCamera", &MetaHandler::decorationCamera_);
    f.Inject(&MetaHandler::signalBus_);
    f.Inject(&MetaHandler::popupService_);
    f.Inject(&MetaHandler::titleService_);
    f.Inject(&MetaHandler::sceneService_);
    f.Inject(&MetaHandler::menuService_);
    f.Inject(&MetaHandler::levelService_);
}

void MetaHandler::Initialize() {
    signalBus_->Subscribe<MetaLoadedSignal>(this, &MetaHandler::DebugLoadSignal);
    signalBus_->Subscribe<GameStateSignal>(this, &MetaHandler::OnGameStateChanged);
    ShowArrivalOffer();
}

Task<> MetaHandler::ShowArrivalOffer() {
    // Taken before the wait, because the handler may be destroyed while an alert is open. No
    // member may be touched after the co_await until this handle has been tested.
    const Handle self(this);
    co_await PopupService::WhenNoAlertIsOpen();
    if (!self) co_return;
    // At most one offer is shown. A title to unlock wins, and LoadVIPLevel is then not called at
    // all.
    if (titleService_->HasTitleToUnlock()) {
        ShowTrophyUpgradePopUp();
    } else if (levelService_->LoadVIPLevel()) {
        popupService_->Show<VIPLevelPopup>();
    }
}

void MetaHandler::Dispose() {
    signalBus_->Unsubscribe<MetaLoadedSignal>(this);
    signalBus_->Unsubscribe<GameStateSignal>(this);
}

void MetaHandler::ShowTrophyUpgradePopUp() {
    popupService_->Show<TitleUnlockPopup>();
}

Task<> MetaHandler::WaitUntilAsync(float durationInSeconds, std::function<void()> callBack) {
    co_await Delay(Seconds(durationInSeconds));
    if (callBack) callBack();
}

void MetaHandler::OnStart() {
    WaitUntilAsync(kSecondsToActivation, [self = Handle(this)] {
        if (self) self->sceneService_->SetSceneActivated(true);
    });
    signalBus_->Fire<MetaLoadedSignal>();
    // A state signal may already have brought the menu up, and it should not be shown a second
    // time.
    if (!menuService_->IsVisible<MetaLobbyMenu>()) menuService_->Show<MetaLobbyMenu>({}, {}, true);
}

void MetaHandler::OnGameStateChanged(const GameStateSignal& signal) {
    SetCamera(signal.gameState);
    if (signal.gameState == GameState::MetaLobby) {
        menuService_->Show<MetaLobbyMenu>({}, {}, true);
    } else if (signal.gameState == GameState::MetaDecoration) {
        menuService_->Show<MetaDecorationMenu>({}, {}, true);
    }
}

void MetaHandler::SetCamera(GameState state) {
    // Both flags are worked out from the same state, so the two cameras are never enabled
    // together, and a state other than these two turns both off.
    lobbyCamera_->SetEnabled(state == GameState::MetaLobby);
    decorationCamera_->SetEnabled(state == GameState::MetaDecoration);
}

}  // namespace Sanavel
