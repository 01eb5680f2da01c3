#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/levels/data/data_base.h"

namespace Sanavel {

class ISaveService;

enum class AchievementClaimState { Claimed, UnClaimable, Claimable };

/// One tier of an achievement.
struct AchievementDataGroup {
    static void Describe(Fields<AchievementDataGroup>& f);

    std::string description;
    int target = 0;
    float reward = 0;  ///< Gems.
};

struct AchievementSaveData {
    int amount = 0;
    int maxClaimed = 0;  ///< The target of the highest claimed tier.
};

/// Something that is counted and pays gems in tiers. Its progress reads as none until it has been loaded.
class AchievementData : public DataBase {
public:
    static void Describe(Fields<AchievementData>& f);

    std::string SaveKey() const { return Guid() + "_Achievement"; }
    /// Loads unless that has been done.
    void Initialize(ISaveService& saveService);
    AchievementSaveData Load(ISaveService& saveService);
    bool HasSave(const ISaveService& saveService) const;
    void Save(ISaveService& saveService) const;

    /// Both save at once and return the new count.
    int Add(ISaveService& saveService, int amount);
    int Set(ISaveService& saveService, int amount);
    /// Marks the next tier as claimed and returns its reward; 0 when it has not been reached.
    float Claim(ISaveService& saveService);

    const Sprite& Icon() const { return icon_; }
    const std::string& Description() const { return description_; }
    const std::string& SecondaryDescription() const { return secondaryDescription_; }
    bool TextBetweenDescriptions() const { return writeTargetBetweenDescriptions_; }
    /// The whole sentence, for the tier in `ClaimGroup`.
    std::string GetDescription() const;

    int Amount() const { return SaveData().amount; }
    /// None when every tier is claimed.
    const AchievementDataGroup* NextClaimGroup() const;
    const AchievementDataGroup& LastClaimGroup() const { return dataGroup_.back(); }
    /// The next tier, else the last.
    const AchievementDataGroup& ClaimGroup() const;
    bool HasNextClaimGroup() const { return NextClaimGroup() != nullptr; }
    int NextClaimAmount() const { return ClaimGroup().target; }
    int LastClaimAmount() const { return LastClaimGroup().target; }
    /// Whole thousands are written as "2k".
    std::string NextClaimAmountText() const { return AmountText(NextClaimAmount()); }
    std::string LastClaimAmountText() const { return AmountText(LastClaimAmount()); }
    std::string ClaimAmountText() const { return AmountText(ClaimGroup().target); }

    /// From 0 to 1.
    float CurrentProgress() const;
    bool IsClaimable() const { return HasNextClaimGroup() && Amount() >= NextClaimAmount(); }
    AchievementClaimState CurrentClaimState() const;

private:
    static std::string AmountText(int target);
    AchievementSaveData SaveData() const { return saveData_.value_or(AchievementSaveData{}); }

    std::string description_;
    bool writeTargetBetweenDescriptions_ = false;
    std::string secondaryDescription_;
    bool addSAfterSecondary_ = false;
    Sprite icon_;
    std::vector<AchievementDataGroup> dataGroup_;  ///< By ascending target; never empty.
    std::optional<AchievementSaveData> saveData_;
};

}  // namespace Sanavel
