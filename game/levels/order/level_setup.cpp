/*
 * Chooses the level set to play from and picks the VIP level that is due. Level-set text is
 * applied to the pool to generate a set of its own, and Set falls back to authored sets when that
 * yields no level. Init has to run before VIP levels are requested, since it supplies both the
 * save store and the list of available VIP levels. The VIP choice depends only on the level
 * number, the framework settings and the length of that list.
 */
#include "game/levels/order/level_setup.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/extensions/sequence_extensions.h"
#include "game/core/save/save_service.h"
#include "game/levels/data/mini_game_data.h"

namespace Sanavel {
namespace {

// Asks the dictionary, not the list, so a set that holds only null entries counts as empty. The
// call may build that dictionary.
bool HasLevels(LevelSet* set) {
    return set && !set->LevelDictionary().empty();
}

std::nullptr_t Refuse(LogLevel level, std::string_view reason) {
    Log::Write(level, fmt::format("{} Stopping...", reason));
    return nullptr;
}

}  // namespace

REGISTER_TYPE(LevelSetup);

void VIPSetting::Describe(Fields<VIPSetting>& f) {
    f.Required("miniGameData", &VIPSetting::miniGameData);
    f.Optional("descriptions", &VIPSetting::descriptions);
    f.Optional("image", &VIPSetting::image);
    f.Optional("eventName", &VIPSetting::eventName);
}

std::string VIPSetting::Description() const {
    return SequenceExtensions::GetRandom(descriptions);
}

void LevelSetup::Describe(Fields<LevelSetup>& f) {
    f.Required("poolSet", &LevelSetup::poolSet_);
    f.Optional("fallbackSet", &LevelSetup::fallbackSet_);
    f.Optional("targetSet", &LevelSetup::targetSet_);
    f.Optional("vIPLevelSettings", &LevelSetup::vipLevelSettings_);
}

std::unique_ptr<LevelSet> LevelSetup::GenerateLevelSet(LevelSet* levelSetToUse, std::string_view jsonToUse) {
    if (!levelSetToUse) return Refuse(LogLevel::Warning, "Level set to use is null!");
    if (!HasLevels(levelSetToUse)) return Refuse(LogLevel::Warning, "Level set to use dictionary is null or empty!");
    if (jsonToUse.empty()) return Refuse(LogLevel::Warning, "JSON to use is null or empty!");

    LevelSet::LevelSetDTO record;
    try {
        record = LevelSet::LevelSetDTO::Parse(jsonToUse);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        YelnFramework::TrackCrash(error);
        return Refuse(LogLevel::Error, "Specified string is not a valid JSON string that defines a level set.");
    }
    if (record.miniGames.empty()) return Refuse(LogLevel::Error, "Deserialized level set is null or empty!");

    // The copy keeps the source's title setup pointer, so both sets share one layout object.
    // ClearLevels also drops the copied titles and dictionary, which would otherwise still
    // describe the source's levels.
    auto set = std::make_unique<LevelSet>(*levelSetToUse);
    set->SetID(record.id);
    set->ClearLevels();
    for (MiniGameData* level : levelSetToUse->Pick(record)) set->AddLevel(level);

    if (set->MiniGames().empty()) {
        Log::Warning("There are no levels with IDs that matches the JSON definition! Stopping...");
    } else {
        Log::Info("Level set generation from {} has succeed! Total level count: {}", levelSetToUse->ID(),
                  set->MiniGames().size());
    }
    // When no id matched, this is an empty set and not null, so callers have to check for levels
    // as well.
    return set;
}

LevelSet* LevelSetup::Set() {
    // Generated once and then kept, even if it is empty; text set after that has no effect. A null
    // result is not kept, so the next call tries again.
    if (!generatedSet_) generatedSet_ = GenerateLevelSet(poolSet_, levelSetupJson_);
    if (HasLevels(generatedSet_.get())) return generatedSet_.get();
    // The pool is the last resort and is returned without a check for levels.
    return HasLevels(fallbackSet_) ? fallbackSet_ : poolSet_;
}

void LevelSetup::Init(Handle<ISaveService> saveService) {
    saveService_ = saveService;
    SetAvailableVIPLevels();
}

int LevelSetup::GetVIPIndex(int levelIndex) const {
    const YelnFrameworkSettings& settings = YelnFramework::Settings();
    const std::int64_t count = std::ssize(availableVIPLevelSettings_);
    // Also keeps a zero interval or an empty list from becoming a divisor below.
    if (count == 0 || settings.PopupVIPLevelInterval() == 0) return 0;
    // Widened to 64 bits so that the subtraction cannot overflow. With start 5, interval 3 and two
    // VIP levels, level 8 gives offer 1 and index 1, and level 11 gives offer 2 and index 0. Level
    // 1 gives offer -1, which abs turns into index 1.
    const std::int64_t offer =
        (std::int64_t{levelIndex} - settings.PopupVIPStartLevel()) / settings.PopupVIPLevelInterval();
    return static_cast<int>(std::abs(offer) % count);
}

MiniGameData* LevelSetup::GetVIPLevel(int levelIndex) {
    if (availableVIPLevelSettings_.empty()) return nullptr;
    MiniGameData* level = availableVIPLevelSettings_[GetVIPIndex(levelIndex)].miniGameData;
    saveService_->Set(GetSaveNameOfVIPLevelSave(*level), true);
    return level;
}

std::string LevelSetup::GetSaveNameOfVIPLevelSave(const MiniGameData& miniGameData) {
    return miniGameData.Guid() + "_VIPLevel";
}

const VIPSetting* LevelSetup::GetVIPSetting(const MiniGameData* miniGameData) const {
    // Searches all authored settings, not the available ones. The result points into that vector
    // and holds only while the vector is unchanged.
    const auto found = std::ranges::find(vipLevelSettings_, miniGameData, &VIPSetting::miniGameData);
    return found == vipLevelSettings_.end() ? nullptr : &*found;
}

}  // namespace Sanavel
