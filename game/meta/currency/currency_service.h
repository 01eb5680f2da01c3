#pragma once

#include <vector>

#include "game/meta/currency/currency_data.h"

namespace Sanavel {

class ContextService;

/// Hands the save store to every currency when the game scene starts.
class CurrencyService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<CurrencyData*> currencyDataList;
    };

    enum class IncreaseType { Linear, Exponential };

    /// A curve of rewards or prices.
    struct IncomeSettings {
        static void Describe(Fields<IncomeSettings>& f);

        /// An exponential curve's power is computed in single precision.
        double GetIncome(int level) const;
        void SetIncrease(double value) { increase = value; }

        CurrencyData* currency = nullptr;
        double baseValue = 0;
        double increase = 0;
        IncreaseType increaseType = IncreaseType::Linear;
    };

    CurrencyService(const Settings& settings, ContextService& contextService);
};

}  // namespace Sanavel
