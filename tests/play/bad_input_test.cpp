/*
 * Feeds the game damaged configuration, server answers, stored values and links, and checks that a
 * level can still be won. One generator per test, seeded by the parameter, makes all the random
 * choices, so a seed repeats its damage only while the order of the draws stays the same. OddValue
 * replaces whole values, Garbled spoils text and Mutate walks through a JSON tree.
 */
#include "engine/base/random.h"
#include "engine/host/device.h"
#include "engine/storage/preferences.h"
#include "framework/core/settings/remote_config.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

/// The parameter seeds the damage. Errors may be logged; the game must play on.
class BadInput : public GameTest, public testing::WithParamInterface<int> {
protected:
    void ExpectItPlays() {
        player->Tolerate("");
        EnterLevel();
        EXPECT_TRUE(player->PlayLevel() && player->Advance()) << Report();
    }

    // The upper end of Range is exclusive, so OneIn(6) is true for one of the six values 0 to 5.
    bool OneIn(int count) { return random_.Range(0, count) == 0; }

    // Mixes wrong types, the two ends of a 32-bit integer, a number too large for 64 bits, text
    // that looks like a format or a path, and nested objects that go wrong only deeper down.
    Json OddValue() {
        static const Json values = *ParseJson(R"([null, true, 0, -1, 3, 2147483647, -2147483648, 99999999999999999999,
            0.5, 1e308, "", "NaN", "-Infinity", "%s%n{0}{", "../../x", "<color=#f00>\u0000\r\n", [], [[], null, 7], {},
            {"miniGames": [null, {"id": 5}]}, {"titles": [{"rooms": [{"patientCount": -4}]}]}])");
        return values[random_.Range(0, static_cast<int>(values.size()))];
    }
    // The check for empty text comes first because there would be no position to pick. Otherwise
    // half the results are an odd value, and the rest have one byte changed to 1 to 255, which may
    // break the UTF-8. Half of those are also cut after that byte: "abcdef" changed at 2 keeps
    // three bytes.
    std::string Garbled(std::string text) {
        if (text.empty() || OneIn(2)) return DumpJson(OddValue());
        const int at = random_.Range(0, static_cast<int>(text.size()));
        text[at] = static_cast<char>(random_.Range(1, 256));
        return OneIn(2) ? text.substr(0, at + 1) : text;
    }
    // A replaced member is not entered again, and the outermost value keeps its type, since only
    // members are replaced.
    void Mutate(Json& json) {
        for (Json& member : json) {
            if (OneIn(6)) {
                member = OddValue();
            } else if (member.is_structured()) {
                Mutate(member);
            }
        }
    }

private:
    RandomGenerator random_{static_cast<std::uint64_t>(GetParam())};
};

TEST_P(BadInput, InTheRemoteConfiguration) {
    Json configuration = Json::object();
    for (const auto& [key, fields] : YelnFrameworkSettingsRemoteConfigExtension::GetConfigDictionary()) {
        // A newer version stops the game on purpose.
        if (key != "latestAppVersion" && OneIn(2)) configuration[std::string(key)] = OddValue();
    }
    ASSERT_TRUE(WriteFile(DataDir() / "backend/config.json", DumpJson(configuration)));
    SCOPED_TRACE(DumpJson(configuration));
    ExpectItPlays();
}

TEST_P(BadInput, InTheServersAnswers) {
    for (const char* name : {"consents.json", "messages.json", "calendars.json"}) {
        const auto file = DataDir() / "backend" / name;
        Json json = ReadJsonFile(file);
        Mutate(json);
        ASSERT_TRUE(WriteFile(file, DumpJson(json)));
    }
    Redefine("YelnFrameworkSettings", {{"hasHarbexLiveOpsCalendar", true}, {"TcfConsentDialogEnabled", true}});
    ExpectItPlays();
}

TEST_P(BadInput, InTheStoredValues) {
    // A sound run comes first to fill the preferences; without it there would be few or no keys to
    // damage.
    ExpectItPlays();
    Launch();
    std::string damage;
    for (const std::string& key : Preferences::Keys()) {
        // About a third of the keys stay intact. Of the others, text is garbled seven times in
        // eight, and whatever remains, including keys without text, becomes the largest int or -1.
        if (OneIn(3)) continue;
        if (const auto text = Preferences::FindString(key); text && !OneIn(8)) {
            Preferences::SetString(key, Garbled(*text));
        } else {
            Preferences::SetInt(key, OneIn(2) ? std::numeric_limits<int>::max() : -1);
        }
        damage += key + " = " + Preferences::FindString(key).value_or(std::to_string(Preferences::GetInt(key))) + "\n";
    }
    SCOPED_TRACE(damage);
    ExpectItPlays();
}

TEST_P(BadInput, InLinks) {
    const std::string link = "sanavel://user@open:80/level/%41?a=1&a=%zz&=&b#top";
    Launch([&](Options& options) { options.link = Garbled(link); });
    ExpectItPlays();
    // These links reach a game that is already running, whereas the one in the options is there
    // from the start.
    for (int i = 0; i < 200; ++i) Device::LinkActivated().Fire(Garbled(link));
    EXPECT_TRUE(player->PlayLevel()) << Report();
}

// The end is exclusive, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(, BadInput, testing::Range(1, 7));

}  // namespace
}  // namespace App
