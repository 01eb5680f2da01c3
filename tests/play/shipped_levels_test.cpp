/*
 * Plays the shipped levels through from start to end and checks the outcome together with the text
 * of the report that the run writes. The tests on the whole order go through RunPlaytest, which
 * gets its options and a stream, and a run that stops at a known failure does not fail them. The
 * fixture tests drive a player themselves, or walk the level data without playing it.
 */
#include "game/core/yeln_settings.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_service.h"
#include "game/levels/order/level_setup.h"
#include "game/levels/tools/tool_data.h"
#include "tests/play/game_fixture.h"
#include "tests/play/known_failures.h"

namespace App {
namespace {

// Takes a known failure for a pass, so it suits tests that look at nothing else in the report.
testing::AssertionResult Passes(const PlaytestOptions& options) {
    std::ostringstream report;
    const bool isWon = RunPlaytest(options, report);
    return WonOrStoppedAtAKnownFailure(isWon, report.str());
}

TEST(ShippedLevels, AreAllWonByANewPlayer) {
    std::ostringstream report;
    bool stopped = false;
    const bool isWon = RunPlaytest({}, report);
    ASSERT_TRUE(WonOrStoppedAtAKnownFailure(isWon, report.str(), &stopped));
    // The assertion above lets a known failure through, so a run cut short must leave here, before
    // the search for errands that it may not have reached.
    if (stopped) GTEST_SKIP() << "It stopped at a level that is known to fail.";
    for (const char* errand : {"rename", "look-around", "decoration-for-gems", "decoration-for-video", "achievement",
                               "golden-tool", "vip-title", "vip-offer", "title", "restart"}) {
        // The quotes are part of the text sought, so "vip-title" cannot stand in for "title".
        EXPECT_THAT(report.str(), testing::HasSubstr(fmt::format(R"("errand":"{}")", errand)));
    }
}

TEST(ShippedLevels, AreAllWonInGoldOnASlowSharpScreen) {
    PlaytestOptions options;
    options.golden = true;
    options.seed = 2;
    options.size = {1080, 1920};
    options.player.fps = 30;
    EXPECT_TRUE(Passes(options));
}

TEST(ShippedLevels, PlayOutTheSameOnTheSameSeed) {
    PlaytestOptions options;
    options.seed = 3;
    options.player.fps = 30;
    std::ostringstream first, second;
    const bool isWon = RunPlaytest(options, first);
    ASSERT_TRUE(WonOrStoppedAtAKnownFailure(isWon, first.str()));
    // The result is left unread, since equal reports are the whole demand, even where both runs
    // stop early.
    RunPlaytest(options, second);
    EXPECT_EQ(first.str(), second.str());
}

/// Eighty minutes in all, with restarts, in eight parts that can run side by side. The parameter is the level at
/// which a part begins, and its seed.
using MonkeyFromLevel = testing::TestWithParam<int>;

TEST_P(MonkeyFromLevel, BreaksNothingInTenMinutes) {
    PlaytestOptions options;
    options.level = std::to_string(GetParam());
    options.seed = GetParam();
    options.monkey = 10min;
    options.player.fps = 30;
    std::ostringstream report;
    bool stopped = false;
    const bool isWon = RunPlaytest(options, report);
    ASSERT_TRUE(WonOrStoppedAtAKnownFailure(isWon, report.str(), &stopped));
    if (stopped) GTEST_SKIP() << "It stopped at a level that is known to fail.";
    // One digit from 1 to 9 is enough: 12 restarts match by their first digit, while 0 does not.
    EXPECT_THAT(report.str(), testing::ContainsRegex(R"("restarts":[1-9])"));
}

// The end is left out, so the parts begin at 1, 4, 7 and so on up to 22.
INSTANTIATE_TEST_SUITE_P(, MonkeyFromLevel, testing::Range(1, 25, 3));

class Sitting : public GameTest {
protected:
    // Looks the service up at each call, so a balance read after a relaunch comes from the game
    // then running.
    static double Balance() { return Service<YelnSettings>().IncomeSettings().currency->Currency(); }
};

TEST_F(Sitting, EndsWithTheLevelAndTheGemsKept) {
    EnterLevel();
    ASSERT_TRUE(player->PlayLevel() && player->Advance()) << Report();
    const double gems = Balance();
    EXPECT_GE(gems, 100);

    Launch();
    EnterLevel();
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 1);
    // Compared exactly, so a gem lost or gained across the relaunch fails.
    EXPECT_EQ(Balance(), gems);
}

// A level's unlock popup offers the tool that it names. That is one of its own, and a new one when it brings any.
TEST_F(Sitting, TheOrderPlaysEveryToolAndEachLevelOffersOneThatItBrings) {
    EnterLevel();
    const LevelService& levels = Service<LevelService>();
    const auto& allTools = Assets::Load<ToolDataHolder>("data/tools/all");
    std::set<const ToolData*> played;
    // Returns the level's tools and those among them not played before, and adds them to `played`,
    // so the order of calls matters. With A already played, a level of A, B, A gives own {A, B}
    // and brought {B}, and must then offer B.
    const auto play = [&](const MiniGameData& level) {
        std::set<const ToolData*> own, brought;
        for (const MiniGameStep& step : level.MiniGameSteps()) {
            const ToolData* tool = allTools.GetToolData(step.Disease());
            own.insert(tool);
            if (played.insert(tool).second) brought.insert(tool);
        }
        return std::pair(own, brought);
    };

    int count = 0;
    for (const Title& title : levels.Titles()) {
        for (const Room& room : title.rooms) {
            for (const MiniGameData* level : room.miniGames) {
                ++count;
                const auto [own, brought] = play(*level);
                EXPECT_TRUE(own.contains(level->ToolToUnlock())) << level->Name();
                if (!brought.empty()) {
                    EXPECT_TRUE(brought.contains(level->ToolToUnlock())) << level->Name();
                }
            }
        }
    }
    EXPECT_EQ(count, 24);
    // The VIP levels come after the loop, so their tools do not count as already played there.
    // They only help to fill `played` for the last check.
    const auto& vipLevels = Service<LevelService::Settings>().levelSetup->AvailableVIPLevelSettings();
    EXPECT_EQ(vipLevels.size(), 2);
    for (const VIPSetting& vip : vipLevels) play(*vip.miniGameData);
    for (const ToolData* tool : allTools.Tools()) EXPECT_TRUE(played.contains(tool)) << tool->Name();
}

TEST_F(Sitting, FailsOnAStepThatCannotBeWonAndNamesIt) {
    // The level is entered only after the tool, its template and the level's one step are defined.
    Redefine("data/skin/blackhead_tool", {{"ToolTemplate", "short_sighted"}});
    Assets::Define("short_sighted", R"({"template": "templates/skin/blackhead_tool",
                                        "components": {"BlackheadTool": {"DistanceRange": 0.1, "m_isXClamp": false}}})");
    DefineLevel(R"([{"disease": "data/skin/blackhead", "spawnIndices": [0]}])");
    EnterLevel();
    EXPECT_FALSE(player->PlayLevel());
    // The report names the tool by its own data, not by the template put in its place.
    EXPECT_THAT(Report(), testing::HasSubstr(R"("tool":"blackhead_tool")"));
}

}  // namespace
}  // namespace App
