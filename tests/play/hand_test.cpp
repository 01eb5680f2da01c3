#include "app/playtest/hand.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "game/levels/tools/tool_handler_base.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

/// What a script asks of the hand, on a screen of the default size.
struct Motion {
    const char* name;
    std::function<void(Hand&)> play;
    std::vector<Vec2> presses;  ///< Where the finger is to come down, in order.
    Vec2 end;                   ///< Where the pointer is to be at last.
};

void PrintTo(const Motion& motion, std::ostream* out) {
    *out << motion.name;
}

/// At a frame rate, as the game's touches show the hand's play.
class HandAt : public testing::TestWithParam<std::tuple<Motion, int>> {};

TEST_P(HandAt, StaysInTheWindowStepsAsAPersonDoesAndPressesOnlyWhereAsked) {
    const auto& [motion, fps] = GetParam();
    const TemporaryFolder dataDir;
    Options start = PlaytestStart(dataDir.Path());
    start.size = {540, 960};
    Application application(start);
    const Seconds frameTime(1.f / static_cast<float>(fps));
    const Rect window{{}, Vec2(540, 960)};
    float longestStep = 0;
    std::vector<Vec2> presses, outside;
    Hand hand(
        [&] {
            application.Step(frameTime);
            for (const Touch& touch : Input::Touches()) {
                longestStep = std::max(longestStep, glm::length(touch.delta));
                if (touch.phase == TouchPhase::Began) presses.push_back(touch.position);
                if (!window.Contains(touch.position)) outside.push_back(touch.position);
            }
        },
        frameTime);
    hand.SetGrip([] { return Vec2(100, 700); });
    application.Start();
    motion.play(hand);
    EXPECT_LE(longestStep, Hand::kFastest * frameTime.count() + 0.01f);
    EXPECT_THAT(outside, testing::IsEmpty());
    ASSERT_EQ(presses.size(), motion.presses.size());
    for (std::size_t press = 0; press < presses.size(); ++press) {
        EXPECT_LT(glm::distance(presses[press], motion.presses[press]), 0.01f) << press;
    }
    EXPECT_LT(glm::distance(hand.Position(), motion.end), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    , HandAt,
    testing::Combine(testing::Values(
                         // From near the top to near the bottom in one press, however fast a script asks for it.
                         Motion{"AFlingDownTheWindow",
                                [](Hand& hand) {
                                    hand.Press({270, 940});
                                    hand.Drag({0, -900}, 5000);
                                },
                                {{270, 940}},
                                {270, 40}},
                         // On past the right edge: the pointer stops a pixel within it, and the finger stays down.
                         Motion{"APushPastTheEdge",
                                [](Hand& hand) {
                                    hand.Press({500, 480});
                                    for (int frame = 0; frame < 30; ++frame) hand.Move({600, 0});
                                },
                                {{500, 480}},
                                {539, 480}},
                         // A move with the finger up comes down on the grip, not in the middle of the screen.
                         Motion{"AMoveWhileLifted", [](Hand& hand) { hand.Move({}); }, {{100, 700}}, {100, 700}},
                         // A press beyond the window comes down at its edge.
                         Motion{"APressBelowTheWindow",
                                [](Hand& hand) {
                                    hand.Tap({-20, -50});
                                },
                                {{1, 1}},
                                {1, 1}}),
                     testing::Values(30, 60)),
    [](const testing::TestParamInfo<HandAt::ParamType>& info) {
        return fmt::format("{}At{}fps", std::get<0>(info.param).name, std::get<1>(info.param));
    });

// Where a person sees the pointer stuck at the window's edge: pushing out, but not along it or back.
TEST(Hand, IsAtTheEdgeOnlyForAMoveThatWouldCrossIt) {
    const TemporaryFolder dataDir;
    Options start = PlaytestStart(dataDir.Path());
    start.size = {540, 960};
    Application application(start);
    const Seconds frameTime(1.f / 60);
    Hand hand([&] { application.Step(frameTime); }, frameTime);
    application.Start();
    EXPECT_FALSE(hand.IsAtEdge({600, 0}));  // Lifted.
    hand.Press({530, 480});
    EXPECT_FALSE(hand.IsAtEdge({300, 0}));
    hand.Drag({100, 0});
    EXPECT_TRUE(hand.IsAtEdge({300, 0}));
    EXPECT_TRUE(hand.IsAtEdge({300, 10}));
    EXPECT_FALSE(hand.IsAtEdge({150, 300}));
    EXPECT_FALSE(hand.IsAtEdge({0, -300}));
    EXPECT_FALSE(hand.IsAtEdge({-300, 0}));
    EXPECT_FALSE(hand.IsAtEdge({}));
}

class HandInPlay : public GameTest {};

// A player takes hold of the tool where they see its working end.
TEST_F(HandInPlay, ComesDownOnTheToolsWorkingEnd) {
    DefineLevel(R"([{"disease": "data/skin/pimple", "spawnIndices": [2]}])");
    EnterLevel();
    GetHand().Wait(1.5s);
    const auto& tool = *Scenes::FindFirst<ToolHandlerBase>();
    const Vec2 end = Treatment::ScreenPoint(tool.WorkingPoint().Position());
    ASSERT_GT(glm::distance(end, Hand::Center()), 20.f);
    GetHand().Lift();
    GetHand().Move({});
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_LT(glm::distance(Input::Touches()[0].startPosition, end), 1.f);
}

}  // namespace
}  // namespace App
