#include "framework/backend/harbex_assets_service.h"

#include "engine/async/waits.h"
#include "engine/host/device.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/wire.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

namespace Wire = Harbex::Wire;
using Client = HarbexAssetsService::Client;

constexpr char kCacheKey[] = "HarbexAssets.Cache.save";
constexpr char kPrunedVersionKey[] = "harbex_asset_service_cached_catalog_version";

void Say(const std::string& message) {
    YelnLog::Log("HarbexAssets", message);
}

std::string CatalogText(const Client::Catalog& catalog) {
    Json json = Json::object();
    for (const auto& [name, info] : catalog) {
        json[name] = {{"Name", info.Name},
                      {"Hash", info.Hash},
                      {"CdnUrl", info.CdnUrl},
                      {"Size", info.Size},
                      {"Modified", info.Modified}};
    }
    return DumpJson(json);
}

/// A caller's callback is optional, and its failure must not keep the operation from ending.
template <class Callback, class... Arguments>
void Notify(const Callback& callback, const Arguments&... arguments) {
    if (callback) Guarded([&] { callback(arguments...); });
}

}  // namespace

HarbexAssetsService::HarbexAssetsService(ISessionProvider& sessionService, ExpBackoff& backoff)
    : sessionService_(sessionService), backoff_(backoff) {
    backoff_.Init([this] { TryLoadMetaDataAfterInit(); }, {}, "TryLoadMetaDataAfterInit");
}

Task<> HarbexAssetsService::Init() {
    co_await WaitUntilReady(sessionService_);
    if (IsReady()) co_return;
    try {
        const ISessionAdapter* session = co_await sessionService_.GetAsync();
        assets_ = std::make_unique<Client>(session->GetAdaptee(), true);
        TryLoadMetaDataAfterInit();
    } catch (const std::exception& error) {
        Say(fmt::format("Failed to initialize Harbex Assets: {}", error.what()));
        throw;
    }
}

void HarbexAssetsService::Dispose() {
    assets_.reset();
    backoff_.Stop();
}

Task<bool> HarbexAssetsService::Load(Client::Names assets, Client::SuccessCallback onSuccess,
                                     Client::ErrorCallback onError, Client::ProgressCallback onProgress,
                                     std::stop_token cancellationToken) {
    const auto load = [=, this](const CompletionSource<bool>& outcome) {
        const auto succeeded = [=](const Harbex::TextMap& paths) {
            Say("Assets download succeeded!");
            Say("Assets downloaded: " + DumpJson(paths));
            Notify(onSuccess, paths);
            outcome.SetResult(true);
        };
        const auto failed = [=](const Client::Names& requested, const Client::Names& missing, Client::ErrorCode code,
                                const std::string& message) {
            Say("Assets download failed!");
            Say("Assets requested: " + DumpJson(requested));
            Say("Assets failed: " + DumpJson(missing));
            Say("Assets status: " + CodeName(code));
            Say("Assets message: " + message);
            Notify(onError, requested, missing, code, message);
            outcome.SetResult(false);
        };
        const auto progressed = [=](const Harbex::TextMap& downloaded, const Client::Names& loading, double total,
                                    double loaded) {
            Say(fmt::format("Assets progress report: {}/{}", loaded, total));
            Say("Assets downloaded: " + DumpJson(downloaded));
            Say("Assets downloading: " + DumpJson(loading));
            Notify(onProgress, downloaded, loading, total, loaded);
        };
        assets_->Load(assets, succeeded, failed, progressed);
    };
    return Await(load, std::move(cancellationToken));
}

Task<bool> HarbexAssetsService::LoadAll(Client::SuccessCallback onSuccess, Client::ErrorCallback onError,
                                        Client::ProgressCallback onProgress, std::stop_token cancellationToken) {
    return Load({}, std::move(onSuccess), std::move(onError), std::move(onProgress), std::move(cancellationToken));
}

Task<bool> HarbexAssetsService::LoadMetaData(Client::MetadataCallback onSuccess, Client::ErrorCallback onError,
                                             std::stop_token cancellationToken) {
    const Task<bool> fetch =
        Await([=, this](const CompletionSource<bool>& outcome) { FetchMetaData(outcome, onSuccess, onError); },
              cancellationToken);
    const bool succeeded = co_await fetch;
    if (IsReady() && GetMetaData().empty() && missingAssets_.empty())
        Say("No harbex assets found and no assets missing?");
    co_return succeeded;
}

