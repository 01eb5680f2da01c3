#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/enums.h"
#include "framework/backend/client/harbex_service.h"

namespace Harbex {

enum class NetworkProvider {
    ProviderFacebook,
    ProviderGameCenter,
    ProviderDummy,
    ProviderQuarnAccount,
    ProviderGoogle,
    ProviderGooglePlayGames,
    ProviderGameserver,
    ProviderSignInWithApple,
    ProviderSteam,
};

struct NetworkCredentials {
    /// The provider's name on the wire. Throws `std::invalid_argument` for one that has none.
    std::string GetNetworkName() const;

    NetworkProvider Provider = NetworkProvider::ProviderDummy;
    /// A secret: keep it out of every log.
    std::string Credentials;
};

using TextMap = std::map<std::string, std::string>;

struct PlayerData {
    enum class GenderType { Unknown, Male, Female };

    /// For the public and for the private data. Lengths count characters.
    static constexpr std::size_t kMaxEntries = 20;
    static constexpr std::size_t kMaxKeyLength = 20;
    static constexpr std::size_t kMaxValueLength = 100;

    bool IsWithinLimits() const;
    bool operator==(const PlayerData&) const = default;

    TextMap Public;
    TextMap Private;
    GenderType Gender = GenderType::Unknown;
    std::string Birthday;
};

/// What anybody may know of a player.
struct OtherPlayer {
    std::string PlayerId;
    TextMap PublicData;
};

/// The player whom a session is logged in as.
class Player : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, ErrorInvalidParameters, ErrorConflict, ErrorDuplicateNetwork, ErrorNotFound,
                       ErrorNetworkFailure, ErrorInvalidAccessToken, ErrorOtherReason);
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(ErrorCode)>;
    using Networks = std::map<NetworkProvider, std::string>;

    /// `json` is the "player" of a login answer.
    Player(Session& session, const Json& json);

    const std::string& GetPlayerId() const { return playerId_; }
    const std::string& GetCustomerId() const { return customerId_; }
    bool IsMigrated() const { return isMigrated_; }
    /// As the server gives it.
    std::int64_t GetCreationTime() const { return creationTime_; }
    const Networks& GetNetworks() const { return networks_; }
    PlayerData GetData() const { return data_; }

    // For a player without an id these throw `InvalidOperationError`.
    void AddNetwork(const NetworkCredentials& credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                    FailureCallback onFailure);
    void AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure);
    void RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure);
    void SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure);

private:
    HarbexRequest::Builder Request(const char* refusal, const std::string& subPath) const;
    void Change(HttpMethod method, const HarbexRequest& request, std::function<void(const Json&)> apply,
                SuccessCallback onSuccess, FailureCallback onFailure);

    std::string playerId_;
    std::string customerId_;
    bool isMigrated_ = false;
    std::int64_t creationTime_ = 0;
    Networks networks_;
    PlayerData data_;
};

}  // namespace Harbex
