#include "framework/backend/client/assets.h"

#include <future>

#include "engine/async/waits.h"
#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "engine/net/http.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartialSuffix = ".tmp";

fs::path AssetFolder() {
    return Application::DataFolder() / "assets_service";
}

/// A name with the partial suffix would be taken for another asset's unfinished download.
bool IsAssetName(const std::string& name) {
    return IsPlainFileName(name) && !name.ends_with(kPartialSuffix);
}

/// -1 when there is no such file.
std::int64_t SizeOf(const fs::path& file) {
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(file, missing);
    return missing ? -1 : static_cast<std::int64_t>(size);
}

/// The MD5 of each finished download, so that no start has to read the files through again.
struct Checksums {
    static fs::path File() { return Application::DataFolder() / "asset_checksums.bin"; }

    void Save() const {
        if (!WriteFile(File(), DumpJson({{"md5", byName}}))) {
            WriteLog(LogLevel::Warning, "Assets", "Failed to persist md5s: cannot write " + File().string());
        }
    }

    TextMap byName = Wire::TextMap(Wire::Object(ReadFile(File()).value_or("")), "md5");
};

bool IsUpToDate(const Assets::Info& asset) {
    return SizeOf(AssetFolder() / asset.Name) == asset.Size && Checksums().byName[asset.Name] == ToLower(asset.Hash);
}

/// Reads the file through on another thread, since that can take longer than a frame.
Task<bool> MatchesCatalog(fs::path file, Assets::Info asset) {
    if (SizeOf(file) != asset.Size) co_return false;
    std::future<std::optional<std::string>> digest = std::async(std::launch::async, Crypto::Md5OfFile, file);
    if (Time::IsStepped()) digest.wait();
    const auto isReady = [&digest] { return digest.wait_for(0s) == std::future_status::ready; };
    co_await WaitUntil(isReady);
    const std::optional<std::string> md5 = digest.get();
    co_return md5&& ToHex(*md5) == ToLower(asset.Hash);
}

Assets::Catalog ReadCatalog(const Json& answer) {
    Assets::Catalog catalog;
    for (const Json& entry : Wire::Array(answer, "assets")) {
        const Assets::Info asset{Wire::Text(entry, "name"), Wire::Text(entry, "hash"), Wire::Text(entry, "url"),
                                 Wire::Integer(entry, "size"), Wire::Integer(entry, "modified")};
        if (IsAssetName(asset.Name) && asset.Size >= 0) {
            catalog.emplace(asset.Name, asset);
        } else {
            WriteLog(LogLevel::Warning, "Assets", "Refusing the catalog entry " + DumpJson(asset.Name));
        }
    }
    return catalog;
}

}  // namespace

std::string Assets::Info::ToString() const {
    return fmt::format("Name: {}, Hash: {}, URL: {}, Size: {}, Modified: {}", Name, Hash, CdnUrl, Size, Modified);
}

Assets::Assets(Session& session, bool resume) : AsyncService("Assets", &session), resume_(resume) {}

void Assets::Load(const Names& names, SuccessCallback onSuccess, ErrorCallback onError, ProgressCallback onProgress) {
    RequireCallbacks(onSuccess, onError);
    const auto onCatalog = [=, this](const Catalog& catalog) {
        LoadFiles(names, catalog, onSuccess, onError, onProgress);
    };
    FetchCatalog(names, onCatalog, onError);
}

void Assets::LoadMetadata(MetadataCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess, onError);
    FetchCatalog({}, std::move(onSuccess), std::move(onError));
}

void Assets::RemoveObsoleteAssets(RemovedCallback onComplete, FailedCallback onFailed) {
    RequireCallbacks(onComplete, onFailed);
    FetchCatalog(
        {}, [this, onComplete](const Catalog& catalog) { onComplete(RemoveFilesNotIn(catalog)); },
        [onFailed](const Names&, const Names&, ErrorCode code, const std::string& message) {
            onFailed(code, message);
        });
}

std::optional<std::string> Assets::Get(const std::string& name) const {
    ThrowIfDisposed();
    return HarbexAssetsUtil::AssetFileFullPath(name);
}

void Assets::FetchCatalog(const Names& names, MetadataCallback onSuccess, ErrorCallback onError) {
    const auto fail = [names, onError](ErrorCode code, const std::string& message) {
        onError(names, names, code, message);
    };
    const Session* session = BeginOperation(onSuccess, FailedCallback(fail), ErrorCode::ErrorOther);
    if (!session) return;

    Json body{{"request", Wire::Variables(session->GetProfileFields())}};
    if (!names.empty()) body["names"] = names;
    const auto onResponse = [=](const HttpResponse& response) {
        if (response.status != Wire::kOk) return fail(ErrorCode::ErrorOther, Wire::Message(response));
        // Taken for an empty catalog, a garbled answer would have every download deleted as obsolete.
        const Json answer = Wire::Object(response.body);
        if (!Wire::Member(answer, "assets").is_array()) return fail(ErrorCode::ErrorOther, Wire::kMalformedPayload);

        const Catalog catalog = ReadCatalog(answer);
        Names missing = names;
        std::erase_if(missing, [&catalog](const std::string& name) { return catalog.contains(name); });
        missing.empty() ? onSuccess(catalog)
                        : onError(names, missing, ErrorCode::ErrorAssetNotFound, "Assets not found");
    };
    HttpPost(HarbexRequest::Builder(session->GetParams(), "assetcatalog", "2", "assets").SetBody(body).Build(),
             onResponse, [fail](const std::string& message) { fail(ErrorCode::ErrorOther, message); });
}

