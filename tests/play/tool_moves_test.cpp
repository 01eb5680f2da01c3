#include "game/levels/tools/tool_handler.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

/// A step, and a drag in the hand's pixels that takes its tool from where it starts to one of its limits.
struct ToLimit {
    const char* name;
    const char* steps;
    const char* organ;
    Vec2 drag;

    friend void PrintTo(const ToLimit& limit, std::ostream* out) { *out << limit.name; }
};

class ATool : public GameTest, public testing::WithParamInterface<ToLimit> {
protected:
    void Enter(glm::ivec2 size) {
        Launch([size](Options& options) { options.size = size; });
        DefineLevel(GetParam().steps, GetParam().organ);
        EnterLevel();
        GetHand().Wait(1.5s);  // For the camera.
        const auto tools = Scenes::FindAll<ToolHandler>();
        ASSERT_EQ(tools.size(), 1u);
        tool_ = tools[0];
    }
    Vec2 Seen() const { return Treatment::ScreenPoint(tool_->WorkingPoint().Position()); }

private:
    Handle<ToolHandler> tool_;
};

// A player rubs where the work is, and that is often at the edge of where the tool may go. The finger's moves that a
// limit held back must not be lost: the tool must stay where the finger put it, whatever the finger did beyond it.
TEST_P(ATool, IsLeftByARubAgainstALimitWhereARubInTheOpenLeavesIt) {
    ASSERT_NO_FATAL_FAILURE(Enter({540, 960}));
    Hand& hand = GetHand();
    const Vec2 drag = GetParam().drag;
    const Vec2 out = 40.f * Normalized(drag);
    const Vec2 start = Seen();
    hand.Press(start);
    const Vec2 pointer = hand.Position();
    hand.Drag(drag);
    const Vec2 atLimit = Seen();
    hand.Drag(out);
    ASSERT_LT(glm::distance(Seen(), atLimit), 2) << "the drag does not take the tool to its limit";
    hand.Drag(-out);
    for (int stroke = 0; stroke < 4; ++stroke) {
        hand.Rub(out, 400);
        hand.Rub({-out.y, out.x}, 400);
    }
    hand.Drag(-drag);
    ASSERT_LT(glm::distance(hand.Position(), pointer), 1) << "the pointer has met the window's edge";
    EXPECT_LT(glm::distance(Seen(), start), 6 * Hand::Scale());
}

// A drag of the same share of the screen must take the tool as far on it at every size, and about as far as the finger.
TEST_P(ATool, GoesAsFarOnTheScreenAsTheFingerAtEitherSize) {
    std::vector<float> ratios;
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        ASSERT_NO_FATAL_FAILURE(Enter(size));
        Hand& hand = GetHand();
        const Vec2 start = Seen();
        hand.Press(start);
        const Vec2 pointer = hand.Position();
        hand.Drag(0.6f * GetParam().drag);
        ratios.push_back(glm::distance(Seen(), start) / glm::distance(hand.Position(), pointer));
    }
    EXPECT_NEAR(ratios[1], ratios[0], 0.05f * ratios[0]);
    EXPECT_GE(ratios[0], 0.8f);
    EXPECT_LE(ratios[0], 1.25f);
}

INSTANTIATE_TEST_SUITE_P(
    , ATool,
    testing::Values(
        // Clamped, in the plane of the skin.
        ToLimit{"Ointment", R"([{"disease": "data/skin/blister", "spawnIndices": [6]}])", "data/skin/arm", {0, -150}},
        ToLimit{"Tweezers", R"([{"disease": "data/skin/worm", "spawnIndices": [1]}])", "data/skin/arm", {0, -265}},
        ToLimit{"Loop", R"([{"disease": "data/skin/blackhead", "spawnIndices": [1, 5]}])", "data/skin/arm", {0, -255}},
        ToLimit{"Gloves", R"([{"disease": "data/skin/pimple", "spawnIndices": [1]}])", "data/skin/arm", {0, -120}},
        // Free, in a plane hung before the organ.
        ToLimit{"Scraper", R"([{"disease": "data/mouth/tartar", "spawnIndices": [10]}])", "data/mouth/mouth", {200, 0}},
        ToLimit{
            "Swab", R"([{"disease": "data/outer_ear/dirt", "spawnIndices": [3]}])", "data/outer_ear/ear", {-250, 0}}),
    [](const testing::TestParamInfo<ToLimit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace App
