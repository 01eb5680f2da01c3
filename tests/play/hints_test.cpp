#include "engine/ui/canvas.h"
#include "game/content/tools/inner_ear/ear_tools.h"
#include "game/content/tools/mouth/clean_the_tooth_tool_handler.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/hints/tutorial_service.h"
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

// Inside the canal, a player who has let go and waits is shown again where to take the tool's end.
TEST_F(Hints, ACanalToolShowsTheWayToTheNearestAilmentAgainWhileThePlayerIdles) {
    DefineLevel(R"([{"disease": "data/inner_ear/wax", "spawnIndices": [1, 5]}])", "data/inner_ear/canal");
    EnterLevel();
    GetHand().Wait(2.5s);
    const auto* way = SlideAfterAnIdle(GetHand().GripPoint(), 2.5s);
    ASSERT_TRUE(way);
    const auto* spoon = Scenes::FindFirst<EarWaxTool>();
    const DiseaseHandler* wax = spoon->NearestUntreated();
    ASSERT_TRUE(wax);
    const Vec2 ailment = Canvas::FromScreen(Treatment::ScreenPoint(wax->GetNode().Position()));
    EXPECT_LT(glm::distance(way->To(), ailment), 5);

    GetHand().Press();
    GetHand().Wait(0.5s);
    EXPECT_FALSE(Scenes::FindFirst<SlideHandTutorial>()) << "gone under the finger";
    GetHand().Lift();
    GetHand().Wait(3s);
    EXPECT_TRUE(Scenes::FindFirst<SlideHandTutorial>()) << "and back with the next pause";
}

TEST_F(Hints, AToolsFigureEightStaysForAFingerThatWasDownBeforeTheToolCame) {
    DefineLevel(R"([{"disease": "data/inner_ear/hair", "spawnIndices": [0, 2]},
                    {"disease": "data/inner_ear/wax", "spawnIndices": [1, 5]}])",
                "data/inner_ear/canal");
    EnterLevel();
    GetHand().Wait(1s);
    // The first step ends under a finger that goes on rubbing while the next tool comes.
    CureUnderAHeldFinger("data/inner_ear/hair");
    GetHand().Wait(4s);
    ExpectTheEightToGoOnlyWithANewPress();
    GetHand().Lift();
}

TEST_F(Hints, TheWayToTheToolsFirstHoldHidesUnderTheFingerAndComesBackWhenItLifts) {
    DefineLevel(R"([{"disease": "data/inner_ear/lump", "spawnIndices": [13, 14]}])", "data/inner_ear/canal");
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

// A hint near a side of the screen, or whose hand slides toward it, keeps the whole of its words on the screen, and so
// does one whose words are long.
TEST_F(Hints, AHintsWordsStayWhollyOnTheScreen) {
    const auto isOnScreen = [](const BaseHandTutorial& hint) {
        const auto words = hint.WordsArea();
        const Rect screen = Canvas::ScreenArea();
        return words && words->min.x >= screen.min.x && words->max.x <= screen.max.x;
    };
    DefineLevel(R"([{"disease": "data/mouth/tartar", "spawnIndices": [9, 10, 12, 17]}])", "data/mouth/mouth");
    EnterLevel();
    GetHand().Wait(2.5s);
    const auto hints = Scenes::FindAll<BaseHandTutorial>();
    const auto long_ = std::ranges::find_if(hints, [](const auto* hint) { return hint->GetText().size() > 20; });
    ASSERT_NE(long_, hints.end());
    EXPECT_TRUE(isOnScreen(**long_)) << (*long_)->GetText();

    HandHint hint;
    for (const float side : {-1.f, 1.f}) {
        const Vec2 from{side * 0.4f * Canvas::ScreenArea().Size().x, -300};
        auto* slide = hint.ShowSlide(Service<TutorialService>(), from, from + Vec2(side * 200, 100));
        ASSERT_TRUE(slide);
        slide->SetText("Drag up");
        GetHand().Wait(0.6s);
        EXPECT_TRUE(isOnScreen(*slide)) << side;
    }
    hint.Dismiss();
}

// Where the hand alone reads as a tap or a drop, or the tool looks stuck once it holds, the hint says in words the
// gesture that works: as the tool comes, and again once it holds.
TEST_F(Hints, ToolsWhoseGestureTheHandCannotTellSayItInWords) {
    struct Case {
        std::string_view organ;
        std::string_view step;
        std::string_view atStart;
        std::string_view onHold;  ///< Empty for a tool whose hint says nothing new once it holds.
    };
    const Case cases[] = {
        {"data/mouth/mouth", R"([{"disease": "data/mouth/bad_tooth", "spawnIndices": [2, 5]}])", "brush", "Drag up"},
        {"data/mouth/mouth", R"([{"disease": "data/mouth/cavity", "spawnIndices": [6]}])", "Rub", ""},
        {"data/mouth/mouth", R"([{"disease": "data/mouth/curing", "spawnIndices": [6]}])", "Hold the light", ""},
        {"data/nails/fingers", R"([{"disease": "data/nails/long", "spawnIndices": [0, 1, 2]}])", "Sweep through", ""},
        {"data/nails/toes", R"([{"disease": "data/nails/ingrown", "spawnIndices": [7, 6]}])", "Grab", "Pull up"},
    };
    const auto words = [] {
        std::string shown;
        for (const auto* hint : Scenes::FindAll<BaseHandTutorial>()) shown += hint->GetText() + "|";
        return shown;
    };
    for (const auto& [organ, step, atStart, onHold] : cases) {
        SCOPED_TRACE(step);
        Launch();
        DefineLevel(step, organ);
        EnterLevel();
        GetHand().Wait(2.5s);
        EXPECT_THAT(words(), ::testing::HasSubstr(atStart));
        if (onHold.empty()) continue;
        const auto& tool = *Scenes::FindFirst<ToolHandler>();
        const auto isHeld = [&tool] {
            if (const auto* brush = dynamic_cast<const CleanTheToothToolHandler*>(&tool)) return brush->Targeting();
            const auto* base = dynamic_cast<const ToolHandlerBase*>(&tool);
            return base && base->LockedDisease();
        };
        Treatment treatment(GetHand(), tool);
        for (int frame = 0; frame < 600 && !isHeld(); ++frame) {
            treatment.SteerToward(treatment.NearestAilment()->GetNode().Position());
        }
        ASSERT_TRUE(isHeld());
        GetHand().Wait(0.5s);
        EXPECT_THAT(words(), ::testing::HasSubstr(onHold));
        for (const auto* slide : Scenes::FindAll<SlideHandTutorial>()) {
            if (slide->GetText().find(onHold) == std::string::npos) continue;
            EXPECT_GT(slide->To().y, slide->AppearPositions().front().y + 50) << "the hand that says up goes up";
        }
        GetHand().Lift();
    }
}

}  // namespace
}  // namespace App
