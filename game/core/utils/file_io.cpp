/*
 * Reads, writes and probes files by path, with every path first put through the platform's
 * separator. Probes answer false on an error, while a failed write, read, deletion or folder
 * creation throws.
 */
#include "game/core/utils/file_io.h"

#include <fstream>
#include <sstream>

#include "engine/base/files.h"

namespace Sanavel {

std::filesystem::path FileIO::SlashesToPlatformSeparator(std::string_view path) {
    return std::filesystem::path(path).make_preferred();
}

bool FileIO::FolderExists(std::string_view path) {
    std::error_code ignored;
    return is_directory(SlashesToPlatformSeparator(path), ignored);
}

bool FileIO::FileExists(std::string_view path) {
    std::error_code ignored;
    return is_regular_file(SlashesToPlatformSeparator(path), ignored);
}

void FileIO::CreateFolder(std::string_view path) {
    create_directories(SlashesToPlatformSeparator(path));
}

void FileIO::EnsureFolderExists(std::string_view path) {
    if (!FolderExists(path)) CreateFolder(path);
}

void FileIO::WriteFile(std::string_view path, std::string_view body) {
    // Replaces an existing file, and binary mode keeps line ends as given. The folder must exist,
    // or opening fails and the next line throws.
    std::ofstream file(SlashesToPlatformSeparator(path), std::ios::binary);
    // The flush belongs to the test: an error met later, in the destructor, would go unnoticed.
    if (!(file << body << std::flush)) throw std::ios::failure("Cannot write " + std::string(path));
}

void FileIO::WriteAllLines(std::string_view path, std::span<const std::string> lines) {
    std::string body;
    for (const std::string& line : lines) body += line + '\n';
    WriteFile(path, body);
}

std::optional<std::string> FileIO::ReadFile(std::string_view path) {
    if (!FileExists(path)) return std::nullopt;
    std::optional<std::string> body = Engine::ReadFile(SlashesToPlatformSeparator(path));
    if (!body) throw std::ios::failure("Cannot read " + std::string(path));
    return body;
}

std::vector<std::string> FileIO::ReadAllLines(std::string_view path) {
    std::vector<std::string> lines;
    std::istringstream body(ReadFile(path).value_or(""));
    for (std::string line; std::getline(body, line);) {
        // Takes Windows line ends too: "a\r\n\r\nb\r\n" gives "a", an empty line and "b". A
        // missing file gives no lines.
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void FileIO::Deletefile(std::string_view path) {
    if (FileExists(path)) remove(SlashesToPlatformSeparator(path));
}

}  // namespace Sanavel
