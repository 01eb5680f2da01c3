/*
 * Starts headless applications on temporary folders to check what is kept on disk, when a start is
 * refused and what the player is told when saving fails. Several tests scope an Application in
 * braces, so that it is gone before the next one opens the same folder. Preferences and Device are
 * reached through static calls, so they are read while the application in question is alive. The
 * refusal tests construct the application inside a lambda and match the text of the exception.
 */
#include "app/application.h"

#include <gmock/gmock.h>

#include "app/save_notice.h"
#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/alert_dialog.h"
#include "tests/support/full_disk.h"

namespace App {
namespace {

using namespace Engine;

// The screenshot test relies on this size: with 90 by 160 pixels, the last one is at (89, 159).
Options Headless(const std::filesystem::path& dataDir) {
    return {.dataDir = dataDir, .offline = true, .size = glm::ivec2(90, 160), .headless = true};
}

TEST(Application, KeepsItsIdentityAndPreferencesInTheDataFolder) {
    const TemporaryFolder folder;
    std::string firstId;
    {
        // Nothing here creates "new", so the application has to make its data folder itself.
        const Application application(Headless(folder.Path() / "new"));
        firstId = Device::Facts().uniqueId;
        Preferences::SetInt("level", 7);
    }
    {
        const Application application(Headless(folder.Path() / "new"));
        EXPECT_NE(firstId, "");
        EXPECT_EQ(Device::Facts().uniqueId, firstId);
        EXPECT_EQ(Preferences::GetInt("level"), 7);
    }
    const Application another(Headless(folder.Path() / "another"));
    EXPECT_NE(Device::Facts().uniqueId, firstId) << "each installation has an identity of its own";
}

TEST(Application, SaysPlainlyThatItCannotSave) {
    const TemporaryFolder folder;
    // A plain file stands where a parent folder is needed, so "file/data" cannot be created
    // whatever rights the user has.
    ASSERT_TRUE(WriteFile(folder.Path() / "file", ""));
    EXPECT_THAT([&] { Application(Headless(folder.Path() / "file/data")); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("cannot save in")));
}

TEST(Application, RefusesAFolderOfOtherFilesAndLeavesItAsItWas) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "notes.txt", "mine"));
    EXPECT_THAT([&] { Application(Headless(folder.Path())); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr(folder.Path().string() + " holds other files and no saved game"),
                                   testing::HasSubstr("--data-dir"))));
    // The distance to a default-constructed end iterator counts the entries. One means that only
    // notes.txt is there, so the refused start left nothing of its own behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A folder that the game has saved in stays its own, whatever else is put there.
    std::filesystem::remove(folder.Path() / "notes.txt");
    { const Application first(Headless(folder.Path())); }
    // This is the same stray file that caused the refusal above; only the completed run in between
    // makes the difference.
    ASSERT_TRUE(WriteFile(folder.Path() / "notes.txt", "mine"));
    EXPECT_NO_THROW(Application(Headless(folder.Path())));
}

TEST(Application, NeverReplacesTheKeysToTheAccountUnseen) {
    const TemporaryFolder folder;
    const std::filesystem::path keys = folder.Path() / "client_keys.json";
    std::string made;
    {
        const Application first(Headless(folder.Path()));
        // Calling value() on a missing file would fail here, so this also shows that construction
        // alone writes the keys.
        made = ReadFile(keys).value();
    }
    std::filesystem::rename(keys, folder.Path() / "kept");
    // A directory in the file's place exists but cannot be read as a file, which must not be taken
    // for a first start with no keys. The real file is moved away first because the name has to be
    // free.
    std::filesystem::create_directory(keys);
    EXPECT_THAT([&] { Application(Headless(folder.Path())); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr(keys.string()), testing::HasSubstr("--data-dir"))));
    std::filesystem::remove(keys);

    // One secret spoilt: the file is kept aside, and the secrets that can be read go on.
    Json damaged = ParseJson(made).value();
    damaged["localStorage"] = "not hex";
    // The first text is cut off and does not parse at all. The second parses, but one of its
    // secrets is not valid hex.
    for (const std::string& bytes : {std::string("{\"sessionRegistry\": "), damaged.dump()}) {
        ASSERT_TRUE(WriteFile(keys, bytes));
        std::vector<std::string> warnings;
        // The listener is set before the application is made, since the warning comes during
        // construction.
        const Log::Listener listener([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
        const Application next(Headless(folder.Path()));
        // The copy must hold the damaged bytes exactly. Both rounds expect the suffix 1, which is
        // why the copy is removed at the end of each.
        EXPECT_EQ(ReadFile(keys.string() + ".damaged-1"), bytes);
        EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("moved to " + keys.string() + ".damaged-1")));
        const Json remade = ParseJson(ReadFile(keys).value()).value();
        // The expected answer differs by round. Nothing can be recovered from the cut-off text, so
        // deviceRegistry is new and the comparison must be false; when only localStorage is
        // spoilt, deviceRegistry must be carried over and the comparison true.
        EXPECT_EQ(remade["deviceRegistry"] == damaged["deviceRegistry"], bytes == damaged.dump());
        EXPECT_NE(remade["localStorage"], damaged["localStorage"]);
        std::filesystem::remove(keys.string() + ".damaged-1");
    }
}

