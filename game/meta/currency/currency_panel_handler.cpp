/*
 * Keeps a counter's text in step with its currency and lets pieces fly to its icon. The installers
 * bind the currency and the flow handler that Construct receives, and PreAppear then reads the
 * balance and subscribes to both. From there the counter only adds up differences: shownCurrency_
 * holds what has been settled and animatingCurrency_ what is still being counted up. A piece that
 * arrives fires the currency's visible event, through which the subscribed counters, this one
 * included, add its amount. PreDisappear ends the subscriptions.
 */
#include "game/meta/currency/currency_panel_handler.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/di/scene_context.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/extensions/number_extensions.h"
#include "game/meta/currency/yeln_flow_handler.h"

namespace Sanavel {
namespace {

constexpr float kCountUpSeconds = 1;
constexpr float kBumpHeight = 8;
constexpr Seconds kBumpTime = 0.15s;

}  // namespace

/// Says which currency the scene's counters show.
class CurrencyPanelInstaller : public Installer {
public:
    // The field is required because RegisterServices dereferences it unchecked.
    static void Describe(Fields<CurrencyPanelInstaller>& f) {
        f.Required("currencyData", &CurrencyPanelInstaller::currencyData_);
    }

    void RegisterServices(Container& container) override { container.BindInstance(*currencyData_); }

private:
    CurrencyData* currencyData_ = nullptr;
};

/// Says where the gems of the scene's counters fly.
class YelnFlowInstaller : public Installer {
public:
    static void Describe(Fields<YelnFlowInstaller>& f) {
        f.Required("_yelnFlowHandler", &YelnFlowInstaller::yelnFlowHandler_);
    }

