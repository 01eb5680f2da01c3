#include "framework/backend/client/app_configuration.h"

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "framework/backend/client/session.h"
#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

std::vector<AppConfiguration::ManageRule> ReadRules(const Json& answer) {
    std::vector<AppConfiguration::ManageRule> rules;
    for (const Json& rule : Wire::Array(answer, "ruleMatchDetails")) {
        const Json& schedule = Wire::Member(rule, "schedule");
        rules.push_back({Wire::Text(rule, "id"), Wire::Text(rule, "type"), Wire::Integer(rule, "eventFinishTime"),
                         Wire::Text(rule, "recommendationId"), Wire::Texts(rule, "ruleLabels"),
                         schedule.is_null() ? "" : DumpJson(schedule)});
    }
    return rules;
}

}  // namespace

AppConfiguration::AppConfiguration(Session& session) : AsyncService("AppConfiguration", &session) {}

void AppConfiguration::FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError) {
    const Session* session = BeginOperation(onSuccess, onError, ErrorCode::ErrorOther);
    if (!session) return;

    const auto onResponse = [this, onSuccess, onError,
                             secret = session->GetParams().ClientSecret](const HttpResponse& response) {
        if (response.status != Wire::kOk) {
            const bool isOurFault = Wire::IsClientError(response.status) && response.status != Wire::kUnauthorized;
            return onError(isOurFault ? ErrorCode::ErrorInvalidParameters : ErrorCode::ErrorOther,
                           Wire::Message(response));
        }
        const Json answer = Wire::Object(response.body);
        const std::string encoded = Wire::Text(answer, "configuration");
        const std::string signature = Wire::Text(answer, "signature");
        const std::optional<std::string> configuration = FromBase64Url(encoded);
        if (encoded.empty() || !configuration) {
            LogInfo(fmt::format("Parsing configuration failed: {}", Wire::kMalformedPayload));
            return onError(ErrorCode::ErrorOther, "Parse error");
        }
        // Unlike at the login, the secret is not padded here.
        if (!Crypto::SecureEquals(Crypto::HmacSha256(secret, encoded), FromBase64Url(signature).value_or(""))) {
            return onError(ErrorCode::ErrorSignatureMismatch, "Signature didn't match");
        }
        onSuccess({*configuration, signature, ReadRules(answer)});
    };
    HarbexRequest::Builder request(session->GetParams(), "appconfig", "1", "config");
    request.SetBody(Json{{"request", Wire::Variables(session->GetProfileFields())}});
    HttpPost(request.Build(), onResponse,
             [onError](const std::string& message) { onError(ErrorCode::ErrorNetwork, message); });
}

}  // namespace Harbex
