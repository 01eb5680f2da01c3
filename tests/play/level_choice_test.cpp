/*
 * Checks which level LevelService picks for a level number, where that number lies in the titles
 * and rooms, and what VIP levels and remote texts change about it. The fixture defines nine small
 * levels and its own titles before a test body runs, so a test first adds its settings or stored
 * values and then calls Start(), which enters a level and hands out the service. From there a
 * choice takes two calls in this order: SetCurrentLevelNumber(), then SetCurrentLevel().
 */
#include "engine/storage/preferences.h"
#include "game/core/save/save_service.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_service.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

using testing::ElementsAre;

/// Seven levels, "a" to "g", in rooms of 2 and 3 and then one of 4; "x" and "y" are VIP levels.
class LevelChoice : public GameTest {
protected:
    LevelChoice() { DefineLevels(); }
    static void DefineLevels() {
        Json pool = Json::array();
        for (const char letter : std::string_view("abcdefgxy")) {
            const std::string name(1, letter);
            Json level = *Assets::Document("data/levels/face_first_spots");
            level["guid"] = name;
            Assets::Define(name, DumpJson(level));
            // "x" and "y" are defined like the others but stay out of the pool, so they can come
            // up through the VIP settings alone.
            if (letter < 'x') pool.push_back(name);
        }
        Redefine("data/levels/pool", {{"miniGames", pool}});
        Redefine("data/levels/setup", *ParseJson(R"({"fallbackSet": null,
            "vIPLevelSettings": [{"miniGameData": "x"}, {"miniGameData": "y"}]})"));
        // The rooms have 2 + 3 + 4 = 9 places for the seven levels of the pool, so in the plain
        // order the last room gets just "f" and "g".
        Redefine("data/levels/titles", *ParseJson(R"({"titleListMetaData": {"titles": [
            {"name": "First", "rooms": [{"patientCount": 2}, {"patientCount": 3}]},
            {"name": "Second", "rooms": [{"patientCount": 4}]}]}})"));
        Set("activeGameSetup", "");
        Set("activeTitleSetup", "null");
        Set("skipMetaScene", true);
    }
    static void Set(const char* setting, const Json& value) { Redefine("YelnFrameworkSettings", {{setting, value}}); }

    LevelService& Start() {
        EnterLevel();
        return Service<LevelService>();
    }
    /// The levels that these numbers choose.
    static std::string Chosen(LevelService& levels, int first, int count) {
        std::string names;
        for (int number = first; number < first + count; ++number) {
            // The announcement has to be read before the number moves on. For the first number of
            // a run it is not compared, since the service may have stood at an unrelated number
            // before.
            const MiniGameData* announced = levels.NextLevel();
            levels.SetCurrentLevelNumber(number);
            levels.SetCurrentLevel();
            EXPECT_TRUE(number == first || levels.CurrentLevel() == announced) << number;
            names += levels.CurrentLevel()->Name();
        }
        return names;
    }
    /// The rooms with their levels.
    static std::vector<std::string> Rooms(const LevelService& levels) {
        std::vector<std::string> rooms;
        for (const Title& title : levels.Titles()) {
            for (const Room& room : title.rooms) {
                rooms.push_back(room.name + ":");
                for (const MiniGameData* level : room.miniGames) rooms.back() += level->Name();
            }
        }
        return rooms;
    }
};

TEST_F(LevelChoice, PlaysTheOrderAndThenOneReshuffleOverAndOver) {
    LevelService& levels = Start();
    const std::string played = Chosen(levels, 0, 21);
    EXPECT_EQ(played.substr(0, 7), "abcdefg");
    // The reshuffle keeps each level in its part of the order: numbers 7 to 9 draw from the first
    // three, 10 to 13 from the last four.
    EXPECT_THAT(played.substr(7, 3), testing::UnorderedElementsAre('a', 'b', 'c'));
    EXPECT_THAT(played.substr(10, 4), testing::UnorderedElementsAre('d', 'e', 'f', 'g'));
    // Numbers 14 to 20 repeat 7 to 13 exactly, so the shuffle is made once and not anew for each
    // round.
    EXPECT_EQ(played.substr(14), played.substr(7, 7));
}

TEST_F(LevelChoice, PlacesTheNumberInTitlesAndRooms) {
    LevelService& levels = Start();
    // Numbers 0 and 1 lie in Room 101 and 2 to 4 in Room 102, so 4 is its third patient. Past the
    // seven levels the rooms start over while the title stays the last: 8 - 7 = 1 is the second
    // patient of Room 101, and the largest int also leaves 1 when divided by 7. A negative number
    // counts as 0.
    const std::pair<int, std::string> cases[] = {
        {4, "First Room 102 PATIENT 3"},
        {5, "Second Room 201 PATIENT 1"},
        {8, "Second Room 101 PATIENT 2"},
        {-3, "First Room 101 PATIENT 1"},
        {std::numeric_limits<int>::max(), "Second Room 101 PATIENT 2"},
    };
    for (const auto& [number, place] : cases) {
        levels.SetCurrentLevelNumber(number);
        levels.SetCurrentLevel();
        EXPECT_EQ(levels.CurrentTitleName() + " " + levels.RoomMenuName() + " " + levels.PatientMenuName(), place);
    }
}

