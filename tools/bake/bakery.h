#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Studio {

struct BakeFolders {
    std::filesystem::path source;
    std::filesystem::path output;
    std::filesystem::path cache;  ///< May be empty. Several builds may share one, at the same time.
};

struct BakeReport {
    std::vector<std::string> baked;   ///< One line for each source that had to be baked.
    std::vector<std::string> errors;  ///< One for each source that could not be.
    int reused = 0;                   ///< Sources that were up to date or in the cache.
    int removed = 0;                  ///< Outputs whose source is gone.
};

/// Brings the output folder up to date with the models, pictures and sounds of the source folder, in parallel. A bad
/// source does not stop the others. Only files that an earlier run made are ever removed.
BakeReport BakeContent(const BakeFolders& folders);

/// What one source turns into.
struct BakePlan {
    std::string fingerprint;
    std::vector<std::string> endings;  ///< Each is appended to the order's name to name one output.
    /// Writes each ending after `stem`, and returns a few words about the result.
    std::function<std::string(const std::string& stem)> bake;
};

struct BakeOrder {
    std::string name;  ///< A path within the output folder, without an extension.
    std::function<BakePlan()> plan;
};

std::string Fingerprint(int version, std::string_view content);

/// Like `BakeContent`, for work that must stay on the calling thread. It keeps its records in a file of its own.
BakeReport BakeInTurn(const std::vector<BakeOrder>& orders, const BakeFolders& folders, std::string_view manifestName);

}  // namespace Studio
