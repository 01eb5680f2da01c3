#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "framework/backend/client/player.h"

namespace Harbex {

/// The catalog of remote assets, and their downloads. A file counts only once its size and MD5 match the catalog.
class Assets : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, ErrorAssetNotFound = -1, ErrorOther = -100);

    struct Info {
        std::string ToString() const;
        bool operator==(const Info&) const = default;

        std::string Name;
        std::string Hash;
        std::string CdnUrl;
        std::int64_t Size = 0;
        std::int64_t Modified = 0;
    };

    using Names = std::vector<std::string>;
    using Catalog = std::map<std::string, Info>;
    /// Gets asset name to local file path.
    using SuccessCallback = std::function<void(const TextMap& paths)>;
    using ErrorCallback =
        std::function<void(const Names& requested, const Names& missing, ErrorCode code, const std::string& message)>;
    using ProgressCallback =
        std::function<void(const TextMap& downloaded, const Names& loading, double totalBytes, double loadedBytes)>;
    using MetadataCallback = std::function<void(const Catalog&)>;
    using RemovedCallback = std::function<void(const Names& removed)>;
    using FailedCallback = std::function<void(ErrorCode code, const std::string& message)>;

    /// With `resume`, a download that broke off goes on where it ended.
    Assets(Session& session, bool resume);

    /// No names means the whole catalog. `onProgress` may be empty.
    void Load(const Names& names, SuccessCallback onSuccess, ErrorCallback onError, ProgressCallback onProgress);
    void LoadMetadata(MetadataCallback onSuccess, ErrorCallback onError);
    /// Deletes the local files that the catalog no longer lists.
    void RemoveObsoleteAssets(RemovedCallback onComplete, FailedCallback onFailed);
    /// The path of a downloaded asset.
    std::optional<std::string> Get(const std::string& name) const;

    /// How long a download may stay silent.
    void SetConnectionTimeout(std::chrono::seconds timeout) { connectionTimeout_ = timeout; }

private:
    void FetchCatalog(const Names& names, MetadataCallback onSuccess, ErrorCallback onError);
    Task<> LoadFiles(Names requested, Catalog catalog, SuccessCallback onSuccess, ErrorCallback onError,
                     ProgressCallback onProgress);
    /// Answers what went wrong, or the empty text.
    Task<std::string> Download(Info asset, std::function<void(std::uint64_t)> onProgress);
    Names RemoveFilesNotIn(const Catalog& catalog) const;

    bool resume_;
    /// The latest download of each asset.
    std::map<std::string, Task<>> downloads_;
    std::chrono::seconds connectionTimeout_{30};
};

class HarbexAssetsUtil {
public:
    /// The path of a downloaded asset. Needs no session, so it also finds the downloads of earlier runs offline.
    static std::optional<std::string> AssetFileFullPath(const std::string& name);
};

}  // namespace Harbex
