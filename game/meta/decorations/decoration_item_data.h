#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/core/signals.h"
#include "game/levels/data/data_base.h"

namespace Engine {
class SignalBus;
}

namespace Sanavel {

class CurrencyData;
class ISaveService;

/// One visual level of a decoration.
class DecorationItemStep {
public:
    static void Describe(Fields<DecorationItemStep>& f);

    const Sprite& GetSprite() const { return sprite_; }
    /// The name of its picture, by which advert events know the step.
    const std::string& Name() const { return name_; }
    /// What the upgrade popup asks for it.
    int Price() const { return price_; }
    CurrencyData& Currency() const { return *currency_; }
    DecorationItemData* Data() const { return data_; }
    /// Its level in its item, from 1.
    int Level() const;
    bool CanPurchase() const;

private:
    friend class DecorationItemData;

    Sprite sprite_;
    std::string name_;
    int price_ = 0;
    CurrencyData* currency_ = nullptr;
    DecorationItemData* data_ = nullptr;
};

/// A piece of the clinic's furniture: its steps, and which of them the player owns and shows. Levels count from 1,
/// with 0 for none; step indices count from 0.
class DecorationItemData : public DataBase {
public:
    struct PlayerData {
        int currentStepLevel = 0;
        std::vector<int> purchasedSteps;  ///< In order of purchase.
    };

    static void Describe(Fields<DecorationItemData>& f);

    /// Loads what is owned, and follows the bus until `Detach`.
    void Construct(Handle<ISaveService> saveService, Handle<SignalBus> signalBus);
    /// For when the bus goes with its scene, which the asset outlives.
    void Detach();
    void Load();
    void Save() const;

    std::vector<DecorationItemStep>& ItemSteps() { return itemSteps_; }
    int InitialLevel() const { return initialLevel_; }
    /// False while the item that it requires owns no level.
    bool IsRequirementMet() const { return !requirement_ || requirement_->CurrentStepLevel() > 0; }

    DecorationItemStep* CurrentStep();
    int CurrentStepLevel() const { return playerData_.currentStepLevel; }
    void SetCurrentStepLevel(int level) { playerData_.currentStepLevel = level; }
    /// The level being previewed.
    int HighlightedStepLevel() const { return highlightedStepLevel_; }
    void SetHighlightedStepLevel(int level) { highlightedStepLevel_ = level; }

    bool IsStepBought(int stepIndex) const;
    /// Throws std::invalid_argument for a step of another item.
    bool IsStepBought(const DecorationItemStep& step) const;

private:
    void OnLoaded() override;
    void HandleDecorationStepBought(const SelectedDecorationStepChangedSignal& signal);
    void HandleHighlightedStepChanged(const HighlightedDecorationStepChangedSignal& signal);
    /// 0 for a step of another item.
    int LevelOf(const DecorationItemStep* step) const;
    /// Shows the level and counts its step as bought, in memory only.
    void Own(int level);
    void OwnAndShow(int level);

    std::vector<DecorationItemStep> itemSteps_;
    int initialLevel_ = 0;
    bool hasRequirement_ = false;
    DecorationItemData* requirement_ = nullptr;
    int highlightedStepLevel_ = 0;
    ISaveService& Saves() const;

    Handle<ISaveService> saveService_;
    Handle<SignalBus> signalBus_;
    PlayerData playerData_;
};

}  // namespace Sanavel
