#include "framework/backend/client/session.h"

#include <cmath>

#include "engine/base/crypto.h"
#include "engine/base/culture.h"
#include "engine/base/encoding.h"
#include "engine/host/device.h"
#include "framework/backend/client/client_state.h"

namespace Harbex {
namespace {

using namespace std::chrono;
using enum Session::ErrorCode;
using Registry = RegistryAccessor::Registry;

constexpr char kSdkVersion[] = "1.0.0.0";
constexpr std::size_t kShortestSigningKey = 32;
/// Bounds what a server may claim, so that no arithmetic on it overflows.
constexpr std::int64_t kMostSeconds = 100'000'000'000;

Timestamp Now() {
    return floor<milliseconds>(Time::UtcNow());
}

std::int64_t RealtimeMillis() {
    return std::llround(Time::Realtime() * 1000);
}

std::string Sign(std::string secret, std::string_view message) {
    secret.resize(std::max(secret.size(), kShortestSigningKey), '=');
    return ToBase64Url(Crypto::HmacSha256(secret, message));
}

const DeviceIds& RequireDeviceIds() {
    const std::optional<DeviceIds>& ids = ClientState::Get().deviceIds;
    if (!ids) throw InvalidOperationError("Initialize the SDK first!");
    return *ids;
}

std::int64_t UtcOffset() {
    return Culture::LocalUtcOffset(floor<seconds>(Now())).count();
}

void AddBuildFacts(Json& json, const IdentitySessionParameters& parameters) {
    json["installationId"] = RequireDeviceIds().InstallationId;
    if (!parameters.BuildId.empty()) json["buildId"] = parameters.BuildId;
    if (!parameters.Definition.empty()) json["definition"] = parameters.Definition;
}

std::string EncodeAppEnvironment(const IdentitySessionParameters& parameters) {
    const DeviceFacts& device = Device::Facts();
    Json environment{{"deviceType", device.model},
                     {"clientVersion", parameters.ClientVersion},
                     {"os", device.osName},
                     {"osVersion", device.osVersion},
                     {"distChannel", parameters.DistributionChannel},
                     {"locale", LocaleOrDefault(parameters.Locale)},
                     {"utcOffsetInSeconds", UtcOffset()}};
    AddBuildFacts(environment, parameters);
    return ToBase64(DumpJson(environment));
}

std::string StoredRefreshToken() {
    return Wire::Text(RegistryAccessor(Registry::Session).Section("session"), "refreshToken");
}

void StoreRefreshToken(const std::string& token) {
    if (token == StoredRefreshToken()) return;
    RegistryAccessor(Registry::Session, RegistryAccessor::AutoCommit::On).Section("session")["refreshToken"] = token;
}

/// Throws `std::runtime_error` when the answer has none that could go into a header.
AccessToken ReadAccessToken(const Json& answer) {
    const std::string token = Wire::Text(answer, "accessToken");
    if (token.empty()) throw std::runtime_error("Access token is missing in response");
    if (!HttpHeaders::IsSafe(token)) throw std::runtime_error("The access token holds a line break or a NUL");
    return {token,
            Now() + seconds(std::clamp<std::int64_t>(Wire::Integer(answer, "accessTokenExpiresIn"), 0, kMostSeconds))};
}

Session::ErrorCode ErrorOf(int status) {
    switch (status) {
        case Wire::kBadRequest:
            return ErrorInvalidParameters;
        case Wire::kUnauthorized:
        case Wire::kForbidden:
            return ErrorNotAvailable;
        case Wire::kNotFound:
            return ErrorPlayerNotFound;
        case Wire::kGone:
            return ErrorPlayerDeleted;
        case Wire::kBanned:
            return ErrorBanned;
        default:
            return ErrorOtherReason;
    }
}

Session::FailureDetails ReadFailure(const HttpResponse& response) {
    const Json body = Wire::Object(response.body);
    const int status = response.status;
    return {
        .ErrorCode = ErrorOf(status),
        .Message = Wire::Text(body, "message"),
        .ReasonCode = Wire::Text(body, "reasonCode"),
        .BannedUntil = body.contains("bannedUntil") ? Timestamp(milliseconds(Wire::Integer(body, "bannedUntil")))
                                                    : Timestamp::min(),
        // That includes the redirections of a captive network.
        .IsTemporary =
            !Wire::IsClientError(status) || status == Wire::kRequestTimeout || status == Wire::kTooManyRequests,
    };
}

Json DescribeNetwork(const NetworkCredentials& credentials) {
    return {{"type", credentials.GetNetworkName()}, {"credentials", credentials.Credentials}};
}

}  // namespace

bool AccessToken::IsExpired() const {
    return Now() >= Expiry;
}

Session::Session(IdentitySessionParameters parameters)
    : AsyncService("Session", nullptr),
      parameters_(std::move(parameters)),
      profileFields_(std::make_unique<Json>(Json::object())) {
    SetSession(*this);
    Application::Initialize();
    encodedAppEnv_ = EncodeAppEnvironment(parameters_);
}

Session::~Session() {
    Session::Dispose();
}

void Session::Dispose() {
    if (player_) player_->Dispose();
    accessToken_ = {};
    refreshToken_.clear();
    AsyncService::Dispose();
    FinishRefresh(ErrorOtherReason);
}

void Session::RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    if (!BeginLogin(onSuccess, onFailure)) return;
    SendLogin("sessions/register", Json::object(), "RegisterPlayer() failed with {0}", onSuccess, onFailure);
}

