#include "engine/storage/preferences.h"

#include <algorithm>
#include <bit>
#include <map>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/storage/database.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

using Slot = std::variant<int, float, std::string>;

/// A float is stored as its bits, since SQLite turns NaN into nothing. The slot's index tells it from an integer.
Database::Value ToColumn(const Slot& slot) {
    if (const auto* integer = std::get_if<int>(&slot)) return std::int64_t{*integer};
    if (const auto* real = std::get_if<float>(&slot)) return std::int64_t{std::bit_cast<std::int32_t>(*real)};
    return std::get<std::string>(slot);
}

Slot FromRow(const Database::Row& row) {
    const auto number = static_cast<std::int32_t>(row.Integer(2));
    switch (row.Integer(1)) {
        case 0:
            return number;
        case 1:
            return std::bit_cast<float>(number);
        default:
            return row.Text(2);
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
    for (const auto& row : database.Run("PRAGMA integrity_check")) {
        if (row.Text(0) != "ok") faults.push_back(row.Text(0));
    }
    if (faults.empty()) return Health::Sound;
    const auto isInAnIndex = [](const std::string& fault) { return fault.find(" index ") != std::string::npos; };
    if (std::ranges::all_of(faults, isInAnIndex)) return Health::Rebuildable;
    throw DatabaseError(fmt::format("its structure is broken: {}", faults.front()), true);
}

/// Copies the newest row of every key into a table of the right shape, which then takes the old one's place, in one
/// transaction. The old index is not consulted: it may be what is wrong.
void Rebuild(Database& database) {
    database.Run("BEGIN IMMEDIATE");
    try {
        database.Run(fmt::format("CREATE TABLE rebuilt_preferences {}", kColumns));
        database.Run(
            "INSERT INTO rebuilt_preferences SELECT key, type, value FROM preferences NOT INDEXED "
            "WHERE rowid IN (SELECT max(rowid) FROM preferences NOT INDEXED GROUP BY key)");
        database.Run("DROP TABLE preferences");
        database.Run("ALTER TABLE rebuilt_preferences RENAME TO preferences");
        database.Run("COMMIT");
    } catch (const DatabaseError&) {
        if (database.IsInTransaction()) database.Run("ROLLBACK");
        throw;
    }
    if (Examine(database) != Health::Sound) throw DatabaseError("its index cannot be rebuilt", true);
    Log::Warning("The saved game's index was damaged. It was rebuilt from the saved values.");
}

class PreferenceStore : public System {
public:
    void Open(const fs::path& file) {
        database_.reset();
        slots_.clear();
        CheckFormatVersions(file);
        auto database = std::make_unique<Database>(file);
        database->Run(fmt::format("CREATE TABLE IF NOT EXISTS preferences {}", kColumns));
        if (Examine(*database) == Health::Rebuildable) Rebuild(*database);
        // A file that may only be read opens without complaint; a write finds it out.
        database->Run("PRAGMA user_version = 1");
        for (const auto& row : database->Run("SELECT key, type, value FROM preferences")) {
            slots_.emplace(row.Text(0), FromRow(row));
        }
        database_ = std::move(database);
    }

    const std::map<std::string, Slot, std::less<>>& Slots() const { return slots_; }

    template <class T>
    std::optional<T> Get(std::string_view key) const {
        const auto found = slots_.find(key);
        const T* value = found == slots_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? std::optional(*value) : std::nullopt;
    }

    bool Set(std::string_view key, const Slot& slot) {
        const auto found = slots_.find(key);
        if (found != slots_.end() && found->second == slot && !hasFailed_) return true;
        slots_.insert_or_assign(std::string(key), slot);
        return Write("INSERT OR REPLACE INTO preferences VALUES (?, ?, ?)",
                     {std::string(key), static_cast<std::int64_t>(slot.index()), ToColumn(slot)});
    }

    void Delete(std::string_view key) {
        if (slots_.erase(std::string(key)) > 0) Write("DELETE FROM preferences WHERE key = ?", {std::string(key)});
    }

    void DeleteAll() {
        slots_.clear();
        Write("DELETE FROM preferences");
    }

    /// The end of the outermost batch commits, so that a crash keeps all of its writes or none.
    void BeginBatch() {
        if (batchDepth_++ == 0) Write("BEGIN IMMEDIATE");
    }
    void EndBatch() {
        if (--batchDepth_ > 0 || !database_ || !database_->IsInTransaction()) return;
        // A transaction left open would hold back every later write too.
        if (!Write("COMMIT") && database_->IsInTransaction()) Write("ROLLBACK");
    }

    /// Within a batch the file is still to be written, and its end writes it.
    void Save() {
        if (batchDepth_ == 0) Write("PRAGMA wal_checkpoint(PASSIVE)");
    }

private:
    bool Write(std::string_view sql, std::initializer_list<Database::Value> arguments = {}) {
        try {
            if (database_) database_->Run(sql, arguments);
            return true;
        } catch (const DatabaseError& error) {
            hasFailed_ = true;
            Log::Error("A preference could not be saved: {}", error.what());
            return false;
        }
    }

    std::map<std::string, Slot, std::less<>> slots_;
    std::unique_ptr<Database> database_;
    /// The file may lag behind the memory from then on, so no write is skipped as unchanged.
    bool hasFailed_ = false;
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
    return Store().Get<int>(key).value_or(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Store().Get<float>(key).value_or(fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return FindString(key).value_or(std::string(fallback));
}

std::optional<std::string> Preferences::FindString(std::string_view key) {
    return Store().Get<std::string>(key);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return Store().Set(key, value);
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

PreferenceBatch::PreferenceBatch() {
    Store().BeginBatch();
}

PreferenceBatch::~PreferenceBatch() {
    Store().EndBatch();
}

}  // namespace Engine
