#pragma once

#include "game/levels/menus/base_menu.h"

namespace Sanavel {

class IngamePatientProgressionHandler;
class StepIndicator;

/// Up while a level is played: the treatment's steps, and the room's patients.
class GamePlayMenu : public BaseMenu {
public:
    static void Describe(Fields<GamePlayMenu>& f);

private:
    void PreAppear() override;
    void PreDisappear() override;
    void PostDisappear() override;

    Handle<StepIndicator> stepIndicator_;
    Handle<IngamePatientProgressionHandler> progressBarHandler_;
};

}  // namespace Sanavel
