/*
 * Implements the lobby's two menus, which move the player between the lobby and decoration states
 * through GameService. Their shared base blocks interaction before a menu appears and fires an
 * authored event. Whenever it is enabled, the lobby menu works out its exclamation mark afresh and
 * may start waiting for a portfolio to show.
 */
#include "game/meta/lobby/meta_menus.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/audio/audio_service.h"
#include "game/core/composition/context_service.h"
#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/decorations/decoration_item_handler.h"
#include "game/meta/decorations/decoration_service.h"
#include "game/meta/decorations/meta_decoration_button.h"

namespace Sanavel {

REGISTER_TYPE(MetaLobbyMenu);
REGISTER_TYPE(MetaDecorationMenu);

void MetaMenu::Describe(Fields<MetaMenu>& f) {
    f.Base<BaseMenu>();
    f.Optional("onAppear", &MetaMenu::onAppear_);
    f.Inject(&MetaMenu::gameService_);
}

void MetaMenu::PreAppear() {
    SetInteractable(false);
    onAppear_.Fire();
}

void MetaLobbyMenu::Describe(Fields<MetaLobbyMenu>& f) {
    f.Base<MetaMenu>();
    f.Required("exclamationMark", &MetaLobbyMenu::exclamationMark_);
    f.Optional("goToDecorationSoundName", &MetaLobbyMenu::goToDecorationSoundName_);
    f.Optional("popupAudio", &MetaLobbyMenu::popupAudio_);
    f.Inject(&MetaLobbyMenu::contextService_);
    f.Inject(&MetaLobbyMenu::popupService_);
    f.Inject(&MetaLobbyMenu::decorationService_);
    f.Inject(&MetaLobbyMenu::audioService_);
    f.Inject(&MetaLobbyMenu::levelService_);
    f.Action("GoToDecorationStep", &MetaLobbyMenu::GoToDecorationStep);
    f.Action("ShowSettingsPopup", &MetaLobbyMenu::ShowSettingsPopup);
}

bool MetaLobbyMenu::IsPortfolioDue(int levelNumber, int interval) {
    // The test is on the following number: with an interval of 5, level 4 gives 5 % 5 == 0 and is
    // due, while level 5 gives 6 % 5 == 1 and is not. The zero check has to come first, as a
    // remainder by zero is undefined, and the 64-bit sum keeps the + 1 from overflowing at the
    // largest int.
    return interval != 0 && (std::int64_t{levelNumber} + 1) % interval == 0;
}

void MetaLobbyMenu::GoToDecorationStep() {
    gameService_->GoToDecorationStep();
    PlaySound(goToDecorationSoundName_);
}

void MetaLobbyMenu::ShowSettingsPopup() {
    popupService_->Show<SettingsPopup>();
    popupAudio_.Play(*audioService_);
}

Task<> MetaLobbyMenu::TryShowPortfolio() {
    // The wait is tied to tokenSourcePortfolio_, the source on which OnDisable requests a stop.
    const Task<> loaded =
        WaitUntil([] { return YelnFramework::HasPortfolio(YelnFrameworkSettings::PortfolioPlacement()); },
                  Renew(tokenSourcePortfolio_));
    co_await loaded;
    YelnFramework::ShowPortfolio(YelnFrameworkSettings::PortfolioPlacement());
}

void MetaLobbyMenu::OnEnable() {
    exclamationMark_->SetActive(IsDecorationAffordable());
    // Until one game has been completed the check ends here, and neither the level number nor the
    // interval is read.
    if (GameService::CompletedOneGame() &&
        IsPortfolioDue(levelService_->CurrentLevelNumber(), YelnFramework::Settings().IntervalPortfolio())) {
        TryShowPortfolio();
    }
}

// In simple mode the decoration service answers alone. Otherwise the decoration items of the scene
// are asked, through handles cached between calls.
bool MetaLobbyMenu::IsDecorationAffordable() {
    if (YelnFramework::Settings().SimpleDecoration()) return decorationService_->CanPurchase();
    // The menu outlives the lobby scene and its decorations.
    std::erase(decorationItems_, nullptr);
    // Once the handles of a departed scene have been erased the cache is empty, and it is filled
    // again from the current container. A filled cache is used as it is.
    if (decorationItems_.empty()) {
        const auto found = contextService_->GetContainer()->ResolveAll<DecorationItemHandler>();
        decorationItems_.assign(found.begin(), found.end());
    }
    // Stops at the first item that has something to buy; with no items the result is false and the
    // mark stays hidden.
    return std::ranges::any_of(decorationItems_, [](const auto& item) { return item->CanPurchaseAny(); });
}

void MetaDecorationMenu::Describe(Fields<MetaDecorationMenu>& f) {
    f.Base<MetaMenu>();
    f.Required("button", &MetaDecorationMenu::button_);
    f.Optional("goToLobbySoundName", &MetaDecorationMenu::goToLobbySoundName_);
    f.Action("GoToLobbyStep", &MetaDecorationMenu::GoToLobbyStep);
}

void MetaDecorationMenu::GoToLobbyStep() {
    gameService_->GoToLobbyStep();
    PlaySound(goToLobbySoundName_);
}

void MetaDecorationMenu::PreAppear() {
    MetaMenu::PreAppear();
    // The button is used in simple mode only, and the setting is read again each time the menu is
    // about to appear.
    button_->GetNode().SetActive(YelnFramework::Settings().SimpleDecoration());
}

}  // namespace Sanavel
