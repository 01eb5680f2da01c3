/*
 * Keeps an ordered list of levels and builds two views of it on demand: titles, dealt by the title
 * layout, and a dictionary by GUID. Both views are caches that are filled when asked for while
 * empty. AddLevel leaves them as they stand, so a list that grows after their first use needs
 * GenerateTitles and GenerateDictionary again. Level-set text selects among levels already held:
 * it is parsed into a record of ids, which Pick resolves through the dictionary.
 */
#include "game/levels/order/level_set.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/core/extensions/sequence_extensions.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/remote_text.h"

namespace Sanavel {

REGISTER_TYPE(LevelSet);

// A JSON null or an absent member gives empty fields instead of an exception, so callers also
// check for an empty level list after parsing.
LevelSet::LevelSetDTO LevelSet::LevelSetDTO::Parse(std::string_view json) {
    using RemoteText::Text;
    const Json record = RemoteText::Parse(json);
    return {Text(record, "id"),
            RemoteText::List(record, "miniGames", [](const Json& level) { return LevelDTO{Text(level, "id")}; })};
}

void LevelSet::Describe(Fields<LevelSet>& f) {
    f.Optional("id", &LevelSet::id_);
    f.Optional("levelSetJson", &LevelSet::levelSetJson_);
    f.Optional("miniGames", &LevelSet::miniGames_);
    f.Required("titleSetup", &LevelSet::titleSetup_);
}

void LevelSet::AddLevel(MiniGameData* level) {
    miniGames_.push_back(level);
}

void LevelSet::ClearLevels() {
    miniGames_.clear();
    titles_.clear();
    levelDictionary_.clear();
}

const std::vector<Title>& LevelSet::Titles() {
    if (titles_.empty()) GenerateTitles();
    return titles_;
}

void LevelSet::GenerateTitles() {
    titles_ = titleSetup_->GetGeneratedData(miniGames_);
}

void LevelSet::SetTitleSetupJson(std::string json) {
    // The count lets the setup refuse a layout that would deal none of these levels. Titles are
    // dealt afresh either way, so after a refusal they follow the layout kept before.
    titleSetup_->SetTitleSetupJson(std::move(json), miniGames_.size());
    GenerateTitles();
}

const LevelSet::Dictionary& LevelSet::LevelDictionary() {
    if (levelDictionary_.empty()) GenerateDictionary();
    return levelDictionary_;
}

void LevelSet::GenerateDictionary() {
    levelDictionary_.clear();
    for (MiniGameData* level : miniGames_) {
        if (level) levelDictionary_.try_emplace(level->Guid(), level);
    }
}

std::vector<MiniGameData*> LevelSet::Pick(const LevelSetDTO& wanted) {
    // A copy, because extract removes each entry it finds; a repeated id then finds nothing, and
    // an unknown one is skipped. With levels a, b and c, the ids b, x, a, b give b, a.
    Dictionary left = LevelDictionary();
    std::vector<MiniGameData*> picked;
    for (const LevelDTO& level : wanted.miniGames) {
        if (const auto entry = left.extract(level.id)) picked.push_back(entry.mapped());
    }
    return picked;
}

const std::string& LevelSet::GetJson(bool serializeIfEmpty) {
    if (levelSetJson_.empty() && serializeIfEmpty) SerializeLevelSet();
    return levelSetJson_;
}

std::string LevelSet::SerializeLevelSet() {
    if (!IsListValid(miniGames_)) {
        Log::Warning("There are no levels to serialize. Returning empty string!");
        return {};
    }
    for (const MiniGameData* level : miniGames_) {
        if (!level) {
            Log::Error("Levels list includes null elements. Will remove null values!");
        } else if (std::ranges::count(miniGames_, level) > 1) {
            Log::Error("There are more than one level with id:{}. Will remove duplicates!", level->Name());
        }
    }
    // Serializing changes the list itself, not just the text. Nulls have to go before Guid() is
    // called on the remaining levels.
    std::erase(miniGames_, nullptr);
    miniGames_ = SequenceExtensions::RemoveDuplicates(miniGames_);

    Json levels = Json::array();
    for (const MiniGameData* level : miniGames_) levels.push_back({{"id", level->Guid()}});
    levelSetJson_ = DumpJson({{"id", id_}, {"miniGames", levels}});
    Log::Info("Serialization succeeded!");
    return levelSetJson_;
}

void LevelSet::DeserializeLevelSet() {
    if (levelSetJson_.empty()) return Log::Error("Level set json is null or empty!");
    // Rebuilt from the list as it stands, so the text can reorder or narrow the current levels but
    // not bring in others.
    GenerateDictionary();
    if (levelDictionary_.empty()) return Log::Warning("Level dictionary is null or empty!");

    LevelSetDTO record;
    try {
        record = LevelSetDTO::Parse(levelSetJson_);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return Log::Error("Specified string is not a valid JSON string that defines a level set!");
    }
    if (record.miniGames.empty()) return Log::Error("Deserialized level set is null or empty!");

    auto picked = Pick(record);
    if (picked.empty()) return Log::Warning("There are no levels with IDs that matches the JSON definition!");
    // Reached only when at least one id matched; the returns above leave the list as it was.
    miniGames_ = std::move(picked);
    Log::Info("Deserialization succeeded!");
}

}  // namespace Sanavel
