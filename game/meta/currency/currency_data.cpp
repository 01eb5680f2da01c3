/*
 * Changes a currency's balance and tells the counters and the analytics about it. The Add methods
 * turn a difference into a new total and hand it to the matching SetCurrency, which works out the
 * difference, stores it unless it is fake, and then either fires the visible event or sends pieces
 * to a counter. The balance itself is read and written by the derived class, here in the save
 * store. The asset has to be handed that store before its balance is used.
 */
#include "game/meta/currency/currency_data.h"

#include <ranges>

#include "engine/assets/fields.h"
#include "engine/base/culture.h"
#include "engine/base/strings.h"
#include "engine/render/texture.h"
#include "framework/core/yeln_framework.h"
#include "game/core/extensions/number_extensions.h"
#include "game/core/save/save_service.h"
#include "game/meta/currency/currency_panel_handler.h"

namespace Sanavel {
namespace {

// Truncated to whole pieces this is 1, so even a tiny amount sends one piece unless the maximum is
// lower.
constexpr double kFewestPieces = 1.1;
constexpr double kLargestAmount = std::numeric_limits<double>::max();

}  // namespace

REGISTER_TYPE(LocalFileCurrencyData);

void CurrencyData::Describe(Fields<CurrencyData>& f) {
    f.Optional("currencyID", &CurrencyData::currencyID_);
    f.Optional("icon", &CurrencyData::icon_);
    f.Optional("yelnPiece", &CurrencyData::yelnPiece_);
    f.Optional("willAbbreviate", &CurrencyData::willAbbreviate_);
    f.Optional("willFormat", &CurrencyData::willFormat_);
    f.Optional("specialFormat", &CurrencyData::specialFormat_);
    f.Optional("willTrackYelnFlow", &CurrencyData::willTrackYelnFlow_);
    f.Optional("yelnPerPoint", &CurrencyData::yelnPerPoint_);
    // GetVariableYelnAmount divides by this value.
    f.Check(f.Self().yelnPerPoint_ > 0, "yelnPerPoint", "must be above 0");
    f.Optional("maxYelnAmount", &CurrencyData::maxYelnAmount_);
    // MaxYelnAmount casts to unsigned, which would turn -1 into a huge limit.
    f.Check(f.Self().maxYelnAmount_ >= 0, "maxYelnAmount", "cannot be negative");
    f.Optional("hasIconAnimationOnPieceReach", &CurrencyData::hasIconAnimationOnPieceReach_);
}

std::string CurrencyData::IdName() const {
    return std::string(EnumName(currencyID_));
}

// NaN is written as 0, and infinities are cut to the largest finite double. Abbreviating wins over
// grouping when both are set, and a blank special format leaves the text as it is.
std::string CurrencyData::Format(double value) const {
    value = std::isnan(value) ? 0 : std::clamp(value, -kLargestAmount, kLargestAmount);
    const std::string text = willAbbreviate_ ? DoubleExtensions::AbbrivateNum(value)
                             : willFormat_   ? Culture::Current().FormatGrouped(value)
                                             : DoubleExtensions::ToIntString(value);
    return Trim(specialFormat_).empty() ? text : FillPlaceholders(specialFormat_, {text});
}

double CurrencyData::SetCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement) {
    // Taken before Store, since afterwards Currency() is already the new balance and the
    // difference would be 0.
    const double delta = amount - Currency();
    if (!isFake) Store(amount, delta, placement);
    OnVisibleCurrencyUpdate.Fire(delta, !isAnimated);
    return Currency();
}

double CurrencyData::AddCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement) {
    return SetCurrency(Currency() + amount, isAnimated, isFake, placement);
}

