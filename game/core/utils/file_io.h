#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace Sanavel {

/// UTF-8 text files. Failures are thrown; only reading a missing file is not one.
struct FileIO {
    static std::filesystem::path SlashesToPlatformSeparator(std::string_view path);

    static bool FolderExists(std::string_view path);
    static bool FileExists(std::string_view path);
    /// With its missing parents.
    static void CreateFolder(std::string_view path);
    static void EnsureFolderExists(std::string_view path);

    static void WriteFile(std::string_view path, std::string_view body);
    static void WriteAllLines(std::string_view path, std::span<const std::string> lines);
    static std::optional<std::string> ReadFile(std::string_view path);
    static std::vector<std::string> ReadAllLines(std::string_view path);
    static void Deletefile(std::string_view path);
};

}  // namespace Sanavel
