#include "game/levels/hints/hand_tutorials.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

class Hints : public GameTest {};

TEST_F(Hints, AToolsFigureEightGoesAsSoonAsTheFingerTakesTheTool) {
    const std::pair<std::string_view, std::string_view> steps[] = {
        {R"([{"disease": "data/inner_ear/hair", "spawnIndices": [0, 2]}])", "data/inner_ear/canal"},
        {R"([{"disease": "data/inner_ear/wax", "spawnIndices": [1, 5]}])", "data/inner_ear/canal"},
        {R"([{"disease": "data/inner_ear/dirt", "spawnIndices": [12, 13]}])", "data/inner_ear/canal"},
    };
    for (const auto& [step, organ] : steps) {
        Launch();
        DefineLevel(step, organ);
        EnterLevel();
        GetHand().Wait(2.5s);
        ASSERT_TRUE(Scenes::FindFirst<EightSlideHandTutorial>()) << step;
        GetHand().Press();
        GetHand().Wait(0.5s);
        EXPECT_FALSE(Scenes::FindFirst<EightSlideHandTutorial>()) << step;
        GetHand().Lift();
    }
}

}  // namespace
}  // namespace App