    void RegisterServices(Container& container) override { container.BindInstance(*yelnFlowHandler_); }

private:
    Handle<YelnFlowHandler> yelnFlowHandler_;
};

REGISTER_TYPE(CurrencyPanelInstaller);
REGISTER_TYPE(YelnFlowInstaller);
REGISTER_TYPE(CurrencyPanelHandler);

void CurrencyPanelHandler::Describe(Fields<CurrencyPanelHandler>& f) {
    f.Base<BasePanel>();
    f.Inject(&CurrencyPanelHandler::Construct);
    f.Optional("currencyText", &CurrencyPanelHandler::currencyText_);
    f.Optional("currencyIcon", &CurrencyPanelHandler::currencyIcon_);
}

void CurrencyPanelHandler::Construct(CurrencyData& bindedData, YelnFlowHandler& flowHandler, Container& container) {
    currencyData_ = &bindedData;
    flowHandler_ = &flowHandler;
    // The factory is looked up under the currency's name, such as "GoldID", so the pieces must be
    // bound under that same name.
    factory_ = &container.Resolve<PoolableYelnFlowPiece::Factory>(bindedData.IdName());
}

void CurrencyPanelHandler::PreAppear() {
    if (!currencyData_) return;
    // It may be shown again while it is visible, and must not then count every change twice.
    Unregister();
    Log::Info("Register to YelnValue. {}", currencyData_->Name());
    flowHandler_->OnYelnReach.Subscribe(this, &CurrencyPanelHandler::OnYelnReach);
    // Starts from the stored balance, because later events carry differences and not totals.
    shownCurrency_ = currencyData_->Currency();
    OnCurrencyUpdate(shownCurrency_);
    currencyData_->OnVisibleCurrencyUpdate.Subscribe(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
    // A currency that does not track the flow still updates this counter, but the counter is not
    // offered as a target for flights.
    if (currencyData_->WillTrackYelnFlow()) currencyData_->CurrencyPanelHandlers.push_back(this);

    if (!currencyIcon_) return;
    // An icon already set in the scene is kept.
    if (const Sprite& icon = currencyData_->Icon(); icon && !currencyIcon_->GetSprite()) {
        currencyIcon_->SetSprite(icon);
        currencyIcon_->SetNativeSize();
    }
    // The bump's tween runs under the icon's id, so this reaches one left from before. Only then
    // is the position read, as it is the resting place to which later bumps return.
    Tween::KillAll(currencyIcon_, true);
    initialPosition_ = currencyIcon_->GetNode().LocalPosition();
}

void CurrencyPanelHandler::PreDisappear() {
    if (!currencyData_) return;
    // The check serves the log alone; Unregister copes with a panel that is not in the list.
    if (std::ranges::count(currencyData_->CurrencyPanelHandlers, Handle(this)) > 0) {
        Log::Info("Remove from stack {}", currencyData_->Name());
    }
    Unregister();
}

// Can be called repeatedly, also before the first registration. It drops handles of destroyed
// panels along the way and settles a running count, so that no part of it is left over for the
// next appearance.
void CurrencyPanelHandler::Unregister() {
    currencyData_->OnVisibleCurrencyUpdate.Unsubscribe(this);
    std::erase_if(currencyData_->CurrencyPanelHandlers, [this](const auto& panel) { return !panel || panel == this; });
    if (flowHandler_) flowHandler_->OnYelnReach.Unsubscribe(this);
    SettleCountUp();
}

void CurrencyPanelHandler::OnCurrencyUpdateYelnFlow(double currency, FlightStart from, std::function<void()> onComplete,
                                                    unsigned yelnAmountOverride,
                                                    const DistortedMovementSettings* distortedMovementSettings) {
    const YelnFlowHandler::Flight flight{from, FlightTarget(), *factory_, std::move(onComplete),
                                         distortedMovementSettings};
    // An override of 0 means none: the number of pieces then follows from the amount, the value
    // per piece and the maximum.
    if (yelnAmountOverride != 0) {
        flowHandler_->SpawnYelnFlow(currency, yelnAmountOverride, flight);
    } else {
        flowHandler_->SpawnYelnFlow(currency, currencyData_->YelnPerPoint(), currencyData_->MaxYelnAmount(), flight);
    }
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double currency, bool isInstant) {
    // Settles the running count before taking the new difference. If 100 is on its way to 150 when
    // 20 more arrives, shownCurrency_ becomes 150 and the next count runs from 150 to 170.
    SettleCountUp();
    // An inactive counter takes the difference at once instead of animating it.
    if (GetNode().IsActiveInHierarchy() && !isInstant) {
        animatingCurrency_ = currency;
        CountUp(currentRoutine_.get_token());
    } else {
        shownCurrency_ += currency;
        OnCurrencyUpdate(shownCurrency_);
    }
}

void CurrencyPanelHandler::OnCurrencyUpdate(double value) {
    if (currencyText_) currencyText_->SetText(currencyData_->Format(value));
}

void CurrencyPanelHandler::OnYelnReach(double amount, const Node* target) {
    if (!currencyIcon_) {
        Log::Info("Currency Null");
        return;
    }
    Node& icon = currencyIcon_->GetNode();
    // Several counters can listen to one flow handler. Only the one whose icon was the target goes
    // on, so a piece is counted once.
    if (target != &icon) return;
    // Shown at once, without a count-up, since the pieces arrive one by one.
    currencyData_->OnVisibleCurrencyUpdate.Fire(amount, true);
    if (!currencyData_->HasIconAnimationOnPieceReach()) return;

    Tween::KillAll(currencyIcon_);
    // Starts from the resting position and not the current one, so that pieces in quick succession
    // do not push the icon ever higher: from y 20 it jumps to 28 each time and eases back to 20.
    icon.SetLocalPosition(initialPosition_ + kUp * kBumpHeight);
    Tween::LocalMoveY(&icon, initialPosition_.y, kBumpTime).Ease(Ease::InOutSine).Id(currencyIcon_);
}

// Writes values in between without touching shownCurrency_: from 100 with 50 to add, it shows 125
// after half a second.
Task<> CurrencyPanelHandler::CountUp(std::stop_token stop) {
    for (float timer = 0; timer < kCountUpSeconds;) {
        timer += Time::Delta();
        OnCurrencyUpdate(
            FloatExtensions::Lerp(timer / kCountUpSeconds, shownCurrency_, shownCurrency_ + animatingCurrency_));
        co_await NextFrame(stop);
    }
    SettleCountUp();
    // The last step rarely falls exactly on the full second, so the settled total is written once
    // more.
    OnCurrencyUpdate(shownCurrency_);
}

// Renews the stop source, so a count in progress does not go on, and moves the open part into
// shownCurrency_. The exchange leaves 0 behind, so a second call adds nothing. The text is left to
// the caller.
void CurrencyPanelHandler::SettleCountUp() {
    Renew(currentRoutine_);
    shownCurrency_ += std::exchange(animatingCurrency_, 0);
}

// Without an icon the pieces fly to the panel's own node.
Node& CurrencyPanelHandler::FlightTarget() const {
    return currencyIcon_ ? currencyIcon_->GetNode() : GetNode();
}

}  // namespace Sanavel