void Session::Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess,
                    FailureCallback onFailure) {
    const Json proof{{"network", DescribeNetwork(credentials)}};
    if (!BeginLogin(onSuccess, onFailure)) return;
    SendLogin("sessions/login", proof, "Unable to login. Error: ({0})", onSuccess, onFailure);
}

void Session::Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    Restore({}, std::move(onSuccess), std::move(onFailure));
}

void Session::Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    if (!BeginLogin(onSuccess, onFailure)) return;
    const std::string token = refreshToken.empty() ? StoredRefreshToken() : refreshToken;
    if (token.empty()) {
        LogInfo("Unable to restore player: refresh token is null or empty");
        status_ = InitializationStatus::NotInitialized;
        PostEvent([onFailure] { onFailure(ErrorOtherReason); });
        return;
    }
    SendLogin("sessions/refresh", Json{{"refreshToken", token}}, "Refresh() failed: {0}", onSuccess, onFailure);
}

bool Session::HasRestorableSession() {
    return !StoredRefreshToken().empty();
}

bool Session::BeginLogin(const NewSessionSuccessCallback& onSuccess, const FailureCallback& onFailure) {
    ThrowIfDisposed();
    RequireCallbacks(onSuccess, onFailure);
    if (status_ != InitializationStatus::NotInitialized) {
        PostEvent([onFailure] { onFailure(ErrorSessionAlreadyInitialized); });
        return false;
    }
    status_ = InitializationStatus::InProgress;
    failureDetails_.reset();
    return true;
}

HarbexRequest Session::SignedRequest(std::string_view endpoint, const Json& proof) const {
    const std::string environment = ToBase64(GetEnvironment(parameters_));
    Json body{{"env", environment}, {"signature", Sign(parameters_.ClientSecret, environment)}};
    body.update(proof);
    body["includeSdkConfiguration"] = true;
    return HarbexRequest::Builder(parameters_, "session", "1", endpoint).SetBody(body).Build();
}

void Session::SendLogin(std::string_view endpoint, const Json& proof, const char* failureLine,
                        const NewSessionSuccessCallback& onSuccess, const FailureCallback& onFailure) {
    const auto fail = [this, failureLine, onFailure](ErrorCode code, const std::string& reason) {
        LogInfo(fmt::format(fmt::runtime(failureLine), CodeName(code) + ", " + reason));
        status_ = InitializationStatus::NotInitialized;
        onFailure(code);
    };
    const auto onResponse = [this, fail, onSuccess,
                             tokenSent = Wire::Text(proof, "refreshToken")](const HttpResponse& response) {
        if (response.status != Wire::kOk) {
            failureDetails_ = ReadFailure(response);
        } else {
            try {
                TakeLoginAnswer(Wire::Object(response.body), tokenSent);
            } catch (const std::runtime_error& error) {
                failureDetails_ = FailureDetails{.Message = error.what(), .IsTemporary = true};
            }
        }
        if (failureDetails_) return fail(failureDetails_->ErrorCode, failureDetails_->Message);
        MarkInitialized();
        onSuccess();
    };
    const auto onNoAnswer = [fail](const std::string& message) { fail(ErrorNetworkFailure, message); };
    HttpPost(SignedRequest(endpoint, proof), onResponse, onNoAnswer, Access::Public);
}

