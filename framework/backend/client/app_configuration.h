#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "framework/backend/client/harbex_service.h"

namespace Harbex {

/// Fetches the configuration that the backend's rules choose for the session's profile fields.
class AppConfiguration : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, ErrorSignatureMismatch, ErrorOther, ErrorInvalidParameters, ErrorNetwork);

    struct ManageRule {
        std::string Id;
        std::string Type;
        std::int64_t EventFinishTime = 0;
        std::string RecommendationId;
        std::vector<std::string> RuleLabels;
        /// JSON text; empty when the rule has none.
        std::string Schedule;
    };

    struct ConfigurationDetails {
        /// JSON text.
        std::string Configuration;
        std::string Signature;
        std::vector<ManageRule> ManageRules;
    };

    using FetchDetailedSuccessCallback = std::function<void(const ConfigurationDetails&)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;

    explicit AppConfiguration(Session& session);

    /// Hands over only a configuration that the server has signed with the client secret.
    void FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError);
};

}  // namespace Harbex
