#include <array>

#include "engine/assets/fields.h"
#include "framework/core/popups/yeln_popup.h"
#include "game/prelude.h"

namespace Sanavel {

/// The frame of a level-won popup, for content to fill. No code opens it: the game has `GameWonMenu`.
class GameWonPopup : public YelnPopup {
public:
    static void Describe(Fields<GameWonPopup>& f) {
        f.Base<YelnPopup>();
        f.Optional("patientPanel", &GameWonPopup::patientPanel_);
        f.Optional("roomPanel", &GameWonPopup::roomPanel_);
        f.Action("ShowPanel", &GameWonPopup::ShowPanel);
    }

    std::array<Handle<Node>, 2> AllPanels() const { return {patientPanel_, roomPanel_}; }
    void ShowPanel() {}

private:
    void Init() override {}

    Handle<Node> patientPanel_, roomPanel_;
};

REGISTER_TYPE(GameWonPopup);

}  // namespace Sanavel