void Session::TakeLoginAnswer(const Json& answer, const std::string& tokenSent) {
    // Everything is checked before anything is taken, so that a bad answer leaves the stored account alone.
    AccessToken accessToken = ReadAccessToken(answer);
    const std::string refreshToken = Wire::Text(answer, "refreshToken");
    const Json& player = Wire::Member(answer, "player");
    const std::string playerId = Wire::Text(player, "id");
    if (!HttpHeaders::IsSafe(refreshToken)) throw std::runtime_error("The refresh token holds a line break or a NUL");
    if (!player.is_object() || player.empty()) throw std::runtime_error("Player's JSON payload is empty");
    if (!playerId.empty() && !IsPlainFileName(playerId))
        throw std::runtime_error("The player's id is not a plain name");

    accessToken_ = std::move(accessToken);
    refreshToken_ = refreshToken.empty() ? tokenSent : refreshToken;
    if (!refreshToken_.empty()) StoreRefreshToken(refreshToken_);
    sessionId_ = static_cast<std::uint64_t>(Wire::Integer(answer, "sessionId"));
    player_ = std::make_unique<Player>(*this, player);
    ClientState::Get().consents.DropUnlessOf(playerId);
    SetUp(answer);
}

void Session::SetUp(const Json& answer) {
    remoteConfiguration_ = {Wire::Flag(answer, "sdkDebugLoggingEnabled"), Wire::TextMap(answer, "sdkConfiguration")};
    const std::int64_t time = Wire::Integer(answer, "timeSeconds");
    const std::string expected = Sign(parameters_.ClientSecret, std::to_string(time));
    if (time >= 0 && time < kMostSeconds && Crypto::SecureEquals(expected, Wire::Text(answer, "timeSignature"))) {
        ClientState::Get().timeReference = time * 1000 - RealtimeMillis();
    }
}

void Session::MarkInitialized() {
    if (std::exchange(status_, InitializationStatus::Initialized) != InitializationStatus::Initialized)
        Initialized.Fire();
}

void Session::SetAttachRequestedCallback(std::function<void()> callback) {
    ThrowIfDisposed();
    RequireCallbacks(callback);
    attachRequested_ = std::move(callback);
}

void Session::Attach(const std::string& payload) {
    ThrowIfDisposed();
    if (!attachRequested_) throw InvalidOperationError("Call SetAttachRequestedCallback() before Attach()!");
    const Json json = Wire::Object(payload);
    accessToken_ = ReadAccessToken(json);
    SetUp(json);
    MarkInitialized();
    // Only those who wait now: a refresh that is asked for later is about this very token.
    if (!pendingRefreshes_.empty()) PostEvent([this] { FinishRefresh(std::nullopt); });
}

void Session::UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) {
    ThrowIfDisposed();
    RequireCallbacks(onSuccess, onFailure);
    LogInfo("Updating access token");
    pendingRefreshes_.push_back({std::move(onSuccess), std::move(onFailure)});
    if (pendingRefreshes_.size() > 1) return;

    if (refreshToken_.empty()) {
        PostEvent(attachRequested_ ? attachRequested_ : [this] { FinishRefresh(ErrorOtherReason); });
        return;
    }
    const auto onResponse = [this](const HttpResponse& response) {
        if (response.status != Wire::kOk) return FinishRefresh(ErrorOf(response.status));
        try {
            accessToken_ = ReadAccessToken(Wire::Object(response.body));
        } catch (const std::runtime_error& error) {
            LogInfo(error.what());
            return FinishRefresh(ErrorOtherReason);
        }
        AccessTokenUpdated.Fire();
        FinishRefresh(std::nullopt);
    };
    const auto onNoAnswer = [this](const std::string& message) {
        refreshFailureMessage_ = message;
        FinishRefresh(ErrorNetworkFailure);
    };
    HttpPost(SignedRequest("sessions/refresh", Json{{"refreshToken", refreshToken_}}), onResponse, onNoAnswer,
             Access::Public);
}

void Session::FinishRefresh(std::optional<ErrorCode> failure) {
    // Copies only from here on: a callback may destroy the session.
    const AccessToken token = accessToken_;
    for (const PendingRefresh& pending : std::exchange(pendingRefreshes_, {})) {
        try {
            failure ? pending.onFailure(*failure) : pending.onSuccess(token);
        } catch (const std::exception& error) {
            WriteLog(LogLevel::Error, "Session", fmt::format("Exception during callback: {}", error.what()));
        }
    }
}

