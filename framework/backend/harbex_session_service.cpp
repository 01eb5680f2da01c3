/*
 * Logs the player in, by restoring a session or by registering, and keeps the account's identity
 * in the preferences. `Init` must create the session first; `DoLogin` then picks the attempt and
 * `Run` starts it. The outcome handlers set the ready, ban and login flags, drive the repeats and
 * end the task that `Init` gave out. The login flags live in the `HarbexHandler`. The rest works
 * on the same session: linked networks, the erasure dialog and the search for a player's progress
 * in the cloud.
 */
#include "framework/backend/harbex_session_service.h"

#include "engine/async/waits.h"
#include "engine/base/crypto.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_counter.h"
#include "framework/backend/client/application.h"
#include "framework/backend/client/privacy_dialogs.h"
#include "framework/backend/harbex_exception.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/server_request_handler.h"
#include "framework/backend/session_adapters.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

using Harbex::CodeName;
using Harbex::Session;

constexpr char kTag[] = "HarbexSessionService";
constexpr char kAccountIdKey[] = "YelnGames.Framework.Harbex.Session.AccountId";
constexpr char kLastUserIdKey[] = "LastUserId";
constexpr char kLastCustomerIdKey[] = "LastCustomerId";
constexpr char kPreviousCustomerIdKey[] = "PreviousCustomerId";
constexpr char kSessionCountKey[] = "HarbexSessionCount";
// Marks ids made on this device before a login. Stored ids carry it, so a changed prefix would
// keep their folders from being moved.
constexpr char kLocalUserPrefix[] = "Local-";
constexpr Seconds kProgressTimeout = 25s;

/// Having no folder yet is the usual case, and no failure here is worth failing a login for.
void MoveUserFolder(const std::string& fromUser, const std::string& toUser) {
    // The ids become folder names, so one that is not a plain file name must not be joined to the
    // path.
    if (!IsPlainFileName(fromUser) || !IsPlainFileName(toUser)) return;
    const std::filesystem::path users = HarbexSessionService::PersistentDataPath();
    std::error_code ignored;
    // An existing folder of the target user wins, and the other one is left where it is.
    if (!std::filesystem::exists(users / toUser, ignored))
        std::filesystem::rename(users / fromUser, users / toUser, ignored);
}

}  // namespace

Task<> WaitUntilReady(const ISessionProvider& provider) {
    if (provider.IsReady()) return {};
    // `provider` is held by reference and must outlive the wait.
    return WaitUntil([&provider] { return provider.IsReady(); });
}

HarbexSessionService::HarbexSessionService(const YelnFrameworkSettings& settings, ExpBackoff& backoff,
                                           SessionAdapterFactory& factory, HarbexHandler& handler,
                                           Lazy<ServerRequestHandler> requestHandler)
    : settings_(settings), backoff_(backoff), factory_(factory), handler_(handler), requestHandler_(requestHandler) {
    // Each repeat is a full `DoLogin`, which chooses anew between restoring and registering.
    backoff_.Init([this] { DoLogin(); }, {}, "HandleSession");
}

HarbexSessionService::~HarbexSessionService() {
    EndLifetime();  // Before the session goes, whose end would resume what waits for it.
}

Task<> HarbexSessionService::RetryLogin(bool force, bool forceFetchAssets) {
    // Cleared before it is read below, so `force` gets a logged-in player past the check, as
    // `forceFetchAssets` does without clearing anything. A login in progress stops the call
    // whatever the arguments.
    if (force) handler_.SetIsLoggedIn(false);
    const bool isLoggedIn = handler_.IsSessionLoggedIn();
    if ((isLoggedIn && !forceFetchAssets) || handler_.IsLoginInProgress()) return {};
    YelnLog::Log(kTag, isLoggedIn ? "RetryLogin - already logged in - fetching assets retry" : "RetryLogin");
    return DoLogin();
}

Task<> HarbexSessionService::Init() {
    DropSession();
    // Whoever still waits for an earlier session's first outcome gets this one's.
    if (!completionSource_ || completionSource_->IsDone()) completionSource_.emplace();
    session_ = factory_.Create(settings_);
    return completionSource_->GetTask();
}

ISessionAdapter& HarbexSessionService::Get() const {
    if (!session_) throw Harbex::InvalidOperationError("The Harbex session has not been created yet");
    return *session_;
}

