/*
 * Turns a layout of titles and rooms into actual titles by dealing an ordered level list through
 * it. JSON is read into metadata first, whether it comes from an asset or from a text set at run
 * time, and Deal then applies the patient counts. A run-time text replaces the current layout only
 * after a trial deal has shown that it places at least one level. Dealing leaves the metadata
 * unchanged, so one layout can serve several level lists.
 */
#include "game/levels/order/title_setup.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "framework/core/yeln_framework.h"
#include "game/levels/order/remote_text.h"

namespace Sanavel {
namespace {

// The first title's rooms start at 101 and the second's at 201. Numbers stay unique while a title
// has at most 100 rooms.
constexpr std::size_t kFirstRoomNumber = 101;
constexpr std::size_t kRoomNumbersPerTitle = 100;

TitleListMetaData ReadLayout(const Json& json) {
    using namespace RemoteText;
    const auto readRoom = [](const Json& room) {
        return RoomMetaData{Text(room, "name"), Integer(room, "patientCount")};
    };
    const auto readTitle = [&](const Json& title) {
        return TitleMetaData{Text(title, "name"), List(title, "rooms", readRoom)};
    };
    return {Text(json, "id"), List(json, "titles", readTitle)};
}

// With five levels and patient counts 2, -1, 3, 4, the rooms get levels 0-1, none, 1-3 and 4.
// Rooms past the last level are still made, but empty, and levels beyond the layout's total appear
// in no title.
std::vector<Title> Deal(const TitleListMetaData& layout, const std::vector<MiniGameData*>& miniGames) {
    std::vector<Title> titles;
    std::int64_t dealt = 0;  // Negative counts move it back, even to before the first level.
    const auto position = [&] { return miniGames.begin() + std::clamp<std::int64_t>(dealt, 0, miniGames.size()); };

    for (const TitleMetaData& entry : layout.titles) {
        // Read before emplace_back, while the size is still this title's index.
        std::size_t number = titles.size() * kRoomNumbersPerTitle + kFirstRoomNumber;
        Title& title = titles.emplace_back(Title{entry.name, {}});
        for (const RoomMetaData& room : entry.rooms) {
            const auto first = position();
            dealt += room.patientCount;
            // After a negative count the new position may lie before first; max then makes the
            // range empty instead of reversed.
            title.rooms.push_back({fmt::format("Room {}", number++), {first, std::max(first, position())}});
        }
    }
    return titles;
}

// Deals null placeholders, which works because Deal only copies the pointers. With a level count
// of 0 no layout passes.
bool DealsAnyLevel(const TitleListMetaData& layout, std::size_t levelCount) {
    return std::ranges::any_of(Deal(layout, std::vector<MiniGameData*>(levelCount)), [](const Title& title) {
        return std::ranges::any_of(title.rooms, [](const Room& room) { return !room.miniGames.empty(); });
    });
}

}  // namespace

REGISTER_TYPE(TitleSetup);

void ReadValue(const Source& source, TitleListMetaData& value) {
    try {
        // ReadLayout throws before the assignment, so a failed read leaves value as it was.
        value = ReadLayout(source.Raw());
    } catch (const std::exception& error) {
        source.Fail(error.what());
    }
}

void TitleSetup::Describe(Fields<TitleSetup>& f) {
    f.Optional("titleSetJson", &TitleSetup::titleSetJson_);
    f.Optional("titleListMetaData", &TitleSetup::titleListMetaData_);
}

void TitleSetup::SetTitleSetupJson(std::string json, std::size_t levelCount) {
    // Stored before it is checked: GetJson returns the last text given, while MetaData returns the
    // last layout accepted.
    titleSetJson_ = std::move(json);
    DeserializeTitleSetup(levelCount);
}

void TitleSetup::DeserializeTitleSetup(std::size_t levelCount) {
    try {
        const Json json = RemoteText::Parse(titleSetJson_);
        // A JSON null keeps the current layout and is not reported as an error.
        if (json.is_null()) return;
        TitleListMetaData layout = ReadLayout(json);
        if (!DealsAnyLevel(layout, levelCount)) throw std::invalid_argument("The title layout deals no level.");
        // Moved in last, so an exception from parsing or from the trial deal leaves the old layout
        // whole.
        titleListMetaData_ = std::move(layout);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        YelnFramework::TrackCrash(error);
    }
}

// Writes the member names that ReadLayout reads, so the two must change together.
void TitleSetup::SerializeTitleSetup() {
    Json titles = Json::array();
    for (const TitleMetaData& title : titleListMetaData_.titles) {
        Json rooms = Json::array();
        for (const RoomMetaData& room : title.rooms) {
            rooms.push_back({{"name", room.name}, {"patientCount", room.patientCount}});
        }
        titles.push_back({{"name", title.name}, {"rooms", rooms}});
    }
    titleSetJson_ = DumpJson({{"id", titleListMetaData_.id}, {"titles", titles}});
}

const std::string& TitleSetup::GetJson(bool serializeIfEmpty) {
    if (titleSetJson_.empty() && serializeIfEmpty) SerializeTitleSetup();
    return titleSetJson_;
}

std::vector<Title> TitleSetup::GetGeneratedData(const std::vector<MiniGameData*>& miniGames) const {
    return Deal(titleListMetaData_, miniGames);
}

std::int64_t TitleSetup::CalculateMiniGameCount() const {
    // Counts are summed with their sign, so 2, -1, 3, 4 gives 8; 64 bits leave room for several
    // counts near the int limit.
    std::int64_t count = 0;
    for (const TitleMetaData& title : titleListMetaData_.titles) {
        for (const RoomMetaData& room : title.rooms) count += room.patientCount;
    }
    Log::Info("Title setup can contain {} level.", count);
    return count;
}

}  // namespace Sanavel
