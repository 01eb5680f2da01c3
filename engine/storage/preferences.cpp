#include "engine/storage/preferences.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/scene/runtime.h"
#include "engine/storage/database.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// What a row holds that no slot of this build can: a value of an unknown type code, one that its type code cannot
/// hold (text that is no number in an integer's row), or nothing at all. A read of any type takes it as that type when
/// it is one; it is written back only as another value is set in its place.
struct Untyped {
    std::int64_t type = 0;
    Database::Value value;
    bool operator==(const Untyped&) const = default;
};

/// An integer slot keeps all 64 bits that a row may hold, so that a value larger than an `int` is never cut.
using Slot = std::variant<std::int64_t, float, std::string, Untyped>;

enum SlotType : std::int64_t { kInteger = 0, kFloat = 1, kText = 2 };

/// A float is stored as its bits, since SQLite turns NaN into nothing. The slot's index tells it from an integer.
Database::Value ToColumn(const Slot& slot) {
    if (const auto* integer = std::get_if<std::int64_t>(&slot)) return *integer;
    if (const auto* real = std::get_if<float>(&slot)) return std::int64_t{std::bit_cast<std::int32_t>(*real)};
    if (const auto* text = std::get_if<std::string>(&slot)) return *text;
    return std::get<Untyped>(slot).value;
}

std::int64_t TypeOf(const Slot& slot) {
    if (const auto* untyped = std::get_if<Untyped>(&slot)) return untyped->type;
    return static_cast<std::int64_t>(slot.index());
}