Task<ISessionAdapter*> HarbexSessionService::GetAsync() {
    if (!session_) {
        YelnLog::LogE(kTag, "Harbex session is null. Creating new instance!");
        // `Init` starts no login, so this waits for the first outcome of one started elsewhere.
        // That may be a failure: the session given back need not be logged in.
        const Task<> firstOutcome = Init();
        co_await firstOutcome;
    }
    co_return &Get();
}

std::optional<std::string> HarbexSessionService::GetHarbexAccountId() const {
    const std::optional<std::string> current = session_ ? session_->GetAccountId() : std::nullopt;
    // Falls back on the id stored at the last successful login, so that the account is known
    // before this run's login.
    return current ? current : Preferences::FindString(kAccountIdKey);
}

Harbex::Timestamp HarbexSessionService::GetBannedUntil() const {
    if (!isPlayerBanned_) YelnLog::LogW(kTag, "Player is not banned!");
    return bannedUntil_;
}

void HarbexSessionService::Dispose() {
    DropSession();
    // Emptied before the cancellation, so that code it resumes finds no old source here.
    if (const auto source = std::exchange(completionSource_, std::nullopt)) source->SetCancelled();
    // A repeat after this would call `Get` without a session, which throws.
    backoff_.Stop();
}

void HarbexSessionService::DropSession() {
    isReady_ = false;
    if (!session_) return;
    // An attempt that is running ends with its session, and never gets to clear its flag.
    handler_.SetIsLoginInProgress(false);
    handler_.SetIsLoggedIn(false);
    // Comes last: the session's end may resume waiting code, which must find the flags cleared.
    session_.reset();
}

Task<> HarbexSessionService::DoLogin() {
    YelnLog::Log(kTag, "Starting Harbex DoLogin");
    if (handler_.IsLoginInProgress()) {
        YelnLog::Log(kTag, "Trying to DoLogin multiple times! Abort!");
        co_return;
    }
    // Fetched before the flag is set: `Get` throws without a session, and a flag left set would
    // block later logins.
    ISessionAdapter& session = Get();
    handler_.SetIsLoginInProgress(true);
    const bool isRestorable = Session::HasRestorableSession();
    YelnLog::Log(kTag, fmt::format("Has restorable session: {}", isRestorable ? "True" : "False"));
    const Task<bool> attempt = Run(session, isRestorable ? Attempt::Restore : Attempt::Registration);
    // A retry on a session that is logged in already is refused without a word to the server: no new login to count.
    const bool loggedIn = co_await attempt;
    if (loggedIn && handler_.IsSessionLoggedIn()) OnHarbexLogin();
    // The handler's `IsLoggedIn` turns true only here, after `OnHarbexLogin` has moved the folder
    // and stored the ids.
    handler_.SetIsLoginInProgress(false);
}

Task<bool> HarbexSessionService::Run(ISessionAdapter& session, Attempt attempt) {
    const CompletionSource<bool> answered;
    // Taken before the request starts, and tied to the session: if that goes without an answer,
    // the task ends as cancelled.
    const Task<bool> result = session.GetAdaptee().EndWithService(answered.GetTask());
    const auto onSuccess = [this, attempt, answered] {
        // Handled before the result is set, so `DoLogin` resumes with the flags already up to
        // date.
        OnAttemptSucceeded(attempt);
        answered.SetResult(true);
    };
    const auto onFailure = [this, attempt, answered](Session::ErrorCode code) {
        OnAttemptFailed(attempt, code);
        answered.SetResult(false);
    };
    attempt == Attempt::Restore ? session.Restore(onSuccess, onFailure) : session.RegisterPlayer(onSuccess, onFailure);
    return result;
}

void HarbexSessionService::OnAttemptSucceeded(Attempt attempt) {
    backoff_.Stop();
    YelnLog::Log(kTag, attempt == Attempt::Restore ? "Harbex.Session successfully initialized. Player restored"
                                                   : "Harbex.Session successfully initialized. Player registered.");
    isReady_ = true;
    if (std::exchange(isPlayerBanned_, false)) {
        bannedUntil_ = Harbex::Timestamp::min();
        YelnLog::Log(kTag, "Player ban removed.");
    }
    Preferences::SetString(kAccountIdKey, session_->GetAccountId().value_or(""));
    handler_.SetIsLoggedIn(true);
    // Comes after the flags, since whoever awaits `Init` may look at them at once.
    CompleteInit();
}

