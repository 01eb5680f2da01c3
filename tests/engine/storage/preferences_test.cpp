/*
 * Checks that a player's preferences outlive restarts, kills, full disks and damaged files. The
 * `Preferences` functions share one store for the whole process, so a test lets go of a file by
 * opening another. Tests change settings through those functions, open the file again as a new
 * start would, and compare what the getters return. Where the disk itself matters, a second SQLite
 * connection or the raw bytes show or alter what is stored; bytes are altered only while the store
 * does not have the file open.
 */
#include "engine/storage/preferences.h"

#include <climits>
#include <cmath>
#include <csignal>

#include "engine/base/files.h"
#include "engine/storage/database.h"
#include "engine/storage/stored_counter.h"
#include "tests/support/fixtures.h"
#include "tests/support/full_disk.h"

namespace Engine {
namespace {

class PreferencesTest : public Testing::RuntimeTest {
protected:
    /// Closes the file, which folds its log into it.
    void Close() { Preferences::Open(folder.Path() / "other.db"); }
    // Reads through a connection of its own, so it sees what reached the file and not what the
    // store holds in memory. The query has to yield a row.
    std::int64_t Count(std::string_view sql) { return Database(file).Run(sql).at(0).Integer(0); }

    TemporaryFolder folder;
    // Must be declared after `folder`, which its initializer reads.
    std::filesystem::path file = folder.Path() / "saves/preferences.db";
};

/// Changes one byte in the page of the keys' index, and nothing in the table: one of `key`, or with none the one that
/// tells what kind of page it is, after which nothing in it can be read, nor the page be freed.
void DamageTheIndex(const std::filesystem::path& file, std::string_view key = {}) {
    std::int64_t root = 0, pageSize = 0;
    {
        Database database(file);
        root = database.Run("SELECT rootpage FROM sqlite_schema WHERE type = 'index'").at(0).Integer(0);
        pageSize = database.Run("PRAGMA page_size").at(0).Integer(0);
    }
    std::string bytes = ReadFile(file).value();
    // SQLite numbers pages from 1, so root page 3 with pages of 4096 bytes starts at byte 8192.
    const std::size_t page = (root - 1) * pageSize;
    if (key.empty()) {
        bytes.at(page) = '\xff';
    } else {
        const std::size_t at = bytes.find(key, page);
        // A hit beyond the index page would damage the table instead. A failed search gives
        // `npos`, the largest value, so this one check stops that case too.
        ASSERT_LT(at, page + pageSize);
        // Flips the lowest bit of the second letter: `level` becomes `ldvel` in the index, while
        // the table keeps the right key.
        bytes[at + 1] ^= 1;
    }
    ASSERT_TRUE(WriteFile(file, bytes));
}

// Copies the rows into a table without a primary key, which then takes the old name; the index
// goes with the dropped table. The copy has to come before the drop, and the name is free only
// after it.
void DropThePrimaryKey(const std::filesystem::path& file) {
    Database database(file);
    for (const char* step :
         {"CREATE TABLE keyless (key TEXT, type INTEGER, value)", "INSERT INTO keyless SELECT * FROM preferences",
          "DROP TABLE preferences", "ALTER TABLE keyless RENAME TO preferences"}) {
        database.Run(step);
    }
}

TEST_F(PreferencesTest, KeepsOneTypedSlotPerKeyAcrossStarts) {
    // The length is given because a plain literal would end at the zero byte. The quote and the
    // byte that is not valid UTF-8 would trip careless SQL or text handling.
    const std::string binary("a\0'\xff", 4);
    Preferences::Open(file);
    Preferences::SetString("level", "seven");
    Preferences::SetInt("level", -7);
    Preferences::SetFloat("volume", 0.1f);
    // SQLite turns a NaN bound as a number into NULL, yet the key has to read back as NaN.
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

TEST_F(PreferencesTest, ReadsAValueStoredInAnotherFormAsItsNumberAndNeverRewritesIt) {
    Preferences::Open(file);
    Close();
    {
        Database database(file);
        // Apart from `volume`, each row has a value that does not fit its type, or a type no
        // setter wrote. The reads below take type 0 as int, 1 as float and 2 as string.
        for (const char* row : {"('gems', 2, 225)", "('price', 2, 2.5)", "('level', 0, '7')",
                                "('sessions', 0, 1099511627776)", "('volume', 1, 0.5)", "('later', 9, 225)",
                                "('later text', 9, 'x')", "('nothing', 2, NULL)", "('no type', NULL, 3)"}) {
            database.Run(fmt::format("INSERT INTO preferences VALUES {}", row));
        }
    }
    const auto rows = [this] {
        std::vector<std::string> all;
        // `quote` keeps the storage form visible: text comes out as '7' and an integer as 7, so
        // even a rewrite that keeps the number would show.
        for (const auto& row : Database(file).Run("SELECT key, type, quote(value) FROM preferences ORDER BY key")) {
            all.push_back(fmt::format("{} {} {}", row.Text(0), row.Integer(1), row.Text(2)));
        }
        return all;
    };
    const std::vector<std::string> stored = rows();

    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("gems"), "225");
    EXPECT_EQ(Preferences::GetString("price"), "2.5");
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    // The stored number is 2 to the 40th, so the read is held at the largest int. The counter has
    // to stay there, as adding one would overflow, and must not write the smaller number back.
    EXPECT_EQ(Preferences::GetInt("sessions"), INT_MAX);
    EXPECT_EQ(IncrementStoredCounter("sessions"), INT_MAX);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetInt("later"), 225);
    EXPECT_EQ(Preferences::GetString("later"), "225");
    EXPECT_EQ(Preferences::GetString("later text"), "x");
    EXPECT_EQ(Preferences::GetInt("later text", 4), 4);
    EXPECT_EQ(Preferences::GetString("nothing", "default"), "default");
    EXPECT_TRUE(Preferences::HasKey("nothing"));
    EXPECT_EQ(Preferences::GetInt("no type"), 3);
    // A known type still keeps its slot to itself.
    EXPECT_EQ(Preferences::GetString("level", "default"), "default");
    Close();
    EXPECT_EQ(rows(), stored);
}

TEST_F(PreferencesTest, AChangeSurvivesAKillWithoutASave) {
    const auto playAndDie = [this] {
        Preferences::Open(file);
        Preferences::SetInt("gems", 250);
        std::raise(SIGKILL);
    };
    // The statement runs in a child process, and SIGKILL ends it without destructors or exit
    // handlers. The parent can find the value only if `SetInt` itself had already handed it over.
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("gems"), 250);
}

