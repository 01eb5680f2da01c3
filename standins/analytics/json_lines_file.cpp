/*
 * Appends records to a size-capped file and reads them back. The stream opens at the first append,
 * and the size is then counted in memory until a trim rewrites the file and reopens it.
 */
#include "standins/analytics/json_lines_file.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace StandIns {

using namespace Engine;

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}

void JsonLinesFile::Append(const Json& record) {
    const std::string line = DumpJson(record) + '\n';
    // A trim keeps at most half the cap, so a line of up to the other half is sure to fit
    // afterwards.
    if (line.size() > cap_ / 2) return;
    if (!stream_.is_open()) Open();
    if (size_ + line.size() > cap_) DropOlderHalf();

    stream_ << line << std::flush;
    size_ += line.size();
    if (!stream_ && !std::exchange(hasWarned_, true))
        Log::Warning("Analytics cannot be written to {}.", path_.string());
}

void JsonLinesFile::Open() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    stream_ = std::ofstream(path_, std::ios::app | std::ios::binary);
    const auto size = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : size;
}

void JsonLinesFile::DropOlderHalf() {
    std::string text = ReadFile(path_).value_or("");
    // Cuts at a line end: with a cap of 9, "aa\nbb\ncc\n" is searched from offset 5 and leaves
    // "cc\n".
    const auto lineEnd = text.find('\n', text.size() - std::min(text.size(), cap_ / 2));
    text.erase(0, lineEnd == std::string::npos ? lineEnd : lineEnd + 1);
    if (WriteFile(path_, text)) {
        Open();
    } else {
        stream_.setstate(std::ios::failbit);
    }
}

std::vector<Json> JsonLinesFile::Read() const {
    const std::string text = ReadFile(path_).value_or("");
    std::vector<Json> records;
    for (const std::string_view line : Split(text, '\n')) {
        // Lines that do not parse are skipped.
        if (auto record = ParseJson(line)) records.push_back(*std::move(record));
    }
    return records;
}

}  // namespace StandIns
