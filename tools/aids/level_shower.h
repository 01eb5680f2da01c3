#pragma once

#include "game/levels/order/level_set.h"
#include "tools/prelude.h"

namespace Studio {

/// Shows authors which patient of which room gets which level.
class LevelShower : public DataAsset {
public:
    struct LevelShowerData {
        std::string titleName;
        std::string roomName;
        std::vector<const Sanavel::MiniGameData*> miniGames;  ///< One for each patient; null when there is no level.
    };

    static void Describe(Fields<LevelShower>& f);

    LevelShower() = default;
    LevelShower(Sanavel::LevelSet& set, Sanavel::TitleSetup& setup) : targetSet_(&set), targetSetup_(&setup) {}

    /// Logs an error for each level without a room, and each patient without a level.
    void GenerateData();
    const std::vector<LevelShowerData>& Data() const { return data_; }

private:
    Sanavel::LevelSet* targetSet_ = nullptr;
    Sanavel::TitleSetup* targetSetup_ = nullptr;
    std::vector<LevelShowerData> data_;
};

}  // namespace Studio
