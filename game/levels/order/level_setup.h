#pragma once

#include <memory>

#include "engine/ui/sprite.h"
#include "game/levels/order/level_set.h"

namespace Sanavel {

class ISaveService;

/// A level that is offered for a rewarded video.
struct VIPSetting {
    static void Describe(Fields<VIPSetting>& f);

    /// A fresh random pick on every call; empty when there is none.
    std::string Description() const;

    MiniGameData* miniGameData = nullptr;
    std::vector<std::string> descriptions;
    Sprite image;
    std::string eventName;  ///< The rewarded video's placement.
};

/// Every level that may be played, and the choice among them that a level-set text makes.
class LevelSetup : public DataAsset {
public:
    static void Describe(Fields<LevelSetup>& f);

    /// A copy of `levelSetToUse` with the levels that the text names. None, and logged, when that fails.
    static std::unique_ptr<LevelSet> GenerateLevelSet(LevelSet* levelSetToUse, std::string_view jsonToUse);

    LevelSet* PoolSet() const { return poolSet_; }
    LevelSet* FallbackSet() const { return fallbackSet_; }
    LevelSet* TargetSet() const { return targetSet_; }
    void SetLevelSetupJson(std::string text) { levelSetupJson_ = std::move(text); }
    /// The generated set, else the fallback set, else the pool: the first that has a level.
    LevelSet* Set();

    void Init(Handle<ISaveService> saveService);
    void SetAvailableVIPLevels() { availableVIPLevelSettings_ = vipLevelSettings_; }
    const std::vector<VIPSetting>& AvailableVIPLevelSettings() const { return availableVIPLevelSettings_; }
    /// Which of the available VIP levels is due at that level number; always in range when there is any.
    int GetVIPIndex(int levelIndex) const;
    /// Records the level that is due as chosen, and returns it. None when there are no VIP levels.
    MiniGameData* GetVIPLevel(int levelIndex);
    static std::string GetSaveNameOfVIPLevelSave(const MiniGameData& miniGameData);
    const VIPSetting* GetVIPSetting(const MiniGameData* miniGameData) const;

private:
    LevelSet* poolSet_ = nullptr;
    LevelSet* fallbackSet_ = nullptr;
    LevelSet* targetSet_ = nullptr;
    std::vector<VIPSetting> vipLevelSettings_;
    std::vector<VIPSetting> availableVIPLevelSettings_;
    std::string levelSetupJson_;
    std::unique_ptr<LevelSet> generatedSet_;
    Handle<ISaveService> saveService_;
};

}  // namespace Sanavel
