/*
 * Keeps the player's progress directly in the preferences, with no copy in memory except the
 * first-start flag that `Initialize` sets. Each change of currency passes through the one-argument
 * `SetCurrency`, which stores the balance and announces it; the longer overload adds an event for
 * the displays.
 */
#include "game/core/save/user_data_manager.h"

#include "engine/storage/preferences.h"
#include "game/core/save/preference_arrays.h"

namespace Sanavel {
namespace {

constexpr float kMostExpPoints = 3;
constexpr int kBestRank = 1;
constexpr int kWorstRank = 10;

}  // namespace

void UserDataManager::Initialize() {
    // Read before the next line stores 1; the other way round, no start would count as the first.
    isNewUser_ = Preferences::GetInt(NewUserKey) == 0;
    Preferences::SetInt(NewUserKey, 1);
    // A balance stored as an integer is not found as text, so `GetInt` reads it. Either way it is
    // written back as text and listeners hear it.
    SetCurrency(Preferences::FindString(CurrencyKey) ? Currency() : Preferences::GetInt(CurrencyKey));
}

void UserDataManager::SetNewUser(bool isNewUser) {
    PreferenceArrays::SetBool(NewUserKey, isNewUser);
}

std::string UserDataManager::PlayerName() const {
    return Preferences::GetString(PlayerNameKey, "Your Name");
}

void UserDataManager::SetPlayerName(std::string_view name) {
    Preferences::SetString(PlayerNameKey, name);
}

double UserDataManager::HighScore() const {
    return PreferenceArrays::GetDouble(HighScoreKey, DefaultHighscore);
}

void UserDataManager::SetHighScore(double score) {
    PreferenceArrays::SetDouble(HighScoreKey, score);
}

double UserDataManager::LastScore() const {
    return PreferenceArrays::GetDouble(LastScoreKey, 0);
}

void UserDataManager::SetLastScore(double score) {
    PreferenceArrays::SetDouble(LastScoreKey, score);
}

int UserDataManager::CurrentLevel() const {
    return Preferences::GetInt(CurrentLevelKey);
}

void UserDataManager::SetCurrentLevel(int level) {
    Preferences::SetInt(CurrentLevelKey, level);
}

double UserDataManager::Currency() const {
    return PreferenceArrays::GetDouble(CurrencyKey, DefaultCurrency);
}

void UserDataManager::SetCurrency(double amount) {
    // A NaN amount also becomes 0, because `std::max` returns its first argument unless that is
    // less than the second.
    const double balance = std::max(0.0, amount);
    PreferenceArrays::SetDouble(CurrencyKey, balance);
    OnCurrencyUpdate.Fire(balance);
}

double UserDataManager::SetCurrency(double amount, CurrencySetType type, Vec3 senderPos, bool yelnFlowOverride) {
    // Taken before the write: going from 100 to 130 gives 30, but afterwards it would give 0.
    const double delta = amount - Currency();
    SetCurrency(amount);
    if (type == CurrencySetType::YelnFlow) {
        OnCurrencyUpdateYelnFlow.Fire(delta, senderPos, yelnFlowOverride);
    } else {
        OnVisibleCurrencyUpdate.Fire(delta, type == CurrencySetType::Instant);
    }
    return Currency();
}

double UserDataManager::AddCurrency(double amount, CurrencySetType type, Vec3 senderPos, bool yelnFlowOverride) {
    return SetCurrency(Currency() + amount, type, senderPos, yelnFlowOverride);
}

void UserDataManager::SyncCurrency() const {
    OnVisibleCurrencyUpdate.Fire(Currency(), true);
}

void UserDataManager::AddExpPoint(float exp) {
    Preferences::SetFloat(ExpPointKey, Clamp(Preferences::GetFloat(ExpPointKey) + exp, 0, kMostExpPoints));
}

void UserDataManager::SetLastRanking(int rank) {
    Preferences::SetInt(LastRankKey, rank);
}

float UserDataManager::GetDifficultyRate() const {
    // The worst rank is the lower end, so rank 4 gives (4 - 10) / (1 - 10), about 0.67. With no
    // rank stored the rate is 0.
    return InverseLerp(kWorstRank, kBestRank, static_cast<float>(Preferences::GetInt(LastRankKey, kWorstRank)));
}

}  // namespace Sanavel
