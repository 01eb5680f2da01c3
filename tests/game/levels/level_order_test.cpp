/*
 * Checks that LevelOrder derives a repeatable order from the account id and leaves the shared
 * random generator untouched.
 */
#include "game/levels/order/level_order.h"

#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "game/levels/data/mini_game_data.h"

namespace Sanavel {
namespace {

TEST(LevelOrder, HashesTheAccountIdByItsCodeUnits) {
    EXPECT_EQ(LevelOrder::SeedFor(""), 371857150);
    EXPECT_EQ(LevelOrder::SeedFor("account-7"), -1490800765);
    EXPECT_EQ(LevelOrder::SeedFor("é\U0001F600"), 923813316);
}

TEST(LevelOrder, ReshufflesAlikeForOneAccountAndLeavesTheSharedGeneratorAlone) {
    std::vector<MiniGameData> levels(20);
    Room room;
    for (MiniGameData& level : levels) room.miniGames.push_back(&level);
    const auto secondRound = [&](std::string_view account) {
        const LevelOrder order({{"Title", {room}}}, account);
        std::vector<MiniGameData*> round;
        // With 20 levels, numbers 20 to 39 form the second round, which is shuffled per account.
        for (int number = 20; number < 40; ++number) round.push_back(order.At(number));
        return round;
    };

    // A copy of the generator's state. Its next draw must equal the shared generator's, which
    // shows that building an order drew nothing from it.
    RandomGenerator undisturbed = Random::Save();
    const auto first = secondRound("one");
    EXPECT_EQ(Random::Range(0, 1 << 30), undisturbed.Range(0, 1 << 30));
    EXPECT_EQ(secondRound("one"), first);
    EXPECT_NE(secondRound("two"), first);
}

}  // namespace
}  // namespace Sanavel