std::optional<std::int64_t> AsInteger(const Database::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    if (const auto* real = std::get_if<double>(&value)) {
        constexpr double kBound = 0x1p63;
        if (*real == std::trunc(*real) && *real >= -kBound && *real < kBound) return static_cast<std::int64_t>(*real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) return ParseNumber<std::int64_t>(*text);
    return std::nullopt;
}

std::optional<float> AsFloat(const Database::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<float>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
    if (const auto* text = std::get_if<std::string>(&value)) return ParseNumber<float>(*text);
    return std::nullopt;
}

std::optional<std::string> AsText(const Database::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return fmt::format("{}", *integer);
    if (const auto* real = std::get_if<double>(&value)) return fmt::format("{}", *real);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

/// A value of another kind than its type code names, as a later build may store, is read as that type when it is
/// one. What cannot be read is kept as it is, and never taken for empty.
Slot FromRow(const Database::Row& row) {
    const Database::Value& value = row.columns.at(2);
    const auto* type = std::get_if<std::int64_t>(&row.columns.at(1));
    const Untyped untyped{type ? *type : -1, value};
    if (!type) return untyped;
    switch (*type) {
        case kInteger:
            if (const auto integer = AsInteger(value)) return *integer;
            return untyped;
        case kFloat: {
            const auto* bits = std::get_if<std::int64_t>(&value);
            if (bits && *bits >= INT32_MIN && *bits <= INT32_MAX) {
                return std::bit_cast<float>(static_cast<std::int32_t>(*bits));
            }
            if (!bits) {
                if (const auto real = AsFloat(value)) return *real;
            }
            return untyped;
        }
        case kText:
            if (auto text = AsText(value)) return std::move(*text);
            return untyped;
        default:
            return untyped;
    }
}

/// SQLite takes a garbled version number in the header for a newer format, and reports no damage.
void CheckFormatVersions(const fs::path& file) {
    constexpr std::size_t kWriteVersionAt = 18, kSchemaFormatAt = 47;
    const std::string bytes = ReadFile(file).value_or("");
    const auto exceeds = [&](std::size_t at, int newest) {
        return at < bytes.size() && static_cast<unsigned char>(bytes[at]) > newest;
    };
    if (exceeds(kWriteVersionAt, 2) || exceeds(kSchemaFormatAt, 4)) throw DatabaseError("its header is broken", true);
}

constexpr std::string_view kColumns = "(key TEXT PRIMARY KEY, type INTEGER, value)";
/// The table as this store makes it. Its key is its primary key, so that a key is stored once.
constexpr std::string_view kTableShape = "key:1,type:0,value:0";
/// The same columns with the key's index gone: every row is there, but a key may have been stored twice since.
constexpr std::string_view kKeylessShape = "key:0,type:0,value:0";

enum class Health { Sound, Rebuildable };

/// Checks every page and every index against its table. A fault that lies only in an index can be mended from the
/// table; any other means that rows are lost or wrong, which is damage.
Health Examine(Database& database) {
    const auto shape = database.Run("SELECT group_concat(name || ':' || pk) FROM pragma_table_info('preferences')");
    const std::string found = shape.empty() ? "" : shape.front().Text(0);
    if (found == kKeylessShape) return Health::Rebuildable;
    if (found != kTableShape) throw DatabaseError("its structure is broken", true);

    std::vector<std::string> faults;
    try {
        for (const auto& row : database.Run("PRAGMA integrity_check")) {
            if (row.Text(0) != "ok") faults.push_back(row.Text(0));
        }
    } catch (const DatabaseError& error) {
        // A page so broken that the check itself gives up may yet be one of the index's: the rebuild reads the
        // table alone, and the check after it tells.
        if (!error.IsDamaged()) throw;
        return Health::Rebuildable;
    }
    if (faults.empty()) return Health::Sound;
    const auto isInAnIndex = [](const std::string& fault) { return fault.find(" index ") != std::string::npos; };
    if (std::ranges::all_of(faults, isInAnIndex)) return Health::Rebuildable;
    throw DatabaseError(fmt::format("its structure is broken: {}", faults.front()), true);
}

/// Copies the newest row of every key into a new file with a table of the right shape, which then takes the old
/// file's place. The old index is not consulted, nor even freed: it may be what is wrong.
std::unique_ptr<Database> Rebuild(std::unique_ptr<Database> database, const fs::path& file) {
    const auto rows = database->Run(
        "SELECT key, type, value FROM preferences NOT INDEXED "
        "WHERE rowid IN (SELECT max(rowid) FROM preferences NOT INDEXED GROUP BY key)");
    const fs::path rebuilt = file.string() + ".rebuilt";
    const auto removeRebuilt = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(rebuilt.string() + suffix);
    };
    removeRebuilt();
    try {
        Database fresh(rebuilt);
        // Without a log the whole of it is in the one file when it closes.
        if (fresh.Run("PRAGMA journal_mode = DELETE").at(0).Text(0) != "delete") {
            throw DatabaseError("its index cannot be rebuilt", false);
        }
        fresh.Run(fmt::format("CREATE TABLE preferences {}", kColumns));
        fresh.Run("BEGIN");
        for (const auto& row : rows) {
            fresh.Run("INSERT INTO preferences VALUES (?, ?, ?)", {row.columns[0], row.columns[1], row.columns[2]});
        }
        fresh.Run("COMMIT");
    } catch (const DatabaseError&) {
        removeRebuilt();
        throw;
    }
    database.reset();
    // The old file's log was read with the rows. Left beside the new file it would be taken for the new file's own.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    fs::rename(rebuilt, file);
    auto opened = std::make_unique<Database>(file);
    if (Examine(*opened) != Health::Sound) throw DatabaseError("its index cannot be rebuilt", true);
    Log::Warning("The saved game's index was damaged. It was rebuilt from the saved values.");
    return opened;
}

/// How long the store waits before it tries again to write the changes that the disk refused.
constexpr double kRetrySeconds = 2;

class PreferenceStore : public System {
public:
    void Open(const fs::path& file) {
        database_.reset();
        slots_.clear();
        unwritten_.clear();
        isClearing_ = false;
        failure_.reset();
        CheckFormatVersions(file);
        auto database = OpenDatabase(file);
        try {
            database->Run(fmt::format("CREATE TABLE IF NOT EXISTS preferences {}", kColumns));
            if (Examine(*database) == Health::Rebuildable) database = Rebuild(std::move(database), file);
            // A file that may only be read opens without complaint; a write finds it out.
            database->Run("PRAGMA user_version = 1");
        } catch (const DatabaseError& error) {
            if (error.IsDamaged() || !database || !HasTable(*database)) throw;
            // A full disk takes nothing now, but what it holds can still be read: the game goes on from there, and
            // its changes are written once the disk takes them.
            Log::Error("A preference could not be saved: {}", error.what());
            failure_ = error.what();
        }
        for (const auto& row : database->Run("SELECT key, type, value FROM preferences")) {
            slots_.emplace(row.Text(0), FromRow(row));
        }
        database_ = std::move(database);
    }

    const std::map<std::string, Slot, std::less<>>& Slots() const { return slots_; }
    const std::optional<std::string>& Failure() const { return failure_; }

    std::optional<int> GetInt(std::string_view key) const {
        const Slot* slot = Find(key);
        std::optional<std::int64_t> integer;
        if (const auto* stored = slot ? std::get_if<std::int64_t>(slot) : nullptr) integer = *stored;
        if (const auto* untyped = slot ? std::get_if<Untyped>(slot) : nullptr) integer = AsInteger(untyped->value);
        // A number beyond an int reads as the nearest one, which a counter then leaves as it is.
        if (integer) return static_cast<int>(std::clamp<std::int64_t>(*integer, INT_MIN, INT_MAX));
        return std::nullopt;
    }

    std::optional<float> GetFloat(std::string_view key) const {
        const Slot* slot = Find(key);
        if (const auto* stored = slot ? std::get_if<float>(slot) : nullptr) return *stored;
        if (const auto* untyped = slot ? std::get_if<Untyped>(slot) : nullptr) return AsFloat(untyped->value);
        return std::nullopt;
    }

    std::optional<std::string> GetString(std::string_view key) const {
        const Slot* slot = Find(key);
        if (const auto* stored = slot ? std::get_if<std::string>(slot) : nullptr) return *stored;
        if (const auto* untyped = slot ? std::get_if<Untyped>(slot) : nullptr) return AsText(untyped->value);
        return std::nullopt;
    }

    bool Set(std::string_view key, const Slot& slot) {
        const auto found = slots_.find(key);
        if (found != slots_.end() && found->second == slot && !unwritten_.contains(key)) return true;
        slots_.insert_or_assign(std::string(key), slot);
        unwritten_.emplace(key);
        return WriteUnlessBatched();
    }

    void Delete(std::string_view key) {
        if (slots_.erase(std::string(key)) == 0) return;
        unwritten_.emplace(key);
        WriteUnlessBatched();
    }

    void DeleteAll() {
        slots_.clear();
        unwritten_.clear();
        isClearing_ = true;
        WriteUnlessBatched();
    }

    void BeginBatch() { ++batchDepth_; }
    void EndBatch() {
        if (--batchDepth_ == 0) WriteUnwritten();
    }

    /// Within a batch the file is still to be written, and its end writes it.
    void Save() {
        if (batchDepth_ > 0 || !WriteUnwritten() || !database_) return;
        try {
            database_->Run("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const DatabaseError& error) {
            Log::Warning("The saved game could not be folded into its file: {}", error.what());
        }
    }

    /// The changes that the disk refused are tried again now and then, so that they are kept once it takes them,
    /// even when nothing else changes.
    void Run(Phase phase) override {
        if (phase != Phase::Late || !failure_ || batchDepth_ > 0 || Time::Realtime() < retryAt_) return;
        WriteUnwritten();
    }

private:
    static std::unique_ptr<Database> OpenDatabase(const fs::path& file) {
        try {
            return std::make_unique<Database>(file);
        } catch (const DatabaseError& error) {
            if (error.IsDamaged()) throw;
            // A full disk has no room for the shared index of the file's log, which an exclusive connection keeps
            // in memory instead: the game can go on from what the file holds.
            return std::make_unique<Database>(file, true);
        }
    }

    static bool HasTable(Database& database) {
        return !database.Run("SELECT 1 FROM sqlite_schema WHERE name = 'preferences'").empty();
    }

    const Slot* Find(std::string_view key) const {
        const auto found = slots_.find(key);
        return found == slots_.end() ? nullptr : &found->second;
    }

    bool WriteUnlessBatched() { return batchDepth_ > 0 || WriteUnwritten(); }

    /// Writes every change that is not in the file yet in one transaction: those of a batch or a write that failed
    /// stay together until the disk takes them all, so that the file never holds part of one.
    bool WriteUnwritten() {
        if (!database_ || (unwritten_.empty() && !isClearing_)) return true;
        try {
            // A transaction that a failed statement left open would hold back every later write.
            if (database_->IsInTransaction()) database_->Run("ROLLBACK");
            database_->Run("BEGIN IMMEDIATE");
            if (isClearing_) database_->Run("DELETE FROM preferences");
            for (const std::string& key : unwritten_) {
                if (const Slot* slot = Find(key)) {
                    database_->Run("INSERT OR REPLACE INTO preferences VALUES (?, ?, ?)",
                                   {key, TypeOf(*slot), ToColumn(*slot)});
                } else {
                    database_->Run("DELETE FROM preferences WHERE key = ?", {key});
                }
            }
            database_->Run("COMMIT");
        } catch (const DatabaseError& error) {
            try {
                if (database_->IsInTransaction()) database_->Run("ROLLBACK");
            } catch (const DatabaseError&) {
                // The next write tries it again.
            }
            if (!failure_) Log::Error("A preference could not be saved: {}", error.what());
            failure_ = error.what();
            retryAt_ = Time::Realtime() + kRetrySeconds;
            return false;
        }
        unwritten_.clear();
        isClearing_ = false;
        if (std::exchange(failure_, std::nullopt)) Log::Info("The preferences that could not be saved are saved now.");
        return true;
    }

    std::map<std::string, Slot, std::less<>> slots_;
    std::unique_ptr<Database> database_;
    /// The keys whose slot in memory differs from the file's: changed or deleted since the last write that held.
    std::set<std::string, std::less<>> unwritten_;
    /// Every row of the file is still to be deleted, before the keys above are written.
    bool isClearing_ = false;
    /// Why the last write failed, until one holds again.
    std::optional<std::string> failure_;
    double retryAt_ = 0;
    int batchDepth_ = 0;
};

PreferenceStore& Store() {
    return Runtime::Use<PreferenceStore>();
}

}  // namespace

void Preferences::Open(const fs::path& file) {
    try {
        fs::create_directories(fs::absolute(file).parent_path());
        try {
            Store().Open(file);
        } catch (const DatabaseError& error) {
            if (!error.IsDamaged()) throw;
            const fs::path kept = MoveAside(file, {"-wal", "-shm"});
            Log::Warning("The saved game is damaged ({}). It was moved to {}, and the game starts afresh.",
                         error.what(), kept.string());
            Store().Open(file);
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot save the game in {}: {}", file.string(), error.what()));
    }
}

bool Preferences::HasKey(std::string_view key) {
    return Store().Slots().contains(key);
}

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, slot] : Store().Slots()) keys.push_back(key);
    return keys;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key).value_or(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key).value_or(fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return FindString(key).value_or(std::string(fallback));
}

std::optional<std::string> Preferences::FindString(std::string_view key) {
    return Store().GetString(key);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return Store().Set(key, std::int64_t{value});
}

bool Preferences::SetFloat(std::string_view key, float value) {
    return Store().Set(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Store().Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    Store().Delete(key);
}

void Preferences::DeleteAll() {
    Store().DeleteAll();
}

void Preferences::Save() {
    Store().Save();
}

std::optional<std::string> Preferences::SaveFailure() {
    return Store().Failure();
}

PreferenceBatch::PreferenceBatch() {
    Store().BeginBatch();
}

PreferenceBatch::~PreferenceBatch() {
    Store().EndBatch();
}

}  // namespace Engine
