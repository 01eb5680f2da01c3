#include "game/levels/diseases/disease_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/tools/tool_handler_base.h"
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

TEST_F(Hints, AToolsFigureEightStaysForAFingerThatWasDownBeforeTheToolCame) {
    DefineLevel(R"([{"disease": "data/inner_ear/hair", "spawnIndices": [0, 2]},
                    {"disease": "data/inner_ear/wax", "spawnIndices": [1, 5]}])",
                "data/inner_ear/canal");
    EnterLevel();
    GetHand().Wait(1s);
    // The first step ends under a finger that goes on rubbing while the next tool comes.
    GetHand().Press();
    const auto& hair = Assets::Load<DiseaseData>("data/inner_ear/hair");
    while (auto* ailment = Service<DiseaseService>().GetClosestDisease(&hair, {})) ailment->SetProgress(1);
    GetHand().Wait(4s);
    EXPECT_TRUE(Scenes::FindFirst<EightSlideHandTutorial>());
    GetHand().Lift();
    GetHand().Wait(0.2s);
    GetHand().Press();
    GetHand().Wait(0.5s);
    EXPECT_FALSE(Scenes::FindFirst<EightSlideHandTutorial>());
    GetHand().Lift();
}

TEST_F(Hints, TheWayToTheToolsFirstHoldHidesUnderTheFingerAndComesBackWhenItLifts) {
    DefineLevel(R"([{"disease": "data/inner_ear/lump", "spawnIndices": [14, 19]}])", "data/inner_ear/canal");
    EnterLevel();
    GetHand().Wait(2.5s);
    ASSERT_TRUE(Scenes::FindFirst<SlideHandTutorial>());
    // The finger takes the tool and moves it a little, short of any lump.
    GetHand().Press();
    GetHand().Drag({0, 10});
    GetHand().Wait(0.5s);
    ASSERT_FALSE(Scenes::FindFirst<ToolHandlerBase>()->LockedDisease());
    EXPECT_FALSE(Scenes::FindFirst<SlideHandTutorial>());
    GetHand().Lift();
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Scenes::FindFirst<SlideHandTutorial>());
}

}  // namespace
}  // namespace App