Task<bool> HarbexAssetsService::Await(Operation operation, std::stop_token cancellationToken) {
    if (!IsReady()) {
        Say("Assets service not ready yet!");
        co_return false;
    }
    try {
        const CompletionSource<bool> source;
        const Task<bool> outcome = assets_->EndWithService(source.GetTask());
        operation(source);
        const auto isDone = [&outcome] { return outcome.IsDone(); };
        co_await WaitUntil(isDone, cancellationToken);
        co_return outcome.Result();
    } catch (const std::exception& error) {
        Say(fmt::format("Something went wrong: {}", error.what()));
        throw;
    }
}

void HarbexAssetsService::TryLoadMetaDataAfterInit() {
    LoadMetaData({}, {});
}

void HarbexAssetsService::FetchMetaData(const CompletionSource<bool>& outcome,
                                        const Client::MetadataCallback& onSuccess,
                                        const Client::ErrorCallback& onError) {
    const auto succeeded = [=, this](const Client::Catalog& catalog) {
        StoreCatalog(catalog);
        RemoveObsoleteAssets([=, this] {
            Notify(onSuccess, catalog);
            missingAssets_.clear();
            backoff_.Stop();
            isMetaDataFetched_ = true;
            outcome.SetResult(true);
            Say("Assets metadata download succeeded!");
            Say("Assets metadata downloaded: " + CatalogText(catalog));
        });
    };
    const auto failed = [=, this](const Client::Names& requested, const Client::Names& missing, Client::ErrorCode code,
                                  const std::string& message) {
        Notify(onError, requested, missing, code, message);
        missingAssets_ = missing;
        outcome.SetResult(false);
        backoff_.Restart();
        Say("Assets metadata download failed!");
        Say("Assets metadata requested: " + DumpJson(requested));
        Say("Assets metadata failed: " + DumpJson(missing));
    };
    assets_->LoadMetadata(succeeded, failed);
}

void HarbexAssetsService::StoreCatalog(const Client::Catalog& catalog) {
    assetsMetaDatas_.emplace();
    for (const auto& [name, info] : catalog) assetsMetaDatas_->emplace(name, AssetInfo::Create(info));
    Preferences::SetString(kCacheKey, CatalogText(catalog));
    Preferences::Save();
}

void HarbexAssetsService::RemoveObsoleteAssets(std::function<void()> onDone) {
    if (Preferences::GetString(kPrunedVersionKey) == Device::Version()) return onDone();
    Preferences::SetString(kPrunedVersionKey, Device::Version());
    assets_->RemoveObsoleteAssets(
        [onDone](const Client::Names& removed) {
            Say(fmt::format("{} obsolete asset has been removed.", removed.size()));
            onDone();
        },
        [onDone](Client::ErrorCode code, const std::string& message) {
            Say(fmt::format("Removing obsolete assets has been failed!\n[{}]: {}", CodeName(code), message));
            onDone();
        });
}

Client::Names HarbexAssetsService::GetNames() {
    Client::Names names;
    for (const auto& [name, info] : GetMetaData()) names.push_back(name);
    return names;
}

const HarbexAssetsService::MetaData& HarbexAssetsService::GetMetaData() {
    if (!assetsMetaDatas_) {
        assetsMetaDatas_.emplace();
        const Json cached = Wire::Object(Preferences::GetString(kCacheKey));
        for (const auto& [name, json] : cached.items()) {
            const Client::Info info{Wire::Text(json, "Name"), Wire::Text(json, "Hash"), Wire::Text(json, "CdnUrl"),
                                    Wire::Integer(json, "Size"), Wire::Integer(json, "Modified")};
            assetsMetaDatas_->emplace(name, AssetInfo::Create(info));
        }
    }
    return *assetsMetaDatas_;
}

std::optional<std::string> HarbexAssetsService::GetPath(const std::string& assetName) const {
    return assets_ ? assets_->Get(assetName) : Harbex::HarbexAssetsUtil::AssetFileFullPath(assetName);
}

}  // namespace YelnGames::Framework
