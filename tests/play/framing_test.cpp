#include <set>

#include "app/playtest/framing.h"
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

/// A level, by number or name, at a screen size and a frame rate. The banner shows, as it does by default.
using EveryStep = testing::TestWithParam<std::tuple<std::string, std::string, int>>;

std::string NameOf(const testing::TestParamInfo<EveryStep::ParamType>& info) {
    const auto& [level, size, fps] = info.param;
    return fmt::format("{}At{}At{}fps", std::isdigit(level[0]) ? "Level" + level : level, size, fps);
}

/// The cases that are known to fail with a hand that plays as a mouse does, until their levels are mended. Each is
/// checked to fail still, so that a mended one is taken off the list.
// clang-format off
const std::set<std::string, std::less<>> kKnownFailures{
};
// clang-format on

TEST_P(EveryStep, KeepsItsToolInSightAndItsHintOnTheWork) {
    PlaytestOptions options;
    options.level = std::get<0>(GetParam());
    options.size = Screen::ParseSize(std::get<1>(GetParam()));
    options.player.fps = std::get<2>(GetParam());
    options.framing = true;
    std::ostringstream report;
    const bool isWon = RunPlaytest(options, report);
    if (kKnownFailures.contains(NameOf({GetParam(), 0}))) {
        EXPECT_FALSE(isWon) << "It is won now: take it off the known failures.\n" << report.str();
    } else {
        EXPECT_TRUE(isWon) << report.str();
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryStep,
                         testing::Combine(testing::ValuesIn(Levels()), testing::Values("540x960", "1080x1920"),
                                          testing::Values(30, 60)),
                         NameOf);

/// A tool drawn as a flat block of vertices 10 pixels apart, with its working point where a player aims it.
struct Shape {
    const char* name;
    Vec2 size;
    Vec2 point;
    float headShare;  ///< Of its vertices.
};

class HeadOf : public testing::TestWithParam<Shape> {};

TEST_P(HeadOf, IsWhatAPlayerMustSeeOfIt) {
    const Shape& shape = GetParam();
    std::vector<Vec2> vertices;
    for (float x = 0; x <= shape.size.x; x += 10) {
        for (float y = 0; y <= shape.size.y; y += 10) vertices.emplace_back(x, y);
    }
    Framing::Sight sight{.point = shape.point};
    Framing::SplitHead(sight, vertices, Framing::kHeadReach);
    EXPECT_EQ(sight.head.size() + sight.others.size(), vertices.size());
    EXPECT_NEAR(static_cast<float>(sight.head.size()) / static_cast<float>(vertices.size()), shape.headShare, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(, HeadOf,
                         testing::Values(
                             // All of a squat tool, as a magnet aimed by its poles: its bend is what one knows it by.
                             Shape{"Squat", {150, 200}, {75, 200}, 1},
                             // Of a long thin one, as a swab, the end within the least reach; its stick may run off.
                             Shape{"Thin", {20, 400}, {10, 400}, 0.228f},
                             // The same with a working point beyond its tip.
                             Shape{"ThinAimedAhead", {20, 400}, {10, 430}, 0.228f},
                             // Of a long wide one, lying across the screen, the end within one and a half widths.
                             Shape{"Wide", {300, 100}, {0, 50}, 0.487f}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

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
                                   "components": {"BlackheadTool": {"workingPoint": "Model", "DistanceRange": 6}},
                                   "overrides": {"Model": {"position": [40, 40, 0]}}})");
    Redefine("data/skin/blackhead_tool", {{"ToolTemplate", "far_tool"}});
    EXPECT_EQ(PlayFramed(), 2 * 2 + 2) << report.str();  // Two rules at each of the two glances, and two in play.
    for (const char* rule : {"start-point", "start-head", "play-head", "play-point"}) {
        EXPECT_THAT(report.str(), testing::HasSubstr(fmt::format(R"("fault":"{}")", rule)));
    }
}

}  // namespace
}  // namespace App
