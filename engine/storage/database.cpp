#include "engine/storage/database.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// The longest suffix that SQLite appends to the file's name for a file of its own.
constexpr std::size_t kLongestCompanionSuffix = std::char_traits<char>::length("-journal");

/// How long a statement waits for another process that has the same file open.
constexpr int kBusyTimeoutMilliseconds = 2000;

int Bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(statement, place, *integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return sqlite3_bind_double(statement, place, *real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, place, text->data(), text->size(), nullptr, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, place);
}

Database::Value ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text, text + sqlite3_column_bytes(statement, column));
    }
}

}  // namespace

std::int64_t Database::Row::Integer(std::size_t column) const {
    const auto* integer = std::get_if<std::int64_t>(&columns.at(column));
    return integer ? *integer : 0;
}

std::string Database::Row::Text(std::size_t column) const {
    const auto* text = std::get_if<std::string>(&columns.at(column));
    return text ? *text : std::string();
}

Database::Database(const fs::path& file, bool isExclusive) : connection_(nullptr, sqlite3_close) {
    // A name that begins with "file:" would be read as a URI, which may name another file: an absolute path never
    // does, so the file opened is the one that the caller named, and locked.
    std::error_code failure;
    const fs::path path = fs::absolute(file, failure);
    if (failure) throw DatabaseError(fmt::format("its folder cannot be found: {}", failure.message()), false);
    const sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (const std::size_t longest = system->mxPathname - kLongestCompanionSuffix; path.native().size() > longest) {
        throw DatabaseError(
            fmt::format("its path is too long ({} bytes, where {} is the most)", path.native().size(), longest), false);
    }
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection_.reset(connection);
    if (result != SQLITE_OK) {
        Fail();
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    if (isExclusive) Run("PRAGMA locking_mode = EXCLUSIVE");
    Run("PRAGMA journal_mode = WAL");
    // Waiting for the disk at every statement would cost frames; the log keeps the file whole without it.
    Run("PRAGMA synchronous = NORMAL");
}

std::vector<Database::Row> Database::Run(std::string_view sql, std::initializer_list<Value> arguments) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        Fail();
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> release(statement, sqlite3_finalize);
    int place = 0;
    for (const Value& argument : arguments) {
        if (Bind(statement, ++place, argument) != SQLITE_OK) {
            Fail();
        }
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.columns.push_back(ReadColumn(statement, column));
        }
    }
    if (result != SQLITE_DONE) {
        Fail();
    }
    return rows;
}

bool Database::IsInTransaction() const {
    return sqlite3_get_autocommit(connection_.get()) == 0;
}

void Database::Fail() const {
    const int code = sqlite3_errcode(connection_.get());
    throw DatabaseError(sqlite3_errmsg(connection_.get()), code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

}  // namespace Engine
