#pragma once

#include <stop_token>

#include "engine/scene/authored_event.h"
#include "game/core/audio/audio_players.h"
#include "game/levels/menus/base_menu.h"

namespace Sanavel {

class ContextService;
class DecorationItemHandler;
class DecorationService;
class GameService;
class LevelService;
class MetaDecorationButton;
class PopupService;

/// A menu of the lobby. It takes taps only while fully shown: hiding all menus passes over one that is still
/// appearing, which would then stay on top of whatever its button started.
class MetaMenu : public BaseMenu {
public:
    static void Describe(Fields<MetaMenu>& f);

protected:
    void PreAppear() override;
    void PostAppear() override { SetInteractable(true); }
    void PreDisappear() override { SetInteractable(false); }

    GameService* gameService_ = nullptr;

private:
    AuthoredEvent onAppear_;
};

class MetaLobbyMenu : public MetaMenu {
public:
    static void Describe(Fields<MetaLobbyMenu>& f);

    /// Whether a house advert comes before the level of this number. An interval of 0 means never.
    static bool IsPortfolioDue(int levelNumber, int interval);

    void GoToDecorationStep();
    void ShowSettingsPopup();
    /// Shows a house advert once one has loaded, unless the menu is disabled first.
    Task<> TryShowPortfolio();

private:
    void OnEnable() override;
    void OnDisable() override { tokenSourcePortfolio_.request_stop(); }
    bool IsDecorationAffordable();

    Handle<Node> exclamationMark_;
    std::string goToDecorationSoundName_;
    AutomatedAudioPlayer popupAudio_;
    std::vector<Handle<DecorationItemHandler>> decorationItems_;
    ContextService* contextService_ = nullptr;
    PopupService* popupService_ = nullptr;
    DecorationService* decorationService_ = nullptr;
    AudioService* audioService_ = nullptr;
    LevelService* levelService_ = nullptr;
    std::stop_source tokenSourcePortfolio_;
};

class MetaDecorationMenu : public MetaMenu {
public:
    static void Describe(Fields<MetaDecorationMenu>& f);

    void GoToLobbyStep();

private:
    void PreAppear() override;

    Handle<MetaDecorationButton> button_;
    std::string goToLobbySoundName_;
};

}  // namespace Sanavel
