#pragma once

#include <string>

#include "game/core/audio/audio_players.h"
#include "game/core/popups/base_popup.h"
#include "game/meta/lobby/meta_scene_input_service.h"

namespace Engine {
class InputField;
class SignalBus;
class Text;
}  // namespace Engine

// The doctor's name: where it is kept, shown and changed.
namespace Sanavel {

class LevelService;
class PopupService;

struct PlayerNameChangedSignal {
    std::string Name;
};

class PlayerNameService {
public:
    static constexpr std::string_view PlayerNameKey = "PlayerNameKey";

    explicit PlayerNameService(SignalBus& signalBus) : signalBus_(signalBus) {}

    std::string PlayerName() const;
    void SetPlayerName(std::string_view playerName);
    /// Stores any text, the empty one too, and announces it.
    void SetName(std::string_view playerName);

private:
    SignalBus& signalBus_;
};

class ChangeNamePopup : public BasePopup {
public:
    static void Describe(Fields<ChangeNamePopup>& f);

    /// Confirms what has been typed.
    void SetName();

private:
    void OnEnable() override;

    Handle<InputField> inputField_;
    PlayerNameService* playerNameService_ = nullptr;
};

/// The sign with the doctor's name and title.
class PlayerNameBoard : public Component {
public:
    static void Describe(Fields<PlayerNameBoard>& f);

    void SetPlayerNameBoard();

private:
    void OnEnable() override;
    void OnStart() override { SetPlayerNameBoard(); }
    void OnDisable() override;

    Handle<Text> playerNameText_, playerTitleText_;
    SignalBus* signalBus_ = nullptr;
    PlayerNameService* playerNameService_ = nullptr;
    LevelService* levelService_ = nullptr;
};

/// An object of the clinic that opens the name popup, in the lobby state and while no other popup is up.
class PlayerNameBubble : public Component, public IClickable {
public:
    static void Describe(Fields<PlayerNameBubble>& f);

    void Click() override;
    void ShowChangeNamePopup();

private:
    AutomatedAudioPlayer audioPlayer_;
    PopupService* popupService_ = nullptr;
    GameService* gameService_ = nullptr;
    AudioService* audioService_ = nullptr;
};

}  // namespace Sanavel
