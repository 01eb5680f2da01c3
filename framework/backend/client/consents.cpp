/*
 * Fetches and answers consent records over HTTP, and answers yes-or-no questions about them from
 * the shared `ConsentCache`. Both requests end in `Exchange`, which parses the reply, replaces the
 * cache and only then calls back, so a success callback can already use the static queries. Those
 * queries never touch the network; apart from `IsTcfConsentReady` they look records up through the
 * cache, which reads the device's copy when needed.
 */
#include "framework/backend/client/consents.h"

#include <algorithm>

#include "framework/backend/client/analytics.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

/// The record that decides each feature, in the order of `Fev`.
constexpr std::string_view kFeatureConsents[] = {
    "agecheck-account-marketing", "agecheck-account-readable", "agecheck-att",
    "agecheck-login-3rd-party",   "agecheck-push-messages",    "agecheck-ml-experiments",
    "agecheck-social-sharing",    "agecheck-surveys",          "agecheck-text-chat",
    "agecheck-text-input",        "gdpr.personalised-offers",
};

// The table follows the order of `Answer`: `Yes` has the value 2 and picks "YES". A value cast
// from outside the enum, a negative one included, fails the bounds check and gives "UNKNOWN".
const char* WireText(Consents::Answer answer) {
    constexpr const char* kTexts[] = {"NOT_ANSWERED", "OBSOLETE", "YES", "NO"};
    const auto index = static_cast<std::size_t>(answer);
    return index < std::size(kTexts) ? kTexts[index] : "UNKNOWN";
}

ConsentCache& Cache() {
    return ClientState::Get().consents;
}

}  // namespace

const Consents::Section* Consents::Consent::FindSection(std::string_view id) const {
    const auto found = std::ranges::find(Sections, id, &Section::Id);
    return found == Sections.end() ? nullptr : &*found;
}

const Consents::Consent* Consents::Find(const std::vector<Consent>& consents, std::string_view id) {
    const auto found = std::ranges::find(consents, id, &Consent::Id);
    return found == consents.end() ? nullptr : &*found;
}

Consents::Consents(Session& session) : AsyncService(Tag, &session) {}

void Consents::GetConsents(const std::string& locale, SuccessCallback onSuccess, ErrorCallback onError) {
    const Session* session = BeginOperation(onSuccess, onError, ErrorCode::OtherError);
    if (!session) return;
    HarbexRequest::Builder request(session->GetParams(), "consent", "1", "player/consents");
    request.AddQueryParam("locale", LocaleOrDefault(locale));
    Exchange(HttpMethod::Get, request.Build(), std::move(onSuccess),
             [onError](ErrorCode code, const std::string& message) {
                 // After a failed fetch the device's copy is loaded before the caller hears of it,
                 // so `IsTcfConsentReady` can already be true inside `onError`.
                 Cache().Load();
                 onError(code, message);
             });
}

void Consents::UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                            SuccessCallback onSuccess, ErrorCallback onError) {
    UpdateAnswer(consentId, consentVersion, answer, std::nullopt, std::move(onSuccess), std::move(onError));
}

void Consents::UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                            const std::optional<TextMap>& properties, SuccessCallback onSuccess,
                            ErrorCallback onError) {
    const Session* session = BeginOperation(onSuccess, onError, ErrorCode::OtherError);
    if (!session) return;
    Json body{{"id", consentId}, {"version", consentVersion}, {"answer", WireText(answer)}};
    // Without a value the member is left out of the body entirely, whereas an empty map is still
    // sent.
    if (properties) body["properties"] = *properties;
    HarbexRequest::Builder request(session->GetParams(), "consent", "2",
                                   "players/" + PathSegment(PlayerId()) + "/consents");
    request.AddQueryParam("locale", LocaleOrDefault({})).SetBody(body);
    // Captures by value, because the answer arrives after this call has returned. The event is
    // logged only once the server's new list has been parsed and cached.
    const auto onUpdated = [=](const std::vector<Consent>& consents) {
        Analytics::LogGdprEvent("consent_answer_updated",
                                {{"id", consentId}, {"version", consentVersion}, {"answer", WireText(answer)}});
        onSuccess(consents);
    };
    Exchange(HttpMethod::Post, request.Build(), onUpdated, std::move(onError));
}

