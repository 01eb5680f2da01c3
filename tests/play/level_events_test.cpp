/*
 * Plays levels and compares what reached the local analytics sinks with the events expected.
 * Lines() turns the records of one sink into plain text lines, so that whole sequences can be
 * compared at once, order included. The other two tests look at single custom_level_start events
 * through SentEvents() and drive the game by its own calls, WinGame(), FailGame() and SkipGame().
 * Events can arrive a little after the action that causes them, so each test waits briefly before
 * it reads them.
 */
#include <regex>

#include "engine/base/strings.h"
#include "game/levels/order/level_service.h"
#include "standins/analytics/local_analytics.h"
#include "tests/play/interface_fixture.h"
#include "tests/play/sent_events.h"

namespace App {
namespace {

using testing::ElementsAre;

class LevelEvents : public InterfaceTest {
protected:
    /// One line for each record of this kind, but for the start-up's and the banner's: the values of `members`.
    template <class Sink>
    std::vector<std::string> Lines(std::string_view kind, std::initializer_list<const char*> members) {
        std::vector<std::string> lines;
        for (const Json& record : application->GetRuntime().RootContainer().Resolve<Sink>().Records()) {
            if (record["kind"] != kind) continue;
            std::string line;
            for (const char* member : members) line += (line.empty() ? "" : " ") + Flatten(record[member]);
            // The filter looks at the finished line, so a record is dropped when one of these
            // words stands anywhere in the chosen members, not just in its name.
            if (!std::regex_search(line, std::regex("log_progress|screen_view|banner"))) lines.push_back(line);
        }
        return lines;
    }

private:
    // Strings come out bare and objects as name=value pairs in the order in which they are held.
    // Quotation marks in an expected line are therefore part of the recorded text:
    // ad_type="REWARDED" was sent with its quotes, ad_platform=LocalMediation without. A measured
    // duration such as 3.2 becomes T, so that lines compare equal from run to run.
    static std::string Flatten(const Json& value) {
        if (value.is_string()) {
            // How long the step took depends on the player.
            return std::regex_replace(value.get<std::string>(), std::regex(R"((duration\W+value\W+)[\d.]+)"), "$1T");
        }
        if (!value.is_object()) return DumpJson(value);
        std::string text;
        for (const auto& [name, member] : value.items())
            text += (text.empty() ? "" : " ") + name + "=" + Flatten(member);
        return text;
    }
};

TEST_F(LevelEvents, ALevelAndItsVideoReachTheSinksInOrder) {
    // With the multiplier off, the won menu offers the plain "Claim" button that is pressed below.
    Redefine("YelnFrameworkSettings", {{"rewardMultiplier", false}});
    PrepareLevelSet("data/levels/face_first_spots");
    EnterLevel();
    ASSERT_TRUE(player->PlayLevel()) << Report();
    Press("Claim");
    Press("Close");
    GetHand().Wait(0.2s);

    // Builds the line of one step. The values are written with single quotes for legibility and
    // get the backslash and double quote here that they carry as JSON inside a string.
    const auto step = [](const char* event, const char* tool, const char* values) {
        return fmt::format(R"({} progression01="levelprogress" progression02="000|0101_room|1_patient|{}" )"
                           R"(progression_value="[{}]")",
                           event, tool, ReplaceAll(values, "'", R"(\")"));
    };
    const char* started = "{'key':'first_attempt','value':1.0}";
    const char* ended = "{'key':'success_duration','value':T},{'key':'success_attempt','value':1.0}";
    auto events = Lines<StandIns::LocalAppEvents>("event", {"name", "parameters"});
    // ElementsAre also fixes the order: each tool ends before the next one starts, and the gems
    // are booked after the video's events.
    EXPECT_THAT(
        events,
        ElementsAre(
            step("custom_level_start", "01_squeezer", started), step("custom_level_end", "01_squeezer", ended),
            step("custom_level_start", "02_extractor", started), step("custom_level_end", "02_extractor", ended),
            R"(rewarded_trigger placement="claim_rewarded")",
            R"(custom_ad_impression ad_type="REWARDED" revenue=0.015 networkName="LocalNetwork" )"
            R"(placement="claim_rewarded")",
            "ad_impression ad_platform=LocalMediation ad_source=localnetwork ad_unit_name=local-rewarded-android "
            "ad_format=rewarded value=0.015 currency=USD",
            R"(game_economy amount=300 balance=300 item_id="GoldID" placement="null")"));

    // The product sink hears the same, except for the revenue event that is meant for the other alone.
    std::erase_if(events, [](const std::string& line) { return line.starts_with("ad_impression"); });
    // The erase goes by the start of the line, so the custom_ad_impression line stays and has to
    // be in this sink too.
    EXPECT_EQ(Lines<StandIns::LocalProductAnalytics>("design", {"name", "fields"}), events);
    EXPECT_THAT(Lines<StandIns::LocalProductAnalytics>("ad", {"action", "type", "sdk", "placement"}),
                ElementsAre("Show RewardedVideo LocalMediation claim_rewarded"));
    EXPECT_THAT(Lines<StandIns::LocalCrashReporter>("exception", {"message"}), testing::IsEmpty());
}

TEST_F(LevelEvents, APatientIsNamedByWhereItsLevelFirstStandsInTheRoom) {
    // The first room lists one level twice; the second time, it is still the room's first patient.
    const char* level = "data/levels/face_first_spots";
    // Both places of the first room hold the same level, so a search for it by identity finds the
    // first place even while the second is played.
    Redefine("data/levels/pool", {{"miniGames", {level, level}}});
    Redefine("YelnFrameworkSettings", {{"activeGameSetup", ""}, {"rewardMultiplier", false}});
    EnterLevel();
    Game().WinGame();
    // Counted after the first level is won, so that its own start events are not taken for those
    // of the second.
    const std::size_t before = SentEvents("custom_level_start").size();
    ASSERT_TRUE(player->Advance()) << Report();
    GetHand().Wait(1.5s);

    // The index counts from 0, so 1 is the second place. Without this check the test would also
    // pass while the first place is still being played.
    ASSERT_EQ(Service<LevelService>().CurrentProgress().roomProgress.first, 1);
    const auto started = SentEvents("custom_level_start");
    // Makes sure that the last event is a new one from the second level before its path is read.
    ASSERT_GT(started.size(), before);
    const auto path = started.back()["progression02"].get<std::string>();
    // The path has the form "000|0101_room|1_patient|tool", so part 2 names the patient.
    EXPECT_EQ(Split(path, '|').at(2), "1_patient") << path;
}

TEST_F(LevelEvents, OnlySkippingRaisesTheNumberAndOutsideALevelItReportsAStartToo) {
    EnterLevel();
    const auto reported = [] { return SentEvents("custom_level_start").size(); };
    // Entering the level has sent starts of its own; only what comes on top of them counts below.
    const std::size_t before = reported();
    Game().FailGame();
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 0);
    Game().SkipGame();
    Game().ResumeGame();
    Game().SkipGame();
    GetHand().Wait(0.2s);
    EXPECT_TRUE(Game().IsGameSkipped());
    // Failing left the number at 0 and each of the two skips raised it by one, yet together they
    // add a single start event.
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 2);
    EXPECT_EQ(reported(), before + 1);
}

}  // namespace
}  // namespace App