TEST_F(LevelChoice, TakesOverTheNumberOfAnEarlierVersion) {
    Preferences::SetInt("CurrentLevel", 5);
    EXPECT_EQ(Start().CurrentLevel()->Name(), "f");
    EXPECT_FALSE(Preferences::HasKey("CurrentLevel"));
}

TEST_F(LevelChoice, TakesBackTheNumberThatAVipLevelRaised) {
    Set("popupVIPActive", true);
    Set("popupVIPStartLevel", 2);
    // A negative interval spaces the offers like a positive one: from 2 on, every second number
    // has one, and "x" and "y" take turns.
    Set("popupVIPLevelInterval", -2);
    LevelService& levels = Start();
    std::string offers;
    for (int number = 0; number < 7; ++number) {
        levels.SetCurrentLevelNumber(number);
        offers += levels.LoadVIPLevel() ? levels.CurrentVIPSetting()->miniGameData->Name() : "-";
    }
    EXPECT_EQ(offers, "--x-y-x");

    levels.SetCurrentLevelNumber(4);
    levels.SetIsVIPLevelActivated(true);
    levels.SetCurrentLevel();
    // The VIP level slips in before the level whose turn it was: "y" is played at number 4, and
    // "e", the level of number 4, is announced as next.
    EXPECT_EQ(levels.CurrentLevel()->Name() + levels.NextLevel()->Name(), "ye");
    levels.CountPlayedLevel();
    EXPECT_EQ(levels.CurrentLevelNumber(), 5);
    // The number already reads 5, which would be Room 201, but the room is still worked out from
    // 4. The following SetCurrentLevel() then takes the number itself back to 4.
    EXPECT_EQ(levels.RoomMenuName(), "Room 102") << "the room of the level that comes next";
    levels.SetCurrentLevel();
    EXPECT_EQ(levels.CurrentLevelNumber(), 4);
    EXPECT_EQ(levels.CurrentLevel()->Name(), "e");

    // A game that ends after the VIP level's win takes the raise back in the next.
    levels.SetIsVIPLevelActivated(true);
    levels.SetCurrentLevel();
    levels.CountPlayedLevel();
    Launch();
    // The new game needs the levels and titles defined again before it starts; the stored number
    // and the pending raise have to come from what the last game saved.
    DefineLevels();
    EXPECT_EQ(Start().CurrentLevel()->Name(), "e");
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 4);
}

TEST_F(LevelChoice, TakesTheKnownLevelsOfARemoteSetOnceEach) {
    // Of the five entries, "c" and "a" remain, in the order of the remote text: the second "c",
    // the unknown id and the null are dropped. Both fit into the first room of 2, so the other
    // rooms stay empty.
    Set("activeGameSetup", R"({"id": "b", "miniGames": [{"id": "c"}, {"id": "a"}, {"id": "c"}, {"id": "?"}, null]})");
    LevelService& levels = Start();
    EXPECT_EQ(levels.CurrentLevelSet()->ID(), "b");
    EXPECT_THAT(Rooms(levels), ElementsAre("Room 101:ca", "Room 102:", "Room 201:"));
}

TEST_F(LevelChoice, SurvivesBadRemoteTexts) {
    Set("activeGameSetup", "default");
    // The text "default" is not JSON. The complaint about it is expected, so it is tolerated
    // before the game starts and reads the setting.
    player->Tolerate("JSON");
    LevelService& levels = Start();
    const auto authored = ElementsAre("Room 101:ab", "Room 102:cde", "Room 201:fg");
    EXPECT_THAT(Rooms(levels), authored);

    const auto layOut = [&](const std::string& text) {
        levels.CurrentLevelSet()->SetTitleSetupJson(text);
        return Rooms(levels);
    };
    // The last of these texts has counts that cancel out, -9 + 9 = 0, and is refused like the one
    // whose single count is 0.
    for (const char* refused :
         {"", "[1]", "{}", R"({"titles": 3})", R"({"titles": [{"rooms": [{"patientCount": 0}]}]})",
          R"({"titles": [{"rooms": [{"patientCount": -9}, {"patientCount": 9}]}]})"}) {
        EXPECT_THAT(layOut(refused), authored) << refused;
    }
    // Counts move a position through the order, also backwards: 3 takes "abc", then -2 leads from
    // 3 back to 1, so the huge count of Room 103 takes all from "b" on. Room 104 starts past the
    // end and gets nothing.
    EXPECT_THAT(layOut(R"({"titles": [{"rooms": [{"patientCount": 3}, {"patientCount": -2}, {"patientCount": 1e30},
                                                 {"patientCount": 2147483647}]}]})"),
                ElementsAre("Room 101:abc", "Room 102:", "Room 103:bcdefg", "Room 104:"));
}

}  // namespace
}  // namespace App