Task<> Assets::LoadFiles(Names requested, Catalog catalog, SuccessCallback onSuccess, ErrorCallback onError,
                         ProgressCallback onProgress) {
    TextMap downloaded;
    Names loading;
    Names missing;
    std::string failure;
    double totalBytes = 0;
    double loadedBytes = 0;
    for (const auto& [name, asset] : catalog) {
        loading.push_back(name);
        totalBytes += static_cast<double>(asset.Size);
    }
    const auto report = [&, this](std::uint64_t bytesOfCurrent) {
        const double loaded = loadedBytes + static_cast<double>(bytesOfCurrent);
        if (onProgress) PostEvent([=] { onProgress(downloaded, loading, totalBytes, loaded); });
    };

    for (const auto& [name, asset] : catalog) {
        // Two loads must not write into one file, so the later one waits and then finds it done.
        while (!downloads_[name].IsDone()) {
            const Task<> other = downloads_[name];
            co_await other;
        }
        const Task<std::string> download = Download(asset, report);
        downloads_[name] = download;
        const std::string problem = co_await download;
        std::erase(loading, name);
        if (problem.empty()) {
            downloaded.emplace(name, AssetFolder() / name);
            loadedBytes += static_cast<double>(asset.Size);
        } else {
            missing.push_back(name);
            failure = problem;
        }
        report(0);
    }
    PostEvent(
        [=] { missing.empty() ? onSuccess(downloaded) : onError(requested, missing, ErrorCode::ErrorOther, failure); });
}

Task<std::string> Assets::Download(Info asset, std::function<void(std::uint64_t)> onProgress) {
    if (IsUpToDate(asset)) co_return "";
    const fs::path partial = AssetFolder() / (asset.Name + std::string(kPartialSuffix));
    std::error_code error;
    fs::create_directories(AssetFolder(), error);

    // A partial file may be of an older version, so a resumed download that turns out wrong gets a fresh start.
    for (bool resumes = resume_ && SizeOf(partial) > 0;; resumes = false) {
        if (!resumes) fs::remove(partial, error);
        if (const std::int64_t present = SizeOf(partial); present < asset.Size) {
            // The file's host is not the backend, so it gets none of the session's headers.
            HttpRequest request{.url = asset.CdnUrl,
                                .timeout = connectionTimeout_,
                                .maxBodySize = static_cast<std::uint64_t>(asset.Size),
                                .downloadTo = partial};
            if (resumes) request.headers.Set("Range", fmt::format("bytes={}-{}", present, asset.Size - 1));
            const Task<HttpResponse> sent = Http::SendAsync(request, Lifetime(), onProgress);
            const HttpResponse response = co_await sent;
            if (!response.WasAnswered()) co_return response.error;
            if (!response.IsSuccess() && response.status != Wire::kRangeNotSatisfiable)
                co_return Wire::Message(response);
        }
        const Task<bool> check = MatchesCatalog(partial, asset);
        const bool matches = co_await check;
        if (matches) break;
        if (!resumes) {
            fs::remove(partial, error);
            co_return "The download does not match the catalog";
        }
    }

    fs::rename(partial, AssetFolder() / asset.Name, error);
    if (error) co_return error.message();
    Checksums checksums;
    checksums.byName[asset.Name] = ToLower(asset.Hash);
    checksums.Save();
    co_return "";
}

Assets::Names Assets::RemoveFilesNotIn(const Catalog& catalog) const {
    Names removed;
    Checksums checksums;
    std::error_code error;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(AssetFolder(), error), {})) {
        std::string name = file.filename();
        if (name.ends_with(kPartialSuffix)) name.resize(name.size() - kPartialSuffix.size());
        if (catalog.contains(name)) continue;
        LogInfo("Removing " + name);
        if (!fs::remove(file, error)) {
            LogInfo(fmt::format("Failed to delete {}: {}", name, error.message()));
            continue;
        }
        checksums.byName.erase(name);
        if (std::ranges::count(removed, name) == 0) removed.push_back(name);
    }
    checksums.Save();
    return removed;
}

std::optional<std::string> HarbexAssetsUtil::AssetFileFullPath(const std::string& name) {
    if (!IsAssetName(name) || SizeOf(AssetFolder() / name) < 0) return std::nullopt;
    return AssetFolder() / name;
}

}  // namespace Harbex
