#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Engine {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, bool isDamaged) : std::runtime_error(message), isDamaged_(isDamaged) {}

    /// The file's content is at fault, as opposed to a full disk or a missing right.
    bool IsDamaged() const { return isDamaged_; }

private:
    bool isDamaged_;
};

/// One SQLite file with a write-ahead log: a statement that returned survives a crash.
/// Every failure is a `DatabaseError`. One thread at a time.
class Database {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    /// The columns of one result row. A column of another type reads as zero or the empty text.
    struct Row {
        std::vector<Value> columns;

        std::int64_t Integer(std::size_t column) const;
        std::string Text(std::size_t column) const;
    };

    /// Opens the file, creating it when it is missing. Its name is a path, never a URI. An exclusive connection keeps
    /// the index of its log in memory, which needs no room on the disk, and no other connection can use the file while
    /// it is open.
    explicit Database(const std::filesystem::path& file, bool isExclusive = false);

    /// Runs one statement with its "?" places filled from `arguments`, and answers its rows.
    std::vector<Row> Run(std::string_view sql, std::initializer_list<Value> arguments = {});

    /// Whether a transaction that `Run("BEGIN")` opened is still open. A failed statement may have ended it.
    bool IsInTransaction() const;

private:
    [[noreturn]] void Fail() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace Engine
