#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/order/title_setup.h"

namespace Sanavel {

/// The endless sequence of levels: the authored order once, then a reshuffle of it, over and over. The reshuffle is
/// fixed for a player, and keeps the easier first half ahead of the second.
class LevelOrder {
public:
    LevelOrder(const std::vector<Title>& titles, std::string_view accountId);

    /// The hash of the text's UTF-16 code units.
    static std::int32_t SeedFor(std::string_view accountId);

    /// How many levels are authored.
    int Count() const { return static_cast<int>(authored_.size()); }
    /// None when there are no levels. `number` is not negative.
    MiniGameData* At(std::int64_t number) const;

private:
    std::vector<MiniGameData*> authored_;
    std::vector<MiniGameData*> reshuffled_;
};

}  // namespace Sanavel
