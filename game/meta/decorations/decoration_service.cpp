#include "game/meta/decorations/decoration_service.h"

#include "engine/di/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/core/save/save_service.h"
#include "game/core/yeln.h"
#include "game/core/yeln_settings.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/decorations/decoration_item_data.h"

namespace Sanavel {
namespace {

constexpr int kTierCount = 3;

}  // namespace

DecorationService::DecorationService(ISaveService& saveService, SignalBus& signalBus,
                                     const std::vector<DecorationItemData*>& decorationItems)
    : saveService_(saveService),
      signalBus_(signalBus),
      priceSettings_(Yeln::Settings()->DecorationItemsPriceSettings()) {
    for (int tier = 0; tier < kTierCount; ++tier) {
        for (DecorationItemData* item : decorationItems) {
            if (tier >= item->InitialLevel() - 1) stepList_.push_back(&item->ItemSteps().at(tier));
        }
    }
}

int DecorationService::CurrentIndex() const {
    return std::max(saveService_.Get<int>(SAVE_KEY), 0);
}

void DecorationService::SetCurrentIndex(int index) {
    saveService_.Set(SAVE_KEY, index);
}

bool DecorationService::CanPurchase() const {
    return priceSettings_.currency->Currency() >= GetCurrentPrice();
}

DecorationItemStep& DecorationService::GetCurrentStep() const {
    const std::size_t last = stepList_.size() - 1;
    // A step at or below its item's shown level, whether that came with the item or from its upgrade popup, would
    // be no upgrade.
    const auto isReached = [](const DecorationItemStep* step) {
        return step->Level() <= step->Data()->CurrentStepLevel();
    };
    std::size_t next = std::min<std::size_t>(CurrentIndex(), last);
    while (next < last && isReached(stepList_.at(next))) ++next;
    return *stepList_.at(next);
}

void DecorationService::OnDecorationItemBought(bool spendCurrency) {
    DecorationItemStep& next = GetCurrentStep();
    // Past the end of the order the last step is bought again; an item shown above it buys its shown level instead.
    DecorationItemStep* shown = next.Data()->CurrentStep();
    DecorationItemStep& step = shown && shown->Level() > next.Level() ? *shown : next;
    // The price, the step and the place in the order are saved together.
    const PreferenceBatch purchase;
    if (spendCurrency) {
        CurrencyData& currency = *priceSettings_.currency;
        currency.SetCurrency(currency.Currency() - GetCurrentPrice(), false, false, "null");
    }
    signalBus_.Fire(SelectedDecorationStepChangedSignal{&step});
    signalBus_.Fire(HighlightedDecorationStepChangedSignal{&step});
    SetCurrentIndex(ToInt(CurrentIndex() + 1.0));
}

}  // namespace Sanavel