void HarbexSessionService::OnAttemptFailed(Attempt attempt, Session::ErrorCode code) {
    const std::optional<Session::FailureDetails> details = session_->GetFailureDetails();
    if (code == Session::ErrorCode::ErrorBanned) {
        if (details) bannedUntil_ = details->BannedUntil;
        isPlayerBanned_ = true;
        YelnLog::LogW(kTag, "Player Banned!");
    }
    YelnLog::Log(kTag, (attempt == Attempt::Restore ? "Failed to initialize Session, restore failed: "
                                                    : "Failed to init Session, unable to register player: ") +
                           CodeName(code));
    // Registering replaces the stored token, so trouble that will pass must never lead to it.
    const bool isTokenRefused = code == Session::ErrorCode::ErrorOtherReason && !(details && details->IsTemporary);
    // `ErrorOtherReason` marked temporary keeps the token for the next restore; the same code
    // unmarked, or without details, leads to a registration. Any other code, such as a ban, does
    // not.
    if (attempt == Attempt::Restore && isTokenRefused) RegisterInstead();
    // Restarted after every failure, a ban included; a later success stops it.
    backoff_.Restart();
    // A failure is an outcome too, so those who await `Init` go on without a login.
    CompleteInit();
}

Task<> HarbexSessionService::RegisterInstead() {
    // Calls `Run` directly, since `DoLogin` would refuse: the failed restore still holds the login
    // flag.
    const Task<bool> registration = Run(Get(), Attempt::Registration);
    const bool registered = co_await registration;
    // `DoLogin` sees only the failed restore, so this login is recorded here.
    if (registered && handler_.IsSessionLoggedIn()) OnHarbexLogin();
}

void HarbexSessionService::CompleteInit() {
    // Called after each attempt, but only the first outcome counts. After `Dispose` there is no
    // source.
    if (completionSource_) completionSource_->SetResult();
}

void HarbexSessionService::OnHarbexLogin() {
    const std::string accountId = GetHarbexAccountId().value_or("");
    // Read before the account id replaces it below, since it names the folder to move.
    const std::string localUser = CurrentUserId();
    YelnLog::Log(kTag, "Harbex login to account " + accountId + ", local current user is " + localUser);
    if (accountId.empty()) {
        YelnLog::LogW(kTag, "Invalid state: Harbex logged in but account Id is empty!");
    } else {
        if (localUser.starts_with(kLocalUserPrefix)) MoveUserFolder(localUser, accountId);
        const std::string customer = session_->GetCurrentPlayer()->GetCustomerId().value_or("");
        // With `A` stored and `B` logged in, `A` becomes the previous customer. A first login
        // finds nothing stored, and a repeated one finds `B` again, so both leave that key alone.
        if (const std::string last = Preferences::GetString(kLastCustomerIdKey); !last.empty() && last != customer) {
            YelnLog::Log(kTag, "Account switched from " + last + " to " + customer);
            Preferences::SetString(kPreviousCustomerIdKey, last);
        }
        Preferences::SetString(kLastUserIdKey, accountId);
        Preferences::SetString(kLastCustomerIdKey, customer);
        IncrementStoredCounter(kSessionCountKey);
        Preferences::Save();
    }
    YelnLog::Log(kTag, fmt::format("Session logged in. AccountId: {}\nSession hash: {}", accountId,
                                   session_->GetAdaptee().Id().index));
}

std::string HarbexSessionService::CurrentUserId() {
    // The first use makes a local id and saves it at once, so the user's folder keeps its name in
    // later runs until a login replaces it.
    if (Preferences::GetString(kLastUserIdKey).empty()) {
        Preferences::SetString(kLastUserIdKey, kLocalUserPrefix + Crypto::NewGuid());
        Preferences::Save();
    }
    return Preferences::GetString(kLastUserIdKey);
}

std::filesystem::path HarbexSessionService::PersistentDataPath() {
    return Device::DataPath() / "users";
}

std::string HarbexSessionService::DistributionChannel() {
    switch (Device::Facts().platform) {
        case Platform::Ios:
            return "Apple";
        case Platform::Android:
            return "GooglePlay";
    }
    return "Quarn";
}

std::stop_token HarbexSessionService::RefreshToken() {
    return Renew(tokenSource_);
}

Harbex::Player::Networks HarbexSessionService::ConnectedNetworks() const {
    const bool hasPlayer = session_ && session_->GetCurrentPlayer()->GetPlayerId();
    return hasPlayer ? session_->GetCurrentPlayer()->GetNetworks() : Harbex::Player::Networks();
}

