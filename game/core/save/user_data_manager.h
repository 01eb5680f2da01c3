#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/di/container.h"
#include "game/prelude.h"

namespace Sanavel {

enum class CurrencySetType { Animated, Instant, YelnFlow };

/// The player's values that are kept as plain preferences, from before the save store.
class UserDataManager : public IInitializable {
public:
    static constexpr std::string_view NewUserKey = "IsNewUser";
    static constexpr std::string_view CurrencyKey = "CurrencyKey";
    static constexpr std::string_view HighScoreKey = "HighScore";
    static constexpr std::string_view LastScoreKey = "LastScore";
    static constexpr std::string_view ExpPointKey = "ExpPoint";
    static constexpr std::string_view LastRankKey = "LastRank";
    static constexpr std::string_view PlayerNameKey = "PlayerNameKey";
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr double DefaultCurrency = 0;
    static constexpr double DefaultHighscore = 0;

    /// Notes whether this is the first start, and turns a balance stored as an integer into text.
    void Initialize() override;

    /// As found at initialisation; not stored.
    bool IsNewUser() const { return isNewUser_; }
    void SetIsNewUser(bool isNewUser) { isNewUser_ = isNewUser; }
    /// Writes the stored flag.
    void SetNewUser(bool isNewUser);

    std::string PlayerName() const;
    void SetPlayerName(std::string_view name);
    double HighScore() const;
    void SetHighScore(double score);
    void ResetHighScore() { SetHighScore(0); }
    double LastScore() const;
    void SetLastScore(double score);
    int CurrentLevel() const;
    void SetCurrentLevel(int level);

    double Currency() const;
    /// Never below 0.
    void SetCurrency(double amount);
    /// Also tells the displays, in the way `type` names. Returns the stored balance.
    double SetCurrency(double amount, CurrencySetType type, Vec3 senderPos = {}, bool yelnFlowOverride = false);
    double AddCurrency(double amount, CurrencySetType type, Vec3 senderPos = {}, bool yelnFlowOverride = false);
    void SyncCurrency() const;

    void AddExpPoint(float exp);
    void SetLastRanking(int rank);
    /// 1 after a first rank, 0 after a tenth or worse.
    float GetDifficultyRate() const;

    /// The new balance.
    static inline Event<double> OnCurrencyUpdate;
    /// A change or a balance, and whether to show it at once.
    static inline Event<double, bool> OnVisibleCurrencyUpdate;
    /// A change, where it comes from, and the override flag.
    static inline Event<double, Vec3, bool> OnCurrencyUpdateYelnFlow;

private:
    bool isNewUser_ = false;
};

}  // namespace Sanavel
