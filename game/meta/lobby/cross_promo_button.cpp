/*
 * Keeps the button hidden until the framework is ready, the setting allows it and a portfolio has
 * loaded, then opens that portfolio on a click. One coroutine, started from OnStart, runs these
 * waits in order and subscribes the click handler as its last step.
 */
#include "game/meta/lobby/cross_promo_button.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"

namespace Sanavel {
namespace {

constexpr Seconds kRevealDelay = 5s;

}  // namespace

REGISTER_TYPE(CrossPromoButton);

void CrossPromoButton::OnStart() {
    BaseButton::OnStart();
    RevealWhenLoaded();
}

Task<> CrossPromoButton::RevealWhenLoaded() {
    SetShown(false);
    co_await WaitUntil([] { return YelnFramework::IsReady(); });
    // With the setting off the node is deactivated and the coroutine ends here, so no click
    // handler is ever subscribed.
    if (!YelnFramework::Settings().EnableCrossPromoButton()) {
        GetNode().SetActive(false);
        co_return;
    }
    co_await Delay(kRevealDelay);
    co_await WaitUntil([] { return YelnFramework::HasPortfolio(YelnFrameworkSettings::PortfolioPlacement()); });
    SetShown(true);
    GetButton().OnClick.Subscribe(this, &CrossPromoButton::OnClick);
}

void CrossPromoButton::SetShown(bool isShown) const {
    auto& group = GetNode().Require<CanvasGroup>();
    group.SetAlpha(isShown ? 1 : 0);
    group.SetInteractable(isShown);
    group.SetBlocksRaycasts(isShown);
}

void CrossPromoButton::OnClick() {
    // The flag stays set from the first click until the portfolio's callback, so further clicks in
    // between do nothing. The callback goes through a handle because the button may be gone by
    // then.
    if (std::exchange(isClicked_, true)) return;
    YelnFramework::ShowPortfolio(YelnFrameworkSettings::PortfolioPlacement(), [self = Handle(this)](auto&&...) {
        if (self) self->isClicked_ = false;
    });
}

}  // namespace Sanavel