Task<> HarbexSessionService::RemoveNetwork(Harbex::NetworkProvider network) {
    using Code = Harbex::Player::ErrorCode;
    YelnLog::Log(kTag, "Removing network: " + CodeName(network));
    const Task<> removal = Bridge(
        Get().GetAdaptee(), [&](auto... callbacks) { Get().GetCurrentPlayer()->RemoveNetwork(network, callbacks...); });
    try {
        co_await removal;
        YelnLog::Log(kTag, "Removed network " + CodeName(network));
    } catch (const HarbexException<Code>& error) {
        // A network failure is not logged. The caller learns of neither kind, as the task ends
        // normally.
        if (error.ErrorCode() != Code::ErrorNetworkFailure)
            YelnLog::LogE(kTag, "Failed to remove network " + CodeName(error.ErrorCode()));
    }
}

Task<> HarbexSessionService::CheckErasure() {
    co_await WaitUntilReady(*this);
    if (currentUserLoginStatus_ == UserLoginStatus::NewUser) {
        Log::Info("CheckGDPR not checking erasure for new user");
        co_return;
    }
    YelnLog::Log(kTag, "GDPR Erasure dialog");
    // Lives in the coroutine, so it outlasts both waits below; each of the two tasks is tied to
    // it.
    Harbex::ErasureDialog dialog(Get().GetAdaptee());
    const Task<> initialized = Bridge(dialog, [&](auto... callbacks) { dialog.Initialize(callbacks...); });
    YelnLog::Log(kTag, "GDPR Erasure dialog wait until initialized");
    try {
        co_await initialized;
    } catch (const HarbexException<Harbex::ErasureDialog::ErrorCode>&) {
        YelnLog::Log(kTag, "GDPR Erasure dialog failed");
        co_return;
    }
    YelnLog::Log(kTag, "GDPR Erasure dialog success");
    const Task<> dismissed = Bridge(dialog, [&](auto onDismissed, auto) { dialog.Show(onDismissed); });
    co_await dismissed;
}

void HarbexSessionService::EraseUser() {
    if (!isReady_) {
        YelnLog::LogE(kTag, "Erasing process is canceled. Harbex session is not ready!");
        return;
    }
    // Erases nothing itself: it opens the privacy page at its erasure part, and the restart is
    // then asked for without looking at an outcome.
    Harbex::PrivacyWeb::Open(Get().GetAdaptee(), "en_EN", {{"scrollToErasure", "true"}});
    handler_.RestartFromSplashScreen();
}

Task<> HarbexSessionService::CheckForExistingProgress(Harbex::NetworkCredentials credentials,
                                                      std::function<void(CloudProgress)> callback,
                                                      ConflictCallback onConflict) {
    YelnLog::LogW(kTag, "Check: " + CodeName(credentials.Provider) + " " + credentials.GetNetworkName());
    const Task<CloudProgress> search = FindProgress(credentials, onConflict);
    const CloudProgress result = co_await search;
    // Errors arrive here as a result too. The callback is not tested first, so it must not be
    // empty.
    callback(result);
}

Task<CloudProgress> HarbexSessionService::FindProgress(Harbex::NetworkCredentials credentials,
                                                       ConflictCallback onConflict) {
    using Found = std::optional<std::string>;
    // An empty optional is a search that worked and found nobody; a failed search arrives as an
    // exception.
    const Task<Found> search =
        Bridge<Found>(Get().GetAdaptee(), [&](auto... callbacks) { Get().FindPlayer(credentials, callbacks...); });
    Found playerId;
    try {
        playerId = co_await search;
    } catch (const HarbexException<Session::ErrorCode>& error) {
        YelnLog::LogE(kTag, "Error while searching for player: " + CodeName(error.ErrorCode()));
        co_return CloudProgress::Error;
    }
    if (!playerId) {
        YelnLog::Log(kTag, "FindPlayer no player found");
        co_return CloudProgress::NotFound;
    }

    const auto request = std::make_shared<RequestPublicPlayerProgress>(*playerId);
    // The outcome is read from `request` afterwards, so the callback does nothing.
    const Task<> run = requestHandler_->Run<PlayerPublicStateResponse>(
        request, [](auto, const auto&) {}, RequestType::Optional, kProgressTimeout);
    co_await run;
    if (request->ErrorCode != GameRequestError::NoError) {
        YelnLog::LogE(kTag, "Error retrieving player progress! " + CodeName(request->ErrorCode));
        co_return CloudProgress::Error;
    }
    YelnLog::LogW(kTag, "Player found: " + *playerId);
    const CompletionSource<CloudProgress> choice;
    // `onConflict` must give its decision to `choice`: the wait below has no limit, and the value
    // becomes the result.
    onConflict(choice);
    co_return co_await choice.GetTask();
}

}  // namespace YelnGames::Framework
