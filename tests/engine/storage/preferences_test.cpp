#include "engine/storage/preferences.h"

#include <cmath>
#include <csignal>

#include "engine/base/files.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

class PreferencesTest : public Testing::RuntimeTest {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "saves/preferences.db";
};

TEST_F(PreferencesTest, KeepsOneTypedSlotPerKeyAcrossStarts) {
    const std::string binary("a\0'\xff", 4);
    Preferences::Open(file);
    Preferences::SetString("level", "seven");
    Preferences::SetInt("level", -7);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("broken", NAN);
    Preferences::SetString("blob", binary);
    Preferences::SetString("digits", "007");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");

    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("level"), -7);
    EXPECT_EQ(Preferences::GetString("level", "default"), "default");
    EXPECT_EQ(Preferences::GetFloat("level", 2), 2);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("broken")));
    EXPECT_EQ(Preferences::GetString("blob"), binary);
    EXPECT_EQ(Preferences::GetString("digits"), "007");
    EXPECT_FALSE(Preferences::HasKey("gone"));

    Preferences::DeleteAll();
    Preferences::Open(file);
    EXPECT_THAT(Preferences::Keys(), testing::IsEmpty());
}

TEST_F(PreferencesTest, AChangeSurvivesAKillWithoutASave) {
    const auto playAndDie = [this] {
        Preferences::Open(file);
        Preferences::SetInt("gems", 250);
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("gems"), 250);
}

TEST_F(PreferencesTest, MovesEachDamagedFileAsideAndSaysSo) {
    std::vector<std::string> warnings;
    const Log::Listener listener([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    for (const char* number : {"1", "2"}) {
        Preferences::Open(folder.Path() / "other.db");
        const std::string garbage = std::string(5000, 'x') + number;
        ASSERT_TRUE(WriteFile(file, garbage));
        Preferences::Open(file);
        EXPECT_EQ(ReadFile(file.string() + ".damaged-" + number), garbage);
        EXPECT_TRUE(Preferences::SetInt("level", 1));
    }
    EXPECT_THAT(warnings, testing::AllOf(testing::SizeIs(2), testing::Each(testing::HasSubstr("starts afresh"))));
}

TEST_F(PreferencesTest, OneBadByteNeverLocksThePlayerOut) {
    const auto close = [this] { Preferences::Open(folder.Path() / "other.db"); };
    Preferences::Open(file);
    close();
    const std::string sound = *ReadFile(file);
    // The two format versions in the header, and the name of a column.
    for (const std::size_t at : {std::size_t{18}, std::size_t{47}, sound.find("value")}) {
        std::string damaged = sound;
        damaged.at(at) = 'x';
        ASSERT_TRUE(WriteFile(file, damaged));
        ASSERT_NO_THROW(Preferences::Open(file)) << at;
        EXPECT_TRUE(Preferences::SetInt("level", 1)) << at;
        close();
    }
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-3"));
}

TEST_F(PreferencesTest, SaysPlainlyWhenTheFolderCannotBeWritten) {
    ASSERT_TRUE(WriteFile(folder.Path() / "saves", "a file where the folder should be"));
    EXPECT_THAT([this] { Preferences::Open(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Cannot save the game in")));
}

}  // namespace
}  // namespace Engine
