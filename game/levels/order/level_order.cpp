/*
 * Lays the levels of all titles and rooms end to end and makes a second, shuffled list from them,
 * with the account id as the seed. The same id and the same levels have to give the same order on
 * every construction, since the order itself is not stored here.
 */
#include "game/levels/order/level_order.h"

#include <span>

#include "engine/ui/text/utf8.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {
namespace {

std::u16string ToUtf16(std::string_view text) {
    constexpr char32_t kFirstPaired = 0x10000;
    std::u16string units;
    while (!text.empty()) {
        const char32_t character = Utf8::TakeFirst(text);
        if (character < kFirstPaired) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F600 becomes 0xD83D, from 0xF600 >> 10 = 0x3D, and then 0xDE00, from its low ten
            // bits 0x200.
            units += static_cast<char16_t>(0xD800 + ((character - kFirstPaired) >> 10));
            units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

}  // namespace

LevelOrder::LevelOrder(const std::vector<Title>& titles, std::string_view accountId) {
    for (const Title& title : titles) {
        for (const Room& room : title.rooms) std::ranges::copy(room.miniGames, std::back_inserter(authored_));
    }

    reshuffled_ = authored_;
    const std::span levels(reshuffled_);
    // The generator is shared, so its state is put back afterwards and other random draws are not
    // affected by the fixed seed.
    const RandomGenerator saved = Random::Save();
    Random::Seed(static_cast<std::uint32_t>(SeedFor(accountId)));
    // Five levels split into the first two and the last three.
    SequenceExtensions::Shuffle(levels.first(levels.size() / 2));
    SequenceExtensions::Shuffle(levels.subspan(levels.size() / 2));
    Random::Restore(saved);
}

std::int32_t LevelOrder::SeedFor(std::string_view accountId) {
    std::uint32_t hashes[] = {5381, 5381};  // Of the even and of the odd units.
    for (std::size_t i = 0; const char16_t unit : ToUtf16(accountId)) {
        if (unit == 0) break;
        std::uint32_t& hash = hashes[i++ % 2];
        hash = (hash * 33) ^ unit;
    }
    return static_cast<std::int32_t>(hashes[0] + hashes[1] * 1566083941u);
}

MiniGameData* LevelOrder::At(std::int64_t number) const {
    if (authored_.empty()) return nullptr;
    // With five levels, number 4 is the last authored one, 5 is `reshuffled_[0]` and 12 is
    // `reshuffled_[2]`.
    return number < Count() ? authored_[number] : reshuffled_[number % Count()];
}

}  // namespace Sanavel
