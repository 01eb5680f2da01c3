/*
 * Runs the studio's commands inside the test as if they had been typed, and checks their exit
 * codes, their errors and the settings file they leave. Words are parsed by CLI11 into the
 * registered commands, and the chosen one is then run. The tests work on files in a temporary
 * folder, and one command's output is the next one's input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/scene/runtime.h"
#include "tools/studio/command.h"

namespace Studio {
namespace {

using namespace Engine;
using testing::ThrowsMessage;
namespace fs = std::filesystem;

/// What `sanavel-studio WORDS...` answers.
int RunStudio(std::vector<std::string> words) {
    // Errors in the words are not turned into an exit code: parse throws, and the test sees the
    // exception itself.
    CLI::App options;
    options.require_subcommand(1);
    for (auto& entry : Commands()) entry.command->Declare(*options.add_subcommand(entry.name, entry.summary));
    words.insert(words.begin(), "sanavel-studio");
    std::vector<char*> arguments;
    // These pointers refer into the strings of words, so the list must not change between here and
    // the parse.
    for (std::string& word : words) arguments.push_back(word.data());
    options.parse(static_cast<int>(arguments.size()), arguments.data());
    // Run has to find the values that the parse stored, so this second call must give the same
    // command objects as the one that declared the options.
    for (auto& entry : Commands()) {
        if (options.got_subcommand(entry.name)) return entry.command->Run();
    }
    // A successful parse does not get here, because require_subcommand(1) makes parse throw when
    // no command is given.
    return -1;
}

TEST(SettingsCommands, AKeysSheetIsImportedIntoTheSettingsFileThatIsThenChecked) {
    const TemporaryFolder folder;
    const fs::path settings = folder.Path() / "settings.json", sheet = folder.Path() / "keys.csv";
    {
        // The runtime is needed only to locate the shipped settings and is gone before the
        // commands run.
        const Runtime runtime;
        ASSERT_TRUE(WriteFile(settings, *ReadFile(Assets::Locate("YelnFrameworkSettings.json"))));
    }
    const Json before = ReadJsonFile(settings);
    EXPECT_EQ(RunStudio({"validate-settings", "--settings", settings}), 0);

    // The sheet does not exist yet, so the words are refused before the command runs. A sheet with
    // nothing but its heading does run, but it returns 1 and must leave the settings as they were.
    EXPECT_THROW(RunStudio({"import-keys", sheet, "--settings", settings}), CLI::ValidationError);
    ASSERT_TRUE(WriteFile(sheet, "Type,Data,Platform,Value\n"));
    EXPECT_EQ(RunStudio({"import-keys", sheet, "--settings", settings}), 1);
    EXPECT_EQ(ReadJsonFile(settings), before);

    // Windows line ends and the blanks around the value must not get into the settings.
    ASSERT_TRUE(WriteFile(sheet, "Type,Data,Platform,Value\r\nAds,SDK Key,Both, fresh \r\nAds,Banner,Android,ban\r\n"));
    EXPECT_EQ(
        RunStudio({"import-keys", sheet, "--settings", settings, "--mediation", "Ads", "--mediation-units", "Ads"}), 0);
    const Json after = ReadJsonFile(settings);
    EXPECT_EQ(after["mediationSdkKey"], "fresh");
    // The banner has a row for Android alone, so iOS is null. The rewarded unit has no row and
    // keeps its old value.
    EXPECT_EQ(after["mediationAdUnits"]["BannerAdUnit"], Json::parse(R"({"iOS": null, "android": "ban"})"));
    EXPECT_EQ(after["mediationAdUnits"]["RewardedVideoAdUnit"], before["mediationAdUnits"]["RewardedVideoAdUnit"]);
    EXPECT_EQ(after["rewardMultiplier"], before["rewardMultiplier"]);

    // The sheet had no advert network rows, so the application id is gone, and a release would lack it.
    EXPECT_EQ(RunStudio({"validate-settings", "--settings", settings}), 1);
}

TEST(SettingsCommands, AFaultIsReportedInTheFileThatWasRead) {
    const TemporaryFolder folder;
    const fs::path settings = folder.Path() / "release.json";
    // The file is not called after the settings type, so the message can name it only by taking
    // the path that was given.
    ASSERT_TRUE(WriteFile(settings, R"({"type": "YelnFrameworkSettings", "popupVIPStartLevel": "eight"})"));
    EXPECT_THAT(
        [&] {
            RunStudio({"validate-settings", "--settings", settings});
        },
        ThrowsMessage<std::runtime_error>(settings.string() + ": popupVIPStartLevel: expected a number"));
}

}  // namespace
}  // namespace Studio
