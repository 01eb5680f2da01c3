#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The running application's preference store: one typed slot (integer, float or text) per key.
///
/// A read of another type than the slot's gives the default. Every change is written at once and survives a crash;
/// reads never touch the disk. A `PreferenceBatch` writes several changes as one. Until `Open` is called the values
/// live in memory only. Main thread only.
///
/// A change that the disk refuses still holds in memory, and is written with the next write that the disk takes,
/// in the same transaction, or when the store tries again a moment later: the file always holds either all of a
/// batch or none of it. A value that a row holds in another form than its type names (a later build's, say) is read
/// as that type when it is one, and is never rewritten by a read.
class Preferences {
public:
    /// Replaces the store by the one kept in `file`. A damaged file is moved aside and the store starts empty.
    /// Throws `std::runtime_error` with a plain message when the file cannot be created or written.
    static void Open(const std::filesystem::path& file);

    static bool HasKey(std::string_view key);
    /// Every key, in alphabetical order.
    static std::vector<std::string> Keys();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    /// The text of the slot, or none when the key holds no text.
    static std::optional<std::string> FindString(std::string_view key);

    /// False when the disk refused the change, or an earlier one that is written with it; that is logged once, and the
    /// value still holds. Within a batch, true: the batch's end writes it.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Makes the changes so far outlast a power failure too. They outlast a crash without it.
    static void Save();

    /// Why the disk refused the latest write, while changes are held in memory only; none once they are saved.
    static std::optional<std::string> SaveFailure();
};

/// Holds back the writes of the preference store while it lives, and writes them in one step as it ends: a crash
/// keeps all of the changes made meanwhile or none of them. Reads see the changes at once. Batches may nest, and the
/// outermost one writes. Main thread only.
class PreferenceBatch {
public:
    PreferenceBatch();
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;
};

}  // namespace Engine
