#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

/// The file's bytes, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess { Shared, OwnerOnly };

/// Creates the folders on the way and replaces the file in one step: a crash leaves the old bytes or the new ones.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, std::string_view bytes,
                             FileAccess access = FileAccess::Shared);

/// Renames a damaged file to "<file>.damaged-N", with the first N that names no earlier casualty, and each file
/// whose name is the file's with one of `companions` appended to the same new name with that suffix. Answers the new
/// name. Throws `std::filesystem::filesystem_error`.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::initializer_list<std::string_view> companions = {});

/// Whether `name`, appended to a folder, names an entry of that folder and nothing else.
bool IsPlainFileName(std::string_view name);

/// A claim on a folder that other processes respect, by an advisory lock on its file "lock". The kernel drops the
/// lock with this object or with the process, however that ends, so a crash leaves no claim behind. A second claim
/// within this process is refused as well; the copy of a process that forks shares its claim.
class FolderLock {
public:
    /// None when another holds the folder, which must exist. Throws `std::system_error` when the lock file cannot
    /// be made.
    static std::optional<FolderLock> TryTake(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept : file_(std::exchange(other.file_, -1)) {}
    FolderLock& operator=(FolderLock&& other) noexcept {
        std::swap(file_, other.file_);
        return *this;
    }
    ~FolderLock();

private:
    explicit FolderLock(int file) : file_(file) {}

    int file_;
};

/// The folder that holds the running program.
std::filesystem::path ProgramFolder();

/// A fresh folder under the system's temporary one, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine
