#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/json_fwd.h"

namespace StandIns {

/// A file of one JSON record per line. When it would outgrow its cap, its older half is dropped. A file that cannot be
/// written costs one warning and the records.
class JsonLinesFile {
public:
    static constexpr std::size_t kDefaultCap = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path path, std::size_t cap = kDefaultCap);

    void Append(const Engine::Json& record);
    /// What the file holds now, oldest first.
    std::vector<Engine::Json> Read() const;

private:
    void Open();
    void DropOlderHalf();

    std::filesystem::path path_;
    std::size_t cap_;
    std::ofstream stream_;
    std::size_t size_ = 0;
    bool hasWarned_ = false;
};

}  // namespace StandIns
