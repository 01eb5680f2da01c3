/*
 * Drives ClampSlack with steps and checks where the clamped position ends. What a limit cuts off a
 * step is kept and has to be used up by the way back before the position moves again, unless Reset
 * drops it.
 */
#include "game/levels/tools/clamp_slack.h"

#include <gtest/gtest.h>

namespace Sanavel {
namespace {

struct Moves {
    const char* what;
    float start;
    std::vector<float> steps;  ///< A null step stands for a new press.
    float end;
};

TEST(ClampSlack, KeepsTheToolInPlaceAgainstTheFinger) {
    constexpr Vec2 kRange{0, 10};
    // In the fifth case 9 + 5 stops at 10 and keeps 4; -3 uses up 3 of it, and the next -3 uses up
    // 1 and moves 2, to 8.
    const std::vector<Moves> cases{
        {"a rub away from the limits", 5, {2, -2, 2, -2}, 5},
        {"a rub against the highest limit", 9, {5, -5, 5, -5}, 9},
        {"a rub against the lowest limit", 1, {-5, 5, -5, 5}, 1},
        {"back less far than past the limit", 9, {5, -3}, 10},
        {"back farther than past the limit", 9, {5, -3, -3}, 8},
        {"past both limits in turn", 5, {8, -20, 12}, 5},
        {"put outside by other means, then held still", 12, {0, -1}, 9},
        {"put outside by other means, then pushed on", 12, {1, -1}, 10},
    };
    for (const Moves& moves : cases) {
        ClampSlack slack;
        float position = moves.start;
        for (const float step : moves.steps) position = slack.Move(0, position, step, kRange);
        EXPECT_FLOAT_EQ(position, moves.end) << moves.what;
    }
}

TEST(ClampSlack, ANewPressForgetsWhatTheLimitTook) {
    ClampSlack slack;
    float position = slack.Move(0, 9, 5, {0, 10});
    EXPECT_FLOAT_EQ(slack.Kept().x, 4);
    slack.Reset();
    // With the 4 still kept, this step would end at 9 instead of 5.
    position = slack.Move(0, position, -5, {0, 10});
    EXPECT_FLOAT_EQ(position, 5);
}

TEST(ClampSlack, KeepsEachAxisApart) {
    ClampSlack slack;
    Vec2 position = slack.Move({9, 1}, {5, -5}, {0, 10}, {0, 10});
    EXPECT_EQ(position, Vec2(10, 0));
    position = slack.Move(position, {-2, 6}, {0, 10}, {0, 10});
    EXPECT_EQ(position, Vec2(10, 2));
}

}  // namespace
}  // namespace Sanavel
