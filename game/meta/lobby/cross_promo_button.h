#pragma once

#include "engine/async/task.h"
#include "game/core/buttons/base_button.h"

namespace Sanavel {

/// Shows a house advert. It stays invisible, through the canvas group on its node, until one has loaded.
class CrossPromoButton : public BaseButton {
private:
    void OnStart() override;
    Task<> RevealWhenLoaded();
    void SetShown(bool isShown) const;
    void OnClick();

    bool isClicked_ = false;
};

}  // namespace Sanavel
