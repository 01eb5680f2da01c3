#include "app/playtest/hand.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

// A long drag from near the top to the bottom, as the game's touches show it.
TEST(Hand, DragsNoFartherInOnePressThanAMouseCan) {
    const TemporaryFolder dataDir;
    Options start = PlaytestStart(dataDir.Path());
    start.size = {540, 960};
    Application application(start);
    float farthest = 0, travelled = 0;
    int presses = 0;
    Hand hand(
        [&] {
            application.Step();
            for (const Touch& touch : Input::Touches()) {
                farthest = std::max(farthest, glm::distance(touch.position, touch.startPosition));
                travelled += glm::length(touch.delta);
                presses += touch.phase == TouchPhase::Began;
            }
        },
        Seconds(1.f / 60));
    application.Start();
    hand.Press({270, 940});
    hand.Drag({0, -900}, 1200);
    EXPECT_LE(farthest, Hand::kLongestDrag + 1);
    EXPECT_NEAR(travelled, 900, 5);
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace App
