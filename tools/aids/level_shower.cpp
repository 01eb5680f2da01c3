/*
 * Deals the levels of a set out to patients in order, title by title and room by room, and logs
 * whatever does not match up.
 */
#include "tools/aids/level_shower.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/levels/data/mini_game_data.h"

namespace Studio {

REGISTER_TYPE(LevelShower);

void LevelShower::Describe(Fields<LevelShower>& f) {
    f.Required("targetSet", &LevelShower::targetSet_);
    f.Required("targetSetup", &LevelShower::targetSetup_);
}

void LevelShower::GenerateData() {
    const auto& levels = targetSet_->MiniGames();
    auto next = levels.begin();
    data_.clear();
    for (const auto& title : targetSetup_->MetaData().titles) {
        for (const auto& room : title.rooms) {
            auto& slots = data_.emplace_back(LevelShowerData{title.name, room.name}).miniGames;
            // `next` carries on from room to room. With four levels and rooms of two and three
            // patients, the first room gets levels 0 and 1, the second gets 2, 3 and null.
            for (int i = 0; i < room.patientCount; ++i) slots.push_back(next == levels.end() ? nullptr : *next++);
        }
    }

    for (; next != levels.end(); ++next) Log::Error("No room for {}", *next ? (*next)->Name() : "Null");
    for (const LevelShowerData& row : data_) {
        for (std::size_t i = 0; i < row.miniGames.size(); ++i) {
            if (row.miniGames[i]) continue;
            Log::Error("No Mini Game for {} || {} || Mini Game {}", row.titleName, row.roomName, i);
        }
    }
}

}  // namespace Studio
