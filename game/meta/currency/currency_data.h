#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/event.h"
#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Engine {
class Texture;
}

namespace Sanavel {

class CurrencyPanelHandler;
class ISaveService;
struct DistortedMovementSettings;

enum class CurrencyID { GoldID };

/// Where a gem flight starts: at an interface node, or at a point of the root canvas.
using FlightStart = std::variant<const Node*, Vec2>;

/// One currency: its balance, its look, and the events that its counters follow. Everyone shares the one asset.
///
/// A fake change only moves what the counters show. A real one is stored at once and reported as "game_economy".
class CurrencyData : public DataAsset {
public:
    static void Describe(Fields<CurrencyData>& f);

    CurrencyID CurrencyId() const { return currencyID_; }
    /// "GoldID": names the currency in keys, events and bindings.
    std::string IdName() const;
    const std::shared_ptr<Texture>& Icon() const { return icon_; }
    const Template& YelnPiece() const { return yelnPiece_; }
    bool WillTrackYelnFlow() const { return willTrackYelnFlow_; }
    double YelnPerPoint() const { return yelnPerPoint_; }
    unsigned MaxYelnAmount() const { return static_cast<unsigned>(maxYelnAmount_); }
    bool HasIconAnimationOnPieceReach() const { return hasIconAnimationOnPieceReach_; }
    /// An amount as this currency's counters write it.
    std::string Format(double value) const;

    virtual double Currency() const = 0;
    /// Writes the balance and tells nobody.
    virtual void SetCurrency(double value) = 0;

    /// Without a flight. All of these return the new balance; a negative amount spends.
    double SetCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement);
    double AddCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement);

    /// With a flight of gems to the top counter. `onComplete` runs once: as the last piece arrives, or at once when
    /// nothing can fly. A `yelnFlowOverride` other than 0 is the number of pieces.
    double SetCurrency(double amount, FlightStart senderPos, const DistortedMovementSettings* distortedMovementSettings,
                       std::function<void()> onComplete, unsigned yelnFlowOverride, bool isFake,
                       const std::string& placement);
    double AddCurrency(double amount, FlightStart senderPos, const DistortedMovementSettings* distortedMovementSettings,
                       std::function<void()> onComplete, unsigned yelnFlowOverride, bool isFake,
                       const std::string& placement);

    /// How many pieces carry `totalValue`, before truncation.
    static double GetVariableYelnAmount(double totalValue, double yelnPerPoint);
    static double GetVariableYelnAmountClamped(double totalValue, double yelnPerPoint, double maxYeln);
    void TrackGameEconomy(double amount, const std::string& placement) const;

    /// The counters that are shown, the latest last.
    std::vector<Handle<CurrencyPanelHandler>> CurrencyPanelHandlers;
    /// A change for the counters to show, and whether at once.
    Event<double, bool> OnVisibleCurrencyUpdate;
    /// The stored balance, after it has changed.
    Event<double> OnRealCurrencyUpdate;

private:
    void Store(double amount, double delta, const std::string& placement);
    CurrencyPanelHandler* FlightTarget() const;

    CurrencyID currencyID_ = CurrencyID::GoldID;
    std::shared_ptr<Texture> icon_;
    Template yelnPiece_;
    bool willAbbreviate_ = false;
    bool willFormat_ = false;
    std::string specialFormat_;  ///< With "{0}" for the amount.
    bool willTrackYelnFlow_ = true;
    double yelnPerPoint_ = 10;
    int maxYelnAmount_ = 50;
    bool hasIconAnimationOnPieceReach_ = true;
};

/// Keeps the balance in the save store, never below 0.
class LocalFileCurrencyData : public CurrencyData {
public:
    static void Describe(Fields<LocalFileCurrencyData>& f);

    /// The store lives with the game scene's parent. Between two games the balance reads as stored and cannot change.
    void Construct(Handle<ISaveService> saveService) { saveService_ = saveService; }

    double Currency() const override;
    void SetCurrency(double value) override;
    using CurrencyData::SetCurrency;

private:
    /// Only the assets that the settings list are handed a store.
    void RequireListed() const;
    std::string Key() const { return "currency_key_" + IdName(); }

    Handle<ISaveService> saveService_;
};

struct CurrencyEarning {
    static void Describe(Fields<CurrencyEarning>& f);

    CurrencyData* currency = nullptr;
    double amount = 0;
};

}  // namespace Sanavel
