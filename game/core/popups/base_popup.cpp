/*
 * Creates popups from templates and carries them through their life: going up pauses a playing
 * level, and going away resumes it, reports to the popup queue and destroys the node.
 */
#include "game/core/popups/base_popup.h"

#include "engine/assets/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/popups/popup_management_service.h"
#include "game/levels/game_service.h"

namespace Sanavel {

BasePopup& BasePopup::Factory::Create(const Template& popup, Container* container, Node& parent) const {
    // Asking the prototype first keeps a wrong template from being left on the canvas.
    if (popup) popup.Prototype().Require<BasePopup>();
    Placement placement;
    placement.parent = &parent;
    placement.container = container;
    return Instantiate<BasePopup>(popup, placement);
}

void BasePopup::Describe(Fields<BasePopup>& f) {
    f.Base<BasePanel>();
    f.Optional("background", &BasePopup::background_);
    f.Optional("backgroundButton", &BasePopup::backgroundButton_);
    f.Inject(&BasePopup::gameService_);
    f.Inject(&BasePopup::popupQueue_);
}

void BasePopup::Initialize() {
    if (backgroundButton_) backgroundButton_->OnClick.Subscribe(this, &BasePopup::OnBackgroundTap);
}

void BasePopup::PreAppear() {
    if (gameService_->IsGamePlaying()) gameService_->SetCurrentGameState(GameState::Paused);
}

void BasePopup::PostDisappear() {
    if (gameService_->IsGamePaused()) gameService_->SetCurrentGameState(GameState::Playing);
    // The level is resumed before this call, which may show the next queued popup. In the other
    // order that popup could find the level still paused, and the resume would then set it playing
    // underneath.
    popupQueue_->RemoveImmediateAndEvaluate();
    GetNode().Destroy();
}

void BasePopup::OnBackgroundTap() {
    if (IsVisible()) Disappear();
}

}  // namespace Sanavel
