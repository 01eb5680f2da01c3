/*
 * Fills the step indicator and the patients' progress before the menu appears, scales the step
 * icons out as it begins to leave, and destroys the steps after it has gone, so the icons still
 * exist while they shrink.
 */
#include "game/levels/menus/game_play_menu.h"

#include "engine/assets/fields.h"
#include "game/levels/menus/patient_progression.h"
#include "game/levels/menus/step_indicator.h"

namespace Sanavel {

REGISTER_TYPE(GamePlayMenu);

void GamePlayMenu::Describe(Fields<GamePlayMenu>& f) {
    f.Base<BaseMenu>();
    f.Required("stepIndicator", &GamePlayMenu::stepIndicator_);
    f.Required("progressBarHandler", &GamePlayMenu::progressBarHandler_);
}

void GamePlayMenu::PreAppear() {
    stepIndicator_->Init();
    progressBarHandler_->Init();
}

void GamePlayMenu::PreDisappear() {
    stepIndicator_->ScaleOutIcons();
}

void GamePlayMenu::PostDisappear() {
    stepIndicator_->DestroySteps();
}

}  // namespace Sanavel
