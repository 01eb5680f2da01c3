#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/di/container.h"
#include "framework/backend/client/assets.h"

namespace YelnGames::Framework {

class ExpBackoff;
class ISessionProvider;

/// Keeps the remote asset catalog, known offline too, and downloads from it. Every callback may be empty.
/// A cancellation ends the wait alone: the work goes on, and still reaches the callbacks.
class HarbexAssetsService : public Object, public IDisposable {
public:
    using Client = Harbex::Assets;

    struct AssetInfo : Client::Info {
        static AssetInfo Create(const Client::Info& info) { return {info}; }
    };
    using MetaData = std::map<std::string, AssetInfo>;

    HarbexAssetsService(ISessionProvider& sessionService, ExpBackoff& backoff);

    /// Waits for the login, without a limit, and then starts to fetch the catalog.
    Task<> Init();
    bool IsReady() const { return assets_ != nullptr; }
    /// A fetch of the catalog has succeeded in this run.
    bool IsMetaDataFetched() const { return isMetaDataFetched_; }
    void Dispose() override;

    /// No names means all.
    Task<bool> Load(Client::Names assets, Client::SuccessCallback onSuccess, Client::ErrorCallback onError,
                    Client::ProgressCallback onProgress, std::stop_token cancellationToken = {});
    Task<bool> LoadAll(Client::SuccessCallback onSuccess, Client::ErrorCallback onError,
                       Client::ProgressCallback onProgress, std::stop_token cancellationToken = {});
    /// A failed fetch is repeated with growing delays.
    Task<bool> LoadMetaData(Client::MetadataCallback onSuccess, Client::ErrorCallback onError,
                            std::stop_token cancellationToken = {});

    Client::Names GetNames();
    const MetaData& GetMetaData();
    /// None until the asset has been downloaded.
    std::optional<std::string> GetPath(const std::string& assetName) const;

private:
    /// Starts a client operation, which ends by giving its outcome to the source.
    using Operation = std::function<void(const CompletionSource<bool>& outcome)>;

    Task<bool> Await(Operation operation, std::stop_token cancellationToken);
    void TryLoadMetaDataAfterInit();
    void FetchMetaData(const CompletionSource<bool>& outcome, const Client::MetadataCallback& onSuccess,
                       const Client::ErrorCallback& onError);
    void StoreCatalog(const Client::Catalog& catalog);
    void RemoveObsoleteAssets(std::function<void()> onDone);

    ISessionProvider& sessionService_;
    ExpBackoff& backoff_;
    std::unique_ptr<Client> assets_;
    Client::Names missingAssets_;
    /// None until first needed.
    std::optional<MetaData> assetsMetaDatas_;
    bool isMetaDataFetched_ = false;
};

}  // namespace YelnGames::Framework
