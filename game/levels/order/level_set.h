#pragma once

#include <map>

#include "game/levels/order/title_setup.h"

namespace Sanavel {

struct LevelDTO {
    std::string id;  ///< A level's GUID.
};

/// Levels in play order, with the layout that deals them into titles.
class LevelSet : public DataAsset {
public:
    struct LevelSetDTO {
        /// Throws when the text is no JSON, or a member has the wrong type.
        static LevelSetDTO Parse(std::string_view json);

        std::string id;
        std::vector<LevelDTO> miniGames;
    };
    using Dictionary = std::map<std::string, MiniGameData*, std::less<>>;

    static void Describe(Fields<LevelSet>& f);

    const std::string& ID() const { return id_; }
    void SetID(std::string id) { id_ = std::move(id); }
    TitleSetup* GetTitleSetup() const { return titleSetup_; }
    const std::vector<MiniGameData*>& MiniGames() const { return miniGames_; }
    void AddLevel(MiniGameData* level);
    void ClearLevels();
    static bool IsListValid(const std::vector<MiniGameData*>& list) { return !list.empty(); }

    /// The titles keep their addresses until they are generated again.
    const std::vector<Title>& Titles();
    void GenerateTitles();
    void SetTitleSetupJson(std::string json);

    /// The levels by GUID; of two with one GUID, the first.
    const Dictionary& LevelDictionary();
    void GenerateDictionary();
    /// The levels of this set that `wanted` names, in its order and each once.
    std::vector<MiniGameData*> Pick(const LevelSetDTO& wanted);

    // Authoring: the set's own level-set text.
    void SetJson(std::string text) { levelSetJson_ = std::move(text); }
    const std::string& GetJson(bool serializeIfEmpty);
    std::string SerializeLevelSet();
    void DeserializeLevelSet();

private:
    std::string id_;
    std::string levelSetJson_;
    std::vector<MiniGameData*> miniGames_;
    TitleSetup* titleSetup_ = nullptr;
    std::vector<Title> titles_;
    Dictionary levelDictionary_;
};

}  // namespace Sanavel
