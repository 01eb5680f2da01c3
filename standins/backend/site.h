#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/files.h"
#include "engine/storage/database.h"
#include "standins/backend/router.h"

namespace StandIns::Backend {

/// What the endpoints share: the server's folder, its credentials and its database. One call at a time uses it.
class Site {
public:
    /// Makes the credentials and seeds the editable files at the first start. Refuses a folder that another server
    /// uses.
    Site(const std::filesystem::path& folder, std::optional<std::uint64_t> accountSeed);

    const std::string& ClientId() const { return clientId_; }
    const std::string& ClientSecret() const { return clientSecret_; }
    const std::optional<std::uint64_t>& AccountSeed() const { return accountSeed_; }
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }

    std::filesystem::path AssetFolder() const { return folder_ / "assets"; }
    /// Reads an editable file anew, so that an edit holds from the next request on.
    Json Authored(const std::string& name) const;

    std::vector<Engine::Database::Row> Sql(std::string_view statement,
                                           std::initializer_list<Engine::Database::Value> arguments = {});

    /// The player whom `accessToken` was issued to. Refuses an unknown or expired token, and a banned player.
    std::string Authenticate(const std::string& accessToken);
    void RefuseIfBanned(const std::string& player) const;

    Router::Endpoint Bind(Reply (*endpoint)(Site&, const Call&)) {
        return [this, endpoint](Call& call) { return endpoint(*this, call); };
    }

    /// Milliseconds since the Unix epoch.
    static std::int64_t Now();

private:
    void LoadCredentials();

    std::optional<std::uint64_t> accountSeed_;
    std::filesystem::path folder_;
    /// Two servers on one folder would each overwrite the accounts of the other.
    Engine::FolderLock lock_;
    Engine::Database database_;
    std::string clientId_;
    std::string clientSecret_;
    std::string url_;
};

// Each adds one group of endpoints, with the tables it needs. `site` must outlive `router`'s last call.
void AddSessionEndpoints(Router& router, Site& site);
void AddStorageEndpoints(Router& router, Site& site);
void AddContentEndpoints(Router& router, Site& site);
void AddMessageEndpoints(Router& router, Site& site);
void AddPrivacyEndpoints(Router& router, Site& site);

}  // namespace StandIns::Backend
