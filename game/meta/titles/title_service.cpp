/*
 * Keeps the player's highest given title and the list of premium ones, and stores both as one
 * saved record. Loading comes first, then a one-time conversion of the older per-title states;
 * after that UnlockTitle is what moves the index, saves and tells listeners.
 */
#include "game/meta/titles/title_service.h"

#include "engine/di/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/core/save/preference_arrays.h"
#include "game/levels/order/level_service.h"
#include "game/meta/record_fields.h"

namespace Sanavel {
namespace {

// How an earlier version kept its certificates: one state for each title.
constexpr std::string_view kOldKey = "unlock.trophy";
constexpr std::size_t kOldTitleCount = 11;
constexpr int kOldPremiumState = 2;

}  // namespace

static void to_json(Json& json, const TitleService::PlayerData& data) {
    json = {{"currentTitleIndex", data.currentTitleIndex}, {"premiumTitles", data.premiumTitles}};
}

// A null record leaves the default data: index 0 and no premium titles.
static void from_json(const Json& json, TitleService::PlayerData& data) {
    if (json.is_null()) return;
    data = {RecordFields::Count(json, "currentTitleIndex"), RecordFields::Counts(json, "premiumTitles")};
}

// The load must precede the conversion, which adds to the loaded data and saves it.
TitleService::TitleService(ISaveService& saveService, LevelService& levelService, SignalBus& signalBus)
    : saveService_(saveService), levelService_(levelService), signalBus_(signalBus) {
    LoadPlayerData();
    ConvertOldCertificateData();
}

bool TitleService::HasTitleToUnlock() const {
    return saveData_.currentTitleIndex < levelService_.CurrentTitleIndex();
}

bool TitleService::IsPremium(int titleIndex) const {
    return std::ranges::count(saveData_.premiumTitles, titleIndex) > 0;
}

// The index only rises, so a title already reached cannot become premium through here. The signal
// goes last, because its listeners read the data changed above.
void TitleService::UnlockTitle(int index, bool premium) {
    if (saveData_.currentTitleIndex >= index) return;
    saveData_.currentTitleIndex = index;
    if (premium) AddPremium(index);
    SavePlayerData();
    signalBus_.Fire<TitleUnlockedSignal>();
}

void TitleService::AddPremium(int titleIndex) {
    if (!IsPremium(titleIndex)) saveData_.premiumTitles.push_back(titleIndex);
}

void TitleService::LoadPlayerData() {
    saveData_ = saveService_.Get<PlayerData>(PrefKey);
}

void TitleService::SavePlayerData() const {
    saveService_.Set(PrefKey, saveData_);
}

// States of 0, 2, 1, 2 mark titles 1 and 3. The old key is deleted only after the save; if the
// game stops in between, the next start converts again, and AddPremium skips the marks already
// there.
void TitleService::ConvertOldCertificateData() {
    if (!Preferences::HasKey(kOldKey)) return;
    const std::vector<int> states = PreferenceArrays::GetIntArray(kOldKey, 0, kOldTitleCount);
    for (int i = 0; i < std::ssize(states); ++i) {
        if (states[i] == kOldPremiumState) AddPremium(i);
    }
    SavePlayerData();
    Preferences::DeleteKey(kOldKey);
}

}  // namespace Sanavel