TEST_F(PreferencesTest, MovesEachDamagedFileAsideAndSaysSo) {
    std::vector<std::string> warnings;
    const Log::Listener listener([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    for (const char* number : {"1", "2"}) {
        Preferences::Open(folder.Path() / "other.db");
        // The last digit differs per round, so `.damaged-2` is proved to hold the second file and
        // not the first.
        const std::string garbage = std::string(5000, 'x') + number;
        ASSERT_TRUE(WriteFile(file, garbage));
        Preferences::Open(file);
        EXPECT_EQ(ReadFile(file.string() + ".damaged-" + number), garbage);
        EXPECT_TRUE(Preferences::SetInt("level", 1));
    }
    EXPECT_THAT(warnings, testing::AllOf(testing::SizeIs(2), testing::Each(testing::HasSubstr("starts afresh"))));
}

TEST_F(PreferencesTest, OneBadByteNeverLocksThePlayerOut) {
    Preferences::Open(file);
    Close();
    const std::string sound = *ReadFile(file);
    // The two format versions in the header, and the name of a column.
    for (const std::size_t at : {std::size_t{18}, std::size_t{47}, sound.find("value")}) {
        // Each round starts from the sound bytes, so exactly one byte is wrong. In the last round
        // the column `value` becomes `xalue` in the table's definition.
        std::string damaged = sound;
        damaged.at(at) = 'x';
        ASSERT_TRUE(WriteFile(file, damaged));
        ASSERT_NO_THROW(Preferences::Open(file)) << at;
        EXPECT_TRUE(Preferences::SetInt("level", 1)) << at;
        Close();
    }
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-3"));
}

TEST_F(PreferencesTest, AKeyIsStoredOnceAfterItsIndexWasDamagedOrLost) {
    enum class Damage { AnEntry, ThePage, TheKey };
    for (const Damage damage : {Damage::AnEntry, Damage::ThePage, Damage::TheKey}) {
        const bool isKeyless = damage == Damage::TheKey;
        std::filesystem::remove(file);
        Preferences::Open(file);
        for (const char* key : {"alpha", "level", "zeta"}) Preferences::SetInt(key, 25);
        Close();
        if (isKeyless) DropThePrimaryKey(file);
        if (!isKeyless) DamageTheIndex(file, damage == Damage::AnEntry ? "level" : "");
        // Without its key the table takes a key twice, as a win did, and the later row is the one that holds.
        if (isKeyless) Database(file).Run("INSERT INTO preferences VALUES ('level', 0, 24)");
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("level"), isKeyless ? 24 : 25);
        Preferences::SetInt("level", 26);
        Close();

        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("level"), 26);
        EXPECT_EQ(Preferences::GetInt("zeta"), 25);
        Close();
        // The key has one row again and the whole database passes SQLite's own check. The absence
        // of `.damaged-1` shows that the file was mended in place and not given up for a new one.
        EXPECT_EQ(Count("SELECT count(*) FROM preferences WHERE key = 'level'"), 1);
        EXPECT_EQ(Database(file).Run("PRAGMA integrity_check").at(0).Text(0), "ok");
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-1"));
    }
}

