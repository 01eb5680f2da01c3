#pragma once

#include <string_view>
#include <vector>

#include "game/meta/currency/currency_service.h"

namespace Engine {
class SignalBus;
}

namespace Sanavel {

class DecorationItemData;
class DecorationItemStep;
class ISaveService;

/// Sells all decorations in one order, tier by tier, at prices that rise with each purchase.
class DecorationService {
public:
    static constexpr std::string_view SAVE_KEY = "Yeln.CurrentDecorationItemIndex";

    /// Throws std::out_of_range when an item lacks a step for one of its tiers.
    DecorationService(ISaveService& saveService, SignalBus& signalBus,
                      const std::vector<DecorationItemData*>& decorationItems);

    /// The number of purchases made here.
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    double GetCurrentPrice() const { return priceSettings_.GetIncome(CurrentIndex()); }
    bool CanPurchase() const;
    /// The next step to buy. Past the end of the order it stays the last one.
    DecorationItemStep& GetCurrentStep() const;
    /// Buys the next step.
    void OnDecorationItemBought(bool spendCurrency);

private:
    ISaveService& saveService_;
    SignalBus& signalBus_;
    const CurrencyService::IncomeSettings& priceSettings_;
    std::vector<DecorationItemStep*> stepList_;
};

}  // namespace Sanavel