// A real change is stored before any piece flies, so the balance does not depend on the flight;
// only the counters lag behind until the pieces arrive.
double CurrencyData::SetCurrency(double amount, FlightStart senderPos,
                                 const DistortedMovementSettings* distortedMovementSettings,
                                 std::function<void()> onComplete, unsigned yelnFlowOverride, bool isFake,
                                 const std::string& placement) {
    const double delta = amount - Currency();
    if (isFake) {
        // A fake flight first takes the amount off the counters, and the pieces then bring it
        // back. With a balance of 100 and a fake gain of 30, they drop to 70 and end at 100 again.
        OnVisibleCurrencyUpdate.Fire(-delta, true);
    } else {
        Store(amount, delta, placement);
    }

    if (CurrencyPanelHandler* panel = FlightTarget()) {
        panel->OnCurrencyUpdateYelnFlow(delta, senderPos, std::move(onComplete), yelnFlowOverride,
                                        distortedMovementSettings);
    } else {
        // With no counter to fly to, the callback runs first and the counters then jump by the
        // whole difference.
        if (onComplete) onComplete();
        OnVisibleCurrencyUpdate.Fire(delta, true);
    }
    return Currency();
}

double CurrencyData::AddCurrency(double amount, FlightStart senderPos,
                                 const DistortedMovementSettings* distortedMovementSettings,
                                 std::function<void()> onComplete, unsigned yelnFlowOverride, bool isFake,
                                 const std::string& placement) {
    return SetCurrency(Currency() + amount, senderPos, distortedMovementSettings, std::move(onComplete),
                       yelnFlowOverride, isFake, placement);
}

double CurrencyData::GetVariableYelnAmount(double totalValue, double yelnPerPoint) {
    // At 10 per point, 250 gives 25 pieces, while 3 gives 0.3 and is raised to 1.1. A negative
    // total also ends at 1.1.
    return std::fmax(totalValue / yelnPerPoint, kFewestPieces);
}

double CurrencyData::GetVariableYelnAmountClamped(double totalValue, double yelnPerPoint, double maxYeln) {
    // The maximum is applied last and wins over the minimum: 1000 at 10 per point gives 100, cut
    // to 50 by a maximum of 50, and a maximum of 0 gives 0.
    return std::min(GetVariableYelnAmount(totalValue, yelnPerPoint), maxYeln);
}

void CurrencyData::TrackGameEconomy(double amount, const std::string& placement) const {
    YelnFramework::TrackEvent(
        "game_economy",
        {{"amount", ToInt(amount)}, {"balance", ToInt(Currency())}, {"item_id", IdName()}, {"placement", placement}});
    YelnFramework::SetUserProperty(IdName(), fmt::format("{}", Currency()), false);
}

// The write comes first because both the report and the event read the balance back and must see
// the new one.
void CurrencyData::Store(double amount, double delta, const std::string& placement) {
    SetCurrency(amount);
    TrackGameEconomy(delta, placement);
    OnRealCurrencyUpdate.Fire(Currency());
}

CurrencyPanelHandler* CurrencyData::FlightTarget() const {
    // Searches from the latest counter backwards and skips those that are gone or inactive, so a
    // hidden panel on top does not catch the pieces.
    for (const Handle<CurrencyPanelHandler>& panel : CurrencyPanelHandlers | std::views::reverse) {
        if (panel && panel->GetNode().IsActiveInHierarchy()) return panel.Get();
    }
    return nullptr;
}

void LocalFileCurrencyData::Describe(Fields<LocalFileCurrencyData>& f) {
    f.Base<CurrencyData>();
    f.Inject(&LocalFileCurrencyData::Construct);
}

double LocalFileCurrencyData::Currency() const {
    RequireListed();
    // A missing key reads as 0, and so does a negative stored value.
    return std::max(SaveStoreToRead(saveService_).Get(Key(), 0.0), 0.0);
}

void LocalFileCurrencyData::SetCurrency(double value) {
    RequireListed();
    ISaveService* store = CurrentSaveStore(saveService_);
    // Nothing may spend or pay between two games: whatever tries is a leftover of the one before.
    if (!store) throw std::logic_error(Name() + " was changed while no game was loaded.");
    // Spending more than there is leaves 0.
    store->Set(Key(), std::clamp(value, 0.0, kLargestAmount));
}

void LocalFileCurrencyData::RequireListed() const {
    // Checks whether a store was ever handed over, not whether it still lives; SetCurrency tests
    // the latter separately.
    if (saveService_.Id() == ObjectId{}) throw std::logic_error(Name() + " is not in the settings' currencyDataList.");
}

void CurrencyEarning::Describe(Fields<CurrencyEarning>& f) {
    f.Required("currency", &CurrencyEarning::currency);
    f.Required("amount", &CurrencyEarning::amount);
}

}  // namespace Sanavel
