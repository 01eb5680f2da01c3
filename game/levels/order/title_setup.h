#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/source.h"
#include "game/prelude.h"

namespace Sanavel {

class MiniGameData;

struct Room {
    std::string name;
    std::vector<MiniGameData*> miniGames;
};

struct Title {
    std::string name;  ///< May come from the remote configuration: draw it without markup.
    std::vector<Room> rooms;
};

struct RoomMetaData {
    std::string name;
    int patientCount = 0;
};

struct TitleMetaData {
    std::string name;
    std::vector<RoomMetaData> rooms;
};

struct TitleListMetaData {
    std::string id;
    std::vector<TitleMetaData> titles;
};

/// Authored in the same form as the title text.
void ReadValue(const Source& source, TitleListMetaData& value);

/// The layout by which ordered levels are dealt into titles and rooms.
class TitleSetup : public DataAsset {
public:
    static void Describe(Fields<TitleSetup>& f);

    void SetTitleSetupJson(std::string json, std::size_t levelCount = 1);
    /// A text that is no layout, or whose layout deals none of `levelCount` levels, is reported and changes nothing.
    void DeserializeTitleSetup(std::size_t levelCount = 1);
    void SerializeTitleSetup();
    const std::string& GetJson(bool serializeIfEmpty);

    const TitleListMetaData& MetaData() const { return titleListMetaData_; }
    std::vector<Title> GetGeneratedData(const std::vector<MiniGameData*>& miniGames) const;
    /// Logs and returns how many levels the layout has room for.
    std::int64_t CalculateMiniGameCount() const;

private:
    std::string titleSetJson_;
    TitleListMetaData titleListMetaData_;
};

}  // namespace Sanavel
