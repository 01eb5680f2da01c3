/*
 * Stores the player's name in the preferences and keeps what is on screen in step with it. A
 * confirmed name goes from the popup's input field to PlayerNameService, which saves it and fires
 * a signal, and an enabled board answers by reading name and title again. The popup can be opened
 * by a button of the interface or by a clickable object in the scene.
 */
#include "game/meta/lobby/player_name.h"

#include "engine/assets/fields.h"
#include "engine/storage/preferences.h"
#include "engine/ui/input_field.h"
#include "game/core/audio/audio_service.h"
#include "game/core/buttons/base_button.h"
#include "game/core/popups/popup_service.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"

namespace Sanavel {

/// Opens the name popup from the interface.
class ChangeNameButton : public BaseButton {
public:
    static void Describe(Fields<ChangeNameButton>& f) {
        f.Base<BaseButton>();
        f.Inject(&ChangeNameButton::popupService_);
        f.Action("OpenChangeNamePopup", &ChangeNameButton::OpenChangeNamePopup);
    }

    void OpenChangeNamePopup() { popupService_->Show<ChangeNamePopup>(); }

private:
    PopupService* popupService_ = nullptr;
};

REGISTER_TYPE(ChangeNameButton);
REGISTER_TYPE(ChangeNamePopup);
REGISTER_TYPE(PlayerNameBoard);
REGISTER_TYPE(PlayerNameBubble);

std::string PlayerNameService::PlayerName() const {
    // The second argument is the name reported while none has been stored; reading it does not
    // save it.
    return Preferences::GetString(PlayerNameKey, "Your Name");
}

// Saves without firing the signal, so a board on screen does not follow. SetName does both.
void PlayerNameService::SetPlayerName(std::string_view playerName) {
    Preferences::SetString(PlayerNameKey, playerName);
}

void PlayerNameService::SetName(std::string_view playerName) {
    // Saving must come first: the signal carries what PlayerName reads back, and the board reads
    // the preferences again when it hears it.
    SetPlayerName(playerName);
    signalBus_.Fire(PlayerNameChangedSignal{PlayerName()});
}

void ChangeNamePopup::Describe(Fields<ChangeNamePopup>& f) {
    f.Base<BasePopup>();
    f.Required("inputField", &ChangeNamePopup::inputField_);
    f.Inject(&ChangeNamePopup::playerNameService_);
    f.Action("SetName", &ChangeNamePopup::SetName);
}

void ChangeNamePopup::SetName() {
    playerNameService_->SetName(inputField_->GetText());
    Disappear();
}

void ChangeNamePopup::OnEnable() {
    // Runs on each enable, so text that was typed but never confirmed gives way to the stored
    // name.
    inputField_->SetText(playerNameService_->PlayerName());
}

void PlayerNameBoard::Describe(Fields<PlayerNameBoard>& f) {
    f.Required("playerNameText", &PlayerNameBoard::playerNameText_);
    f.Required("playerTitleText", &PlayerNameBoard::playerTitleText_);
    f.Inject(&PlayerNameBoard::signalBus_);
    f.Inject(&PlayerNameBoard::playerNameService_);
    f.Inject(&PlayerNameBoard::levelService_);
}

void PlayerNameBoard::SetPlayerNameBoard() {
    playerNameText_->SetText(playerNameService_->PlayerName());
    playerTitleText_->SetText(levelService_->CurrentTitleName());
}

void PlayerNameBoard::OnEnable() {
    // The handler takes no argument: the signal only prompts a fresh read of both texts. The first
    // fill comes from OnStart, without any signal.
    signalBus_->Subscribe<PlayerNameChangedSignal>(this, &PlayerNameBoard::SetPlayerNameBoard);
}

void PlayerNameBoard::OnDisable() {
    signalBus_->Unsubscribe<PlayerNameChangedSignal>(this);
}

void PlayerNameBubble::Describe(Fields<PlayerNameBubble>& f) {
    f.Optional("audioPlayer", &PlayerNameBubble::audioPlayer_);
    f.Inject(&PlayerNameBubble::popupService_);
    f.Inject(&PlayerNameBubble::gameService_);
    f.Inject(&PlayerNameBubble::audioService_);
}

void PlayerNameBubble::Click() {
    if (gameService_->CurrentGameState() == GameState::MetaLobby && !popupService_->IsAnyVisible()) {
        ShowChangeNamePopup();
    }
    // Stands outside the condition, so a click is heard even when the game state or an open popup
    // keeps the name popup from showing.
    audioPlayer_.Play(*audioService_);
}

void PlayerNameBubble::ShowChangeNamePopup() {
    popupService_->Show<ChangeNamePopup>();
}

}  // namespace Sanavel
