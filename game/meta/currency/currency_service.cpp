/*
 * Injects the configured currencies through the context's container at construction and computes
 * income curves by level, keeping no state of its own.
 */
#include "game/meta/currency/currency_service.h"

#include "engine/assets/fields.h"
#include "game/core/composition/context_service.h"

namespace Sanavel {

void CurrencyService::Settings::Describe(Fields<Settings>& f) {
    f.Required("currencyDataList", &Settings::currencyDataList);
    // The constructor dereferences each entry, so a null one has to be caught here.
    f.Check(std::ranges::count(f.Self().currencyDataList, nullptr) == 0, "currencyDataList", "an entry is missing");
}

void CurrencyService::IncomeSettings::Describe(Fields<IncomeSettings>& f) {
    f.Required("currency", &IncomeSettings::currency);
    f.Optional("baseValue", &IncomeSettings::baseValue);
    f.Optional("increase", &IncomeSettings::increase);
    f.Optional("increaseType", &IncomeSettings::increaseType);
}

// Level 0 gives baseValue on either curve. With baseValue 100 and increase 2, level 3 gives 100 +
// 2 * 3 = 106 on a linear curve and 100 * 2^3 = 800 on an exponential one.
double CurrencyService::IncomeSettings::GetIncome(int level) const {
    switch (increaseType) {
        case IncreaseType::Linear:
            return baseValue + increase * level;
        case IncreaseType::Exponential:
            return baseValue * std::pow(static_cast<float>(increase), static_cast<float>(level));
    }
    throw std::out_of_range("An income curve is either linear or exponential.");
}

CurrencyService::CurrencyService(const Settings& settings, ContextService& contextService) {
    for (CurrencyData* currency : settings.currencyDataList) contextService.GetContainer()->Inject(*currency);
}

}  // namespace Sanavel
