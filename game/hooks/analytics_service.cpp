/*
 * Turns a treatment step into a progression event and sends it to the framework as a game start or
 * a successful game end. The path in the event is built from the level number and the room, then
 * the patient and the tool where given.
 */
#include "game/hooks/analytics_service.h"

#include "engine/base/enums.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "framework/core/yeln_framework.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_service.h"

namespace Sanavel {
namespace {

/// "Room 3" gives "0003_room".
std::optional<std::string> RoomPart(const std::string& room) {
    const std::string lowerCase = ToLower(room);
    // For "Room 3" the words are "room" and "3", the number is 3, and padding to four digits gives
    // "0003_room". Words after the second are ignored.
    const std::vector<std::string_view> words = Split(lowerCase, ' ');
    const std::optional<int> number = words.size() > 1 ? ParseNumber<int>(words[1]) : std::nullopt;
    if (!number) return std::nullopt;
    return fmt::format("{:04}_{}", *number, words[0]);
}

}  // namespace

void AnalyticsService::Track(LevelType type, const std::string& room, const std::optional<std::string>& patient,
                             const std::optional<InfoTool>& infoTool, std::optional<int> seconds) const {
    const std::optional<std::string> roomPart = RoomPart(room);
    if (!roomPart) {
        Log::Error("The room name \"{}\" is not a word and a number, so its step is not reported.", room);
        return;
    }

    // There may be no current level, in which case the event carries an empty name.
    const MiniGameData* level = levelService_.CurrentLevel();
    GameEvent event(levelService_.CurrentLevelNumber(), level ? level->Name() : "");
    event.Progression01 = "levelprogress";
    event.Progression02 = fmt::format("{:03}|{}", event.LevelIndex, *roomPart);
    if (patient) event.Progression02 += "|" + *patient;
    // The index counts from 0 but is reported from 1, so index 0 with "Brush" adds "|01_brush".
    if (infoTool) event.Progression02 += fmt::format("|{:02}_{}", infoTool->Index + 1, ToLower(infoTool->ToolName));

    if (type == LevelType::Start) {
        event.ProgressionType = EnumName(StartType::First);
        YelnFramework::OnGameStarted(event);
    } else {
        event.ProgressionType = EnumName(EndType::Success);
        // A missing duration is sent as 0; a start event ignores the seconds.
        event.duration = static_cast<float>(seconds.value_or(0));
        YelnFramework::OnGamePlayed(event, true);
    }
}

}  // namespace Sanavel
