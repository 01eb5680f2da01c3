#pragma once

#include <stop_token>

#include "game/core/panels/base_panel.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/currency/yeln_flow_piece.h"

namespace Engine {
class Text;
}

namespace Sanavel {

class YelnFlowHandler;

/// A counter: shows a currency's balance from its appearance to its disappearance, and receives its flying gems.
class CurrencyPanelHandler : public BasePanel {
public:
    static void Describe(Fields<CurrencyPanelHandler>& f);

    void Construct(CurrencyData& bindedData, YelnFlowHandler& flowHandler, Container& container);

    /// Starts a flight to this counter's icon. A `yelnAmountOverride` other than 0 is the number of pieces.
    void OnCurrencyUpdateYelnFlow(double currency, FlightStart from, std::function<void()> onComplete,
                                  unsigned yelnAmountOverride,
                                  const DistortedMovementSettings* distortedMovementSettings);
    /// Shows a change at once, or counts up to it. A count-up that is running jumps to its end first.
    virtual void OnVisibleCurrencyUpdate(double currency, bool isInstant);

protected:
    void PreAppear() override;
    void PreDisappear() override;

private:
    void OnCurrencyUpdate(double value);
    void OnYelnReach(double amount, const Node* target);
    Task<> CountUp(std::stop_token stop);
    void SettleCountUp();
    void Unregister();
    /// The icon, or the panel itself when it has none.
    Node& FlightTarget() const;

    Handle<Text> currencyText_;
    Handle<Image> currencyIcon_;
    Handle<YelnFlowHandler> flowHandler_;
    PoolableYelnFlowPiece::Factory* factory_ = nullptr;
    CurrencyData* currencyData_ = nullptr;

    std::stop_source currentRoutine_;
    double shownCurrency_ = 0;      ///< What the counter has settled on.
    double animatingCurrency_ = 0;  ///< The change that is being counted up.
    Vec3 initialPosition_;          ///< The icon's, at rest.
};

}  // namespace Sanavel