TEST(Application, NeverReplacesTheAccountOrTheDeviceIdsUnseen) {
    const TemporaryFolder folder;
    { const Application first(Headless(folder.Path())); }
    for (const char* name : {"harbex.registry", "kelvash.registry"}) {
        // A file that this user may not read is read as this one is.
        const std::filesystem::path registry = folder.Path() / "Harbex" / name;
        // The file has to go first, because a directory cannot be created over it.
        std::filesystem::remove(registry);
        std::filesystem::create_directories(registry);
        EXPECT_THAT([&] { Application(Headless(folder.Path())); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(testing::HasSubstr(registry.string()), testing::HasSubstr("--data-dir"))));
        EXPECT_TRUE(std::filesystem::is_directory(registry)) << name;
        // Clears the way for the next name, so that its refusal cannot be owed to this directory.
        // The removal works only on an empty directory.
        std::filesystem::remove(registry);
    }
}

TEST(Application, TellsThePlayerInTheGameOnceARunThatItCannotSave) {
    const TemporaryFolder folder;
    {
        const Application first(Headless(folder.Path()));
        Preferences::SetInt("level", 7);
    }
    // Filters by title, so that other alert dialogs are not counted.
    const auto notices = [] {
        std::vector<AlertDialog*> found = Scenes::FindAll<AlertDialog>();
        std::erase_if(found, [](const AlertDialog* dialog) { return dialog->Title() != SaveNotice::kTitle; });
        return found;
    };
    // Held in an optional so that the disk can be freed with reset and filled again with emplace
    // while one application lives on.
    std::optional<Testing::FullDisk> full(std::in_place);
    // A game that is already there is played on from what the disk holds.
    Application application(Headless(folder.Path()));
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    Assets::Define("build", R"({"firstScene": "scenes/Red"})");
    Assets::Define("scenes/Red", R"({"nodes": [{"components": {"Camera": {"background": "#FF0000"}}}]})");
    application.Start();
    application.Step();
    ASSERT_EQ(notices().size(), 1);
    // This save fails as well, yet it must not add a second notice to the one on show.
    Preferences::SetInt("level", 8);
    application.Step();
    ASSERT_EQ(notices().size(), 1);
    // With the first notice gone, any dialog found later would have to be a new one.
    notices().front()->GetNode().Destroy();

    // A save that succeeds in between must not make the next failure count as the first of the
    // run.
    full.reset();
    EXPECT_TRUE(Preferences::SetInt("level", 9));
    full.emplace();
    Preferences::SetInt("level", 10);
    // The first notice was there after a single step, so three steps leave ample time for an
    // unwanted one.
    for (int frame = 0; frame < 3; ++frame) application.Step();
    EXPECT_THAT(notices(), testing::IsEmpty());
}

TEST(Application, RunsNoFramesWhilePausedAndTakesScreenshotsWithoutADisplay) {
    const TemporaryFolder folder;
    Application application(Headless(folder.Path()));
    Assets::Define("build", R"({"firstScene": "scenes/Red"})");
    Assets::Define("scenes/Red", R"({"nodes": [{"components": {"Camera": {"background": "#FF0000"}}}]})");
    application.Start();
    // Only the first and third steps run unpaused, so the frame count ends at 2.
    for (const bool paused : {false, true, false}) {
        application.GetRuntime().SetPaused(paused);
        application.Step();
    }
    EXPECT_EQ(Time::Frame(), 2);

    application.Screenshot(folder.Path() / "shot.png");
    const Bitmap shot = Bitmap::Load(folder.Path() / "shot.png");
    EXPECT_EQ(shot.height, 160);
    // The far corner is checked, so the camera's red background must fill the picture to its last
    // row and column.
    EXPECT_EQ(shot.At(89, 159), (Color32{255, 0, 0}));
}

}  // namespace
}  // namespace App
