#include "engine/host/screen.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

constexpr int kLevelCount = 24;

std::vector<std::string> Levels() {
    std::vector<std::string> levels{"vip_princess", "vip_king"};
    for (int level = 1; level <= kLevelCount; ++level) levels.push_back(std::to_string(level));
    return levels;
}

/// A level, by number or name, at a screen size. The banner shows, as it does by default.
using EveryStep = testing::TestWithParam<std::tuple<std::string, std::string>>;

TEST_P(EveryStep, KeepsItsToolInSightAndItsHintOnTheWork) {
    PlaytestOptions options;
    options.level = std::get<0>(GetParam());
    options.size = Screen::ParseSize(std::get<1>(GetParam()));
    options.framing = true;
    std::ostringstream report;
    EXPECT_TRUE(RunPlaytest(options, report)) << report.str();
}

std::string NameOf(const testing::TestParamInfo<EveryStep::ParamType>& info) {
    const std::string& level = std::get<0>(info.param);
    return (std::isdigit(level[0]) ? "Level" + level : level) + "At" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(, EveryStep,
                         testing::Combine(testing::ValuesIn(Levels()), testing::Values("540x960", "1080x1920")),
                         NameOf);

/// A level of one blackhead, which is shown well.
class Framing : public GameTest {
protected:
    /// Plays it, and gives the faults that were found.
    int PlayFramed() {
        DefineLevel(R"([{"disease": "data/skin/blackhead", "spawnIndices": [0]}])");
        EnterLevel();
        Player::Options options;
        options.framing = true;
        Player framed(*application, options, report);
        EXPECT_TRUE(framed.PlayLevel()) << report.str();
        return framed.Faults();
    }

    std::ostringstream report;
};

TEST_F(Framing, PassesAToolInSight) {
    EXPECT_EQ(PlayFramed(), 0) << report.str();
}

TEST_F(Framing, FindsAToolThatStartsOutOfSight) {
    Assets::Define("far_tool", R"({"template": "templates/skin/blackhead_tool",
                                   "components": {"BlackheadTool": {"workingPoint": "Model"}},
                                   "overrides": {"Model": {"position": [40, 40, 0]}}})");
    Redefine("data/skin/blackhead_tool", {{"ToolTemplate", "far_tool"}});
    EXPECT_EQ(PlayFramed(), 2 * 2 + 1) << report.str();  // Two rules at each of the two glances, and one in play.
    for (const char* rule : {"start-point", "start-head", "play-head"}) {
        EXPECT_THAT(report.str(), testing::HasSubstr(fmt::format(R"("fault":"{}")", rule)));
    }
}

}  // namespace
}  // namespace App
