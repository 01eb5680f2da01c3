#pragma once

#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace Engine {
class SignalBus;
}

namespace Sanavel {

class ISaveService;
class LevelService;

struct TitleUnlockedSignal {};

/// Remembers the highest title that the player has been given, and which titles are VIP ones.
class TitleService {
public:
    struct PlayerData {
        int currentTitleIndex = 0;
        std::vector<int> premiumTitles;
    };

    static constexpr std::string_view PrefKey = "PremiumTitles";

    TitleService(ISaveService& saveService, LevelService& levelService, SignalBus& signalBus);

    const PlayerData& SaveData() const { return saveData_; }
    /// Whether the player's progress has entered a title that has not been given yet.
    bool HasTitleToUnlock() const;
    bool IsPremium(int titleIndex) const;
    /// Does nothing for a title that has been reached.
    void UnlockTitle(int index, bool premium);
    /// Does not save.
    void AddPremium(int titleIndex);
    void LoadPlayerData();
    void SavePlayerData() const;

private:
    void ConvertOldCertificateData();

    ISaveService& saveService_;
    LevelService& levelService_;
    SignalBus& signalBus_;
    PlayerData saveData_;
};

}  // namespace Sanavel