void Consents::SetPlayerAge(int age, SuccessCallback onSuccess, ErrorCallback onError) {
    // The answer must name a version; it comes from the cached record, or is empty when there is
    // none. An age of 12 is sent as answer "YES" with the property `age` set to "12".
    const Consent* check = Cache().Find(AgeConsentKey);
    UpdateAnswer(AgeConsentKey, check ? check->Version : "", Answer::Yes, TextMap{{"age", std::to_string(age)}},
                 std::move(onSuccess), std::move(onError));
}

void Consents::Exchange(HttpMethod method, const HarbexRequest& request, SuccessCallback onSuccess,
                        ErrorCallback onError) {
    // The player id is taken when the request is made, so the list is stored under the player who
    // asked, even if the session's player differs by the time the answer comes.
    const auto onResponse = [onSuccess, onError, playerId = PlayerId()](const HttpResponse& response) {
        if (!response.IsSuccess()) return onError(ErrorCode::NetworkError, Wire::Message(response));
        const Json payload = Wire::Object(response.body);
        std::vector<Consent> consents;
        try {
            // Parsed before the cache is touched, so a malformed answer leaves the previous list
            // in place.
            consents = ParseConsents(payload);
        } catch (const std::runtime_error& error) {
            return onError(ErrorCode::OtherError, fmt::format("Parse error: {}", error.what()));
        }
        Cache().Replace(consents, payload, playerId);
        onSuccess(consents);
    };
    Send(method, request, onResponse,
         [onError](const std::string& message) { onError(ErrorCode::NetworkError, message); });
}

// The order of the checks matters. No cache means not eligible, but a cache without the age record
// means every feature is. After that the feature's own record decides: `Yes` allows, `No` forbids,
// and `NotAnswered` or `Obsolete` falls back on the record's `default-answer`. A missing record
// forbids.
bool Consents::IsFeatureEligible(Fev fev) {
    if (!Cache().Load()) return false;
    if (!Cache().Find(AgeConsentKey)) return true;
    // `Fev::TextChat` has the value 8 and picks "agecheck-text-chat", so `Fev` and
    // `kFeatureConsents` must be extended together and in the same order.
    const auto index = static_cast<std::size_t>(fev);
    const Consent* consent = index < std::size(kFeatureConsents) ? Cache().Find(kFeatureConsents[index]) : nullptr;
    if (!consent || consent->Answer == Answer::No) return false;
    const auto byDefault = consent->Properties.find("default-answer");
    return consent->Answer == Answer::Yes ||
           (byDefault != consent->Properties.end() && byDefault->second == "answer-yes");
}

bool Consents::ShouldPromptForAgeCheck() {
    const Consent* consent = Cache().Find(AgeConsentKey);
    // An `Obsolete` answer does not prompt, nor does a missing record.
    return consent && consent->Answer == Answer::NotAnswered;
}

bool Consents::IsTcfConsentReady() {
    return Cache().State() == LocalCacheState::Loaded;
}

std::optional<Consents::Consent> Consents::GetTcfConsent() {
    const Consent* consent = Cache().Find(TcfConsentKey);
    // Returns a copy, which stays valid when the cache is replaced.
    return consent ? std::optional(*consent) : std::nullopt;
}

bool Consents::IsPaymentServicesActApplicable() {
    const Consent* consent = Cache().Find(PsaConsentKey);
    // Applies until the player declines: `No`, `Obsolete` and a missing record all give false.
    return consent && (consent->Answer == Answer::NotAnswered || consent->Answer == Answer::Yes);
}

}  // namespace Harbex