TEST_F(PreferencesTest, ABatchIsWrittenWholeOrNotAtAll) {
    const auto buyAndDie = [this](bool isDoneFirst) {
        Preferences::Open(file);
        {
            const PreferenceBatch purchase;
            Preferences::SetInt("gems", 50);
            {
                // The end of an inner batch must not write anything: if it did, a kill before the
                // outer one ends would leave the purchase in the file.
                const PreferenceBatch inner;
                Preferences::SetInt("sofa", 1);
            }
            EXPECT_EQ(Preferences::GetInt("sofa"), 1);
            if (!isDoneFirst) std::raise(SIGKILL);
        }
        std::raise(SIGKILL);
    };
    Preferences::Open(file);
    Preferences::SetInt("gems", 100);
    EXPECT_EXIT(buyAndDie(false), testing::KilledBySignal(SIGKILL), "");
    // The parent still has its own values in memory, so it opens the file again to see what the
    // child left.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("gems"), 100);
    EXPECT_FALSE(Preferences::HasKey("sofa"));

    EXPECT_EXIT(buyAndDie(true), testing::KilledBySignal(SIGKILL), "");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("gems"), 50);
    EXPECT_EQ(Preferences::GetInt("sofa"), 1);
}

TEST_F(PreferencesTest, ChangesThatTheDiskRefusedAreWrittenWholeWithTheNextWrite) {
    for (const bool isBatched : {true, false}) {
        std::filesystem::remove(file);
        Preferences::Open(file);
        Preferences::SetInt("gems", 250);
        Preferences::SetInt("bench", 1);
        {
            const Testing::FullDisk full;
            // Declared after `full` and so destroyed before it: the batch tries its write while
            // the disk is still full. Without a batch the three changes are made one by one, yet
            // only a single error may be logged.
            std::optional<PreferenceBatch> purchase;
            if (isBatched) purchase.emplace();
            Preferences::SetInt("gems", 50);
            Preferences::SetInt("sofa", 1);
            Preferences::DeleteKey("bench");
        }
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("could not be saved"))) << isBatched;
        EXPECT_TRUE(Preferences::SaveFailure().has_value());
        // Reads keep what the player did, and the file still holds all that was there before, and nothing of it.
        EXPECT_EQ(Preferences::GetInt("gems"), 50);
        EXPECT_EQ(Count("SELECT value FROM preferences WHERE key = 'gems'"), 250);
        // The one row is `bench`, whose deletion was refused; `sofa` has not arrived.
        EXPECT_EQ(Count("SELECT count(*) FROM preferences WHERE key IN ('sofa', 'bench')"), 1);

        EXPECT_TRUE(Preferences::SetInt("level", 3));
        EXPECT_FALSE(Preferences::SaveFailure().has_value());
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("gems"), 50) << isBatched;
        EXPECT_EQ(Preferences::GetInt("sofa"), 1);
        EXPECT_FALSE(Preferences::HasKey("bench"));
        EXPECT_EQ(Preferences::GetInt("level"), 3);
    }
}

TEST_F(PreferencesTest, TriesARefusedChangeAgainWhenNothingElseIsWritten) {
    Preferences::Open(file);
    Preferences::SetInt("gems", 250);
    {
        const Testing::FullDisk full;
        EXPECT_FALSE(Preferences::SetInt("gems", 50));
        runtime.StepFor(Seconds(5));
        EXPECT_EQ(Count("SELECT value FROM preferences WHERE key = 'gems'"), 250);
    }
    TakeErrors();
    // No other setting is written here, so the failure can clear only if stepping the runtime
    // tries the refused change again.
    EXPECT_TRUE(StepUntil([] { return !Preferences::SaveFailure(); }, Seconds(5)));
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("gems"), 50);
}

TEST_F(PreferencesTest, OpensTheFileThatItsNameSpellsAsAPath) {
    const std::filesystem::path before = std::filesystem::current_path();
    // As an SQLite URI the name would mean `data/preferences.db`. That folder exists, so the wrong
    // reading would succeed and leave a file for the last check to find.
    std::filesystem::create_directories(folder.Path() / "data");
    std::filesystem::current_path(folder.Path());
    Preferences::Open("file:data/preferences.db");
    Preferences::SetInt("gems", 1);
    Close();
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "file:data/preferences.db"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/preferences.db"));
}

TEST_F(PreferencesTest, SaysWhenThePathIsTooLong) {
    for (const std::size_t length : {480, 520}) {
        std::filesystem::path dataDir = folder.Path();
        while (dataDir.native().size() + 101 < length) dataDir /= std::string(100, 'd');
        dataDir /= std::string(length - dataDir.native().size() - 1, 'e');
        if (length < 500) {
            EXPECT_NO_THROW(Preferences::Open(dataDir / "preferences.db"));
        } else {
            EXPECT_THAT([&] { Preferences::Open(dataDir / "preferences.db"); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("its path is too long")));
        }
    }
}

TEST_F(PreferencesTest, SaysPlainlyWhenTheFolderCannotBeWritten) {
    // A plain file named `saves` keeps a folder of that name from being made, so opening has to
    // fail.
    ASSERT_TRUE(WriteFile(folder.Path() / "saves", "a file where the folder should be"));
    EXPECT_THAT([this] { Preferences::Open(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Cannot save the game in")));
}

}  // namespace
}  // namespace Engine
