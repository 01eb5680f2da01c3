/*
 * Reads and replaces whole files, sets damaged ones aside, locks folders and finds or creates
 * special ones, on POSIX and Linux calls. Failures of plain reading and writing come back as
 * results, while the other operations on the file system mostly throw. Lock and temporary folder
 * are released by their destructors.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace Engine {
namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    // A file that shrank after its size was taken fails here; an empty one succeeds with no bytes.
    if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool WriteFile(const fs::path& path, std::string_view bytes, FileAccess access) {
    static std::atomic<unsigned> serial;
    // Process id and serial keep simultaneous writers apart. The draft lies beside the target
    // because a rename replaces in one step only within one file system.
    const fs::path draft = fmt::format("{}.{}-{}.tmp", path.string(), getpid(), serial++);
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // A bare file name has an empty parent, which may be reported as an error. If a folder is
    // really missing, opening the draft fails instead.
    error.clear();

    std::ofstream file(draft, std::ios::binary);
    // Access is narrowed before the first byte of content is written.
    if (access == FileAccess::OwnerOnly) fs::permissions(draft, fs::perms::owner_read | fs::perms::owner_write, error);
    if (!error) file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk may show only now; the checks must follow it, or
    // a truncated draft could replace the good file.
    file.close();
    if (file && !error) fs::rename(draft, path, error);
    if (file && !error) return true;
    fs::remove(draft, error);
    return false;
}

fs::path MoveAside(const fs::path& file, std::initializer_list<std::string_view> companions) {
    fs::path target;
    for (int number = 1; target.empty() || fs::exists(target); ++number) {
        target = fmt::format("{}.damaged-{}", file.string(), number);
    }
    fs::rename(file, target);
    for (const std::string_view suffix : companions) {
        const std::string companion = file.string() + std::string(suffix);
        // With the suffix "-wal", "save.db-wal" becomes "save.db.damaged-1-wal", so the set still
        // belongs together by name.
        if (fs::exists(companion)) fs::rename(companion, target.string() + std::string(suffix));
    }
    return target;
}

bool IsPlainFileName(std::string_view name) {
    // The explicit length keeps the zero character, where a plain literal would end.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

std::optional<FolderLock> FolderLock::TryTake(const fs::path& folder) {
    const fs::path path = folder / "lock";
    // Close-on-exec keeps a program started from this one from inheriting the descriptor, and the
    // lock with it.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) throw std::system_error(errno, std::generic_category(), path.string());
    if (flock(file, LOCK_EX | LOCK_NB) == 0) return FolderLock(file);
    // Saved first, because `close` may overwrite `errno`.
    const int failure = errno;
    close(file);
    if (failure == EWOULDBLOCK) return std::nullopt;
    throw std::system_error(failure, std::generic_category(), path.string());
}

FolderLock::~FolderLock() {
    // Closing gives up the lock; a moved-from object holds -1 and has none. The lock file itself
    // remains.
    if (file_ >= 0) close(file_);
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "engine-XXXXXX";
    // `mkdtemp` replaces the X's in place, so afterwards `pattern` holds the real name.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw.
    fs::remove_all(path_, ignored);
}

}  // namespace Engine
