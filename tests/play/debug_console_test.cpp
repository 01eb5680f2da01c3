/*
 * Tests the tester's console in the running game, which is there only after a launch with the dev
 * option. Some checks go through the screen, with a key, touches and typed text; the rest look a
 * row up by name in the console's containers and call its getter, setter or action directly. What
 * a row changes is then read where the game keeps it, such as the time scale, the clipboard or the
 * framework's settings.
 */
#include "tools/console/debug_console.h"

#include "app/playtest/way_through.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "framework/core/common/yeln_log.h"
#include "framework/core/yeln_framework.h"
#include "tests/play/game_fixture.h"
#include "tools/console/game_debug_options.h"

namespace App {
namespace {

using namespace Studio;
using ::testing::ElementsAre;
using ::testing::Pair;

class DebugConsoleTest : public GameTest {
protected:
    ~DebugConsoleTest() override {
        // These flags are static, so they outlive the application that a test sets up. They are
        // put back here rather than at the end of a test, because a failed ASSERT leaves the body
        // early.
        YelnFramework::IsRewardedSkipped = false;
        YelnFramework::IsInterstitialSkipped = false;
    }
    // The base constructor has already launched without dev, so this launches a second time before
    // the level is entered.
    void EnterAsTester() {
        Launch([](Options& options) { options.dev = true; });
        EnterLevel();
    }
    // Press and release go in together; the wait then gives the game frames in which to act on
    // them.
    void PressKey(Key key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        GetHand().Wait(50ms);
    }
    // Gathers copies from all the containers, so a name that is listed twice gives two rows
    // instead of hiding one.
    static std::vector<OptionDefinition> Named(std::string_view name) {
        std::vector<OptionDefinition> found;
        for (const auto& container : ConsoleContainers()) {
            std::ranges::copy_if(*container, std::back_inserter(found), [&](auto& row) { return row.name == name; });
        }
        return found;
    }
    // A name that no container has makes at() throw, which fails the test; of several rows the
    // first is taken.
    static OptionDefinition Option(std::string_view name) { return Named(name).at(0); }
};

TEST_F(DebugConsoleTest, APlayerHasNone) {
    EnterLevel();
    EXPECT_FALSE(Scenes::FindFirst<DebugConsole>(Inactive::Include));
}

TEST_F(DebugConsoleTest, TakesTouchesAndTypingWhileItIsOpen) {
    EnterAsTester();
    // Screen y grows upwards, so this lies 83 pixels below the top edge: y is 877 on a screen 960
    // high.
    const Vec2 timeScaleField(50, Screen::Height() - 83);
    PressKey(Key::F1);
    EXPECT_TRUE(Input::IsOverInterface(Hand::Center()));
    GetHand().Tap(timeScaleField);
    GetHand().Wait(50ms);
    Input::InjectText("0.25");
    GetHand().Wait(50ms);
    EXPECT_EQ(Time::Scale(), 1) << "it would stop the game at the 0";
    PressKey(Key::Enter);
    EXPECT_EQ(Time::Scale(), 0.25f);

    // The field is tapped again so that closing the console has a text input to end.
    GetHand().Tap(timeScaleField);
    GetHand().Wait(50ms);
    PressKey(Key::F1);
    EXPECT_FALSE(Input::IsOverInterface(Hand::Center()));
    EXPECT_FALSE(Input::IsTextInputActive());
}

TEST_F(DebugConsoleTest, EditsRemoteValuesOfEveryTypeAndListsEachOnce) {
    EnterAsTester();
    Option("AddRemoteConfigSettings").action();
    // The second call must not list the settings again; the count of one per name below checks
    // that.
    Option("AddRemoteConfigSettings").action();

    // Gives a value that differs where it can: true becomes false, an int 3 becomes 4 (4.5 cut
    // off), a float 3 becomes 4.5. A bool is arithmetic too, so its case comes first. Other types
    // come back as they are, so for them only the writing and reading back is tested.
    const auto changed = []<class T>(const T& value) -> OptionValue {
        if constexpr (std::is_same_v<T, bool>) return !value;
        if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(value + 1.5);
        return value;
    };
    // With an empty container the loop below would check nothing and pass.
    ASSERT_THAT(*ConsoleContainers().back(), ::testing::Not(::testing::IsEmpty()));
    for (const OptionDefinition& option : *ConsoleContainers().back()) {
        EXPECT_EQ(Named(option.name).size(), 1u) << option.name;
        const OptionValue value = std::visit(changed, option.getter());
        option.setter(value);
        EXPECT_TRUE(option.getter() == value) << option.name;
    }
}

TEST_F(DebugConsoleTest, ForcesEachFullScreenAdvert) {
    EnterAsTester();
    for (const char* button : {"ShowInterstitial", "ShowAppOpen", "ShowRewarded", "ShowPortfolio"}) {
        GetHand().Wait(3s);
        Option(button).action();
        // Waits for the advert to cover the game and only then for it to go; the second condition
        // alone would hold before the advert has come.
        EXPECT_TRUE(player->Attempt([&] {
            while (!IsCoveredBySystem()) GetHand().Wait();
            player->GoOnUntil(std::not_fn(IsCoveredBySystem));
        })) << button;
    }
}

TEST_F(DebugConsoleTest, TheSkipSwitchesShowTheLiveFlagsAndSkipTheRewardedAdvert) {
    EnterAsTester();
    std::vector<std::string> lines;
    const Object owner;
    // One switch is tested from flag to row, the other from row to flag.
    YelnFramework::IsInterstitialSkipped = true;
    EXPECT_EQ(Option("IsInterstitialSkipped").getter(), OptionValue(true));
    Option("IsRewardedSkipped").setter(true);
    EXPECT_TRUE(YelnFramework::IsRewardedSkipped);

    GetHand().Wait(3s);
    // Listening starts just before the button, so that the lines are those logged from the press
    // on.
    YelnLog::OnLog.Subscribe(&owner, [&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    Option("ShowRewarded").action();
    EXPECT_THAT(lines, ::testing::Contains("Tester skipped rewarded video."));
    GetHand().Wait(8s);
    EXPECT_FALSE(IsCoveredBySystem()) << "the advert would have a close button by now";
}

TEST_F(DebugConsoleTest, AnOverrideReplacesTheFirstOfItsKeyAndARemovalTakesThemAll) {
    EnterAsTester();
    auto& overrides = YelnFramework::Settings().DebugOverrideValues;
    overrides = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
    // Reads the live list anew at each call, so the same helper serves after the additions and
    // after the removal.
    const auto pairs = [&] {
        std::vector<std::pair<std::string, std::string>> all;
        for (const ConfigDetails& entry : overrides) all.emplace_back(entry.Key, entry.Value);
        return all;
    };
    auto& page = GameDebugOptions::Instance();

    page.AddOverrideToYelnFrameworkSettings("a", "4");
    page.AddOverrideToYelnFrameworkSettings("c", "5");
    EXPECT_THAT(pairs(), ElementsAre(Pair("a", "4"), Pair("b", "2"), Pair("a", "3"), Pair("c", "5")));
    page.RemoveOverrideFromYelnFrameworkSettings("a");
    EXPECT_THAT(pairs(), ElementsAre(Pair("b", "2"), Pair("c", "5")));
}

TEST_F(DebugConsoleTest, ReachesTheAccountAndTheSave) {
    EnterAsTester();
    Option("GetHarbexAccountId").action();
    EXPECT_EQ(Device::Clipboard(), YelnFramework::GetHarbexAccountId());
    Option("ClearPreferences").action();
    EXPECT_THAT(Preferences::Keys(), ::testing::IsEmpty());

    Option("IconName").setter("Winter");
    // This reading is dropped on purpose: the value must still be there at the next one.
    Option("IconName").getter();
    EXPECT_EQ(std::get<std::string>(Option("IconName").getter()), "Winter");
}

}  // namespace
}  // namespace App