void Session::FindPlayers(IdType type, const std::vector<std::string>& ids, FindPlayersSuccessCallback onSuccess,
                          FailureCallback onFailure) {
    constexpr const char* kTypeNames[] = {"ID", "FACEBOOK_ID", "GAMECENTER_ID", "DUMMY_ID"};
    ThrowIfDisposed();
    RequireCallbacks(onSuccess, onFailure);
    const auto index = static_cast<std::size_t>(type);
    if (index >= std::size(kTypeNames)) return PostEvent([onFailure] { onFailure(ErrorOtherReason); });

    const auto onAnswer = [onSuccess](const Json& answer) {
        OtherPlayers players;
        for (const Json& player : Wire::Array(answer, "players")) {
            const std::string id = Wire::Text(player, "id");
            players[id] = {id, Wire::TextMap(Wire::Member(player, "data"), "public")};
        }
        onSuccess(players);
    };
    Query("players/query", Json{{"type", kTypeNames[index]}, {"values", ids}}, onAnswer, onFailure);
}

void Session::FindPlayer(const NetworkCredentials& credentials, FindPlayerSuccessCallback onSuccess,
                         FailureCallback onFailure) {
    RequireCallbacks(onSuccess, onFailure);
    const auto onAnswer = [onSuccess](const Json& answer) {
        const std::string id = Wire::Text(answer, "playerId");
        onSuccess(id.empty() ? std::nullopt : std::optional(id));
    };
    Query("networks/check", DescribeNetwork(credentials), onAnswer, onFailure);
}

void Session::Query(std::string_view endpoint, const Json& body, std::function<void(const Json&)> onAnswer,
                    FailureCallback onFailure) {
    const auto onResponse = [onAnswer, onFailure](const HttpResponse& response) {
        const Json answer = Wire::Object(response.body);
        response.status == Wire::kOk&& answer.is_object() ? onAnswer(answer) : onFailure(ErrorOf(response.status));
    };
    HttpPost(HarbexRequest::Builder(parameters_, "session", "1", endpoint).SetBody(body).Build(), onResponse,
             [onFailure](const std::string&) { onFailure(ErrorNetworkFailure); });
}

std::vector<std::string> Session::GetRequestHeaders() const {
    std::vector<std::string> lines;
    if (!accessToken_.Token.empty()) lines.push_back(fmt::format("{}: {}", kAccessTokenHeader, accessToken_.Token));
    lines.push_back(fmt::format("{}: {}", kAppEnvHeader, encodedAppEnv_));
    return lines;
}

std::optional<std::string> Session::GetAccountId() const {
    return player_ ? std::optional(player_->GetPlayerId()) : std::nullopt;
}

void Session::SetProfileField(const std::string& field, const Json& value) {
    ThrowIfDisposed();
    (*profileFields_)[field] = value;
}

void Session::SetProfileFields(const Json& fields) {
    ThrowIfDisposed();
    profileFields_->update(fields);
}

void Session::ClearProfileFields() {
    ThrowIfDisposed();
    profileFields_->clear();
}

std::string Session::GetProfileFieldsAsJsonString() const {
    return DumpJson(*profileFields_);
}

std::string Session::GetEnvironment(const IdentitySessionParameters& parameters) {
    const DeviceFacts& facts = Device::Facts();
    const Json device{{"deviceType", facts.model},    {"os", facts.osName},
                      {"osVersion", facts.osVersion}, {"id", RequireDeviceIds().DeviceIdentifier},
                      {"utcOffset", UtcOffset()},     {"locale", LocaleOrDefault(parameters.Locale)}};
    Json app{{"appId", parameters.ClientId},
             {"version", parameters.ClientVersion},
             {"distributionChannel", parameters.DistributionChannel},
             {"harbexSdkVersion", kSdkVersion}};
    AddBuildFacts(app, parameters);
    return DumpJson({{"device", device}, {"app", app}});
}

std::int64_t Session::GetTimeMillis() {
    const std::optional<std::int64_t>& reference = ClientState::Get().timeReference;
    return reference ? *reference + RealtimeMillis() : 0;
}

}  // namespace Harbex
