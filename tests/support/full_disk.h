/*
 * Replaces the write calls of SQLite's default VFS with ones that fail, and puts the kept ones
 * back on destruction. The table is shared by the process, so other connections through that VFS
 * fail too.
 */
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace Testing {

/// While it lives, every write of SQLite to a file fails as on a full disk.
class FullDisk {
public:
    FullDisk() {
        for (std::size_t call = 0; call < kWrites.size(); ++call) {
            kept_[call] = files_->xGetSystemCall(files_, kWrites[call]);
            // A call that this VFS does not offer reads as null and is left alone, here and on
            // restoring.
            if (kept_[call]) files_->xSetSystemCall(files_, kWrites[call], kRefusals[call]);
        }
    }
    ~FullDisk() {
        for (std::size_t call = 0; call < kWrites.size(); ++call) {
            if (kept_[call]) files_->xSetSystemCall(files_, kWrites[call], kept_[call]);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    template <class... Place>
    static ssize_t Refuse(int, const void*, std::size_t, Place...) {
        errno = ENOSPC;
        return -1;
    }

    // One index serves this list, kRefusals and kept_, so their order must agree.
    static constexpr std::array<const char*, 3> kWrites{"write", "pwrite", "pwrite64"};
    static inline const std::array<sqlite3_syscall_ptr, 3> kRefusals{
        reinterpret_cast<sqlite3_syscall_ptr>(&Refuse<>), reinterpret_cast<sqlite3_syscall_ptr>(&Refuse<off_t>),
        reinterpret_cast<sqlite3_syscall_ptr>(&Refuse<off64_t>)};
    sqlite3_vfs* files_ = sqlite3_vfs_find(nullptr);
    std::array<sqlite3_syscall_ptr, 3> kept_{};
};

}  // namespace Testing
