/*
 * Declares the static backend calls, which forward to the services of the current handler. The
 * storage calls are templates and so have their bodies here; they reach the service through the
 * private Storage function, whose body is in the source file. That way code that includes this
 * header does not need the handler's header. There is no instance state, and what is returned by
 * pointer or reference belongs to the services.
 */
#pragma once

#include "framework/backend/harbex_assets_service.h"
#include "framework/backend/harbex_live_ops_calendar.h"
#include "framework/backend/harbex_player_comm_service.h"
#include "framework/backend/harbex_storage_service.h"
#include "framework/backend/session_contracts.h"

namespace YelnGames::Framework {

/// The backend half of `YelnFramework`. Each operation is described at the service that it forwards to.
class YelnBackendFacade {
public:
    using AssetsClient = Harbex::Assets;

    // The session.
    static std::optional<std::string> GetHarbexAccountId();
    /// None without a handler. Throws when the handler has made no session yet.
    static ISessionAdapter* GetCurrentSession();
    // Hands over ownership, unlike GetCurrentSession, whose plain pointer must not be deleted.
    static std::unique_ptr<IPlayerAdapter> GetCurrentPlayer();
    static bool IsPlayerBanned();
    static Harbex::Timestamp GetBannedUntil();

    // Cloud storage.
    template <class T>
    static Task<StoragePayload<T>> Get(std::string key) {
        // T appears in no parameter, so the caller has to name it, as in Get<int>(key).
        return Storage().Get<T>(std::move(key));
    }
    // Reads one key for several accounts. T is the type of a single value: Get<int> with two
    // account ids gives a payload whose type is a map from string to int, not an int.
    template <class T>
    static Task<StoragePayload<std::map<std::string, T>>> Get(std::vector<std::string> accountIds, std::string key) {
        return Storage().Get<T>(std::move(accountIds), std::move(key));
    }
    // T can be deduced from the value here, so passing 5 stores an int. If the reader will ask for
    // another type, name T explicitly so that both sides agree.
    template <class T>
    static Task<StoragePayload<T>> Set(std::string key, T value, Harbex::Storage::DataSetConflictCallback onConflict,
                                       Harbex::Storage::UploadMode uploadMode) {
        return Storage().Set<T>(std::move(key), std::move(value), std::move(onConflict), uploadMode);
    }

    // Remote assets.
    static bool IsAssetsReady();
    static bool IsAssetsMetaDataFetched();
    // A default-made stop_token has no stop source behind it and never reports a stop, so a caller
    // that may want to cancel the load has to pass a token of its own.
    static Task<bool> LoadAssetMetaDatas(AssetsClient::MetadataCallback onSuccess, AssetsClient::ErrorCallback onError,
                                         std::stop_token cancellation = {});
    static Task<bool> LoadAssets(AssetsClient::Names names, AssetsClient::SuccessCallback onSuccess,
                                 AssetsClient::ErrorCallback onError, AssetsClient::ProgressCallback onProgress,
                                 std::stop_token cancellation = {});
    static Task<bool> LoadAllAssets(AssetsClient::SuccessCallback onSuccess, AssetsClient::ErrorCallback onError,
                                    AssetsClient::ProgressCallback onProgress, std::stop_token cancellation = {});
    static const HarbexAssetsService::MetaData& GetAssetMetaDatas();
    static AssetsClient::Names GetAssetNames();
    static std::optional<std::string> GetAssetPath(const std::string& assetName);

    // Player messages. The three lists are none without a handler.
    static bool IsPlayerCommReady();
    static Task<> FetchFeeds();
    static Task<> SyncFeeds();
    static Task<> SyncPlayerComm();
    static const std::vector<std::string>* GetFeedNames();
    static const Harbex::Feed* GetFeed(const std::string& feedName);
    static const std::vector<Harbex::FeedMessage>* GetFeedMessages(const std::string& feedName);
    static const std::vector<Harbex::DirectMessage>* GetDirectMessages();
    static bool HasNewMessage();
    static Task<bool> MarkMessageAsRead(const Harbex::Message& message);
    static Task<bool> ClaimMessageReward(const Harbex::Message& message);
    static Task<bool> ReportMessageViewEvent(const Harbex::Message& message);
    // Returns no task, so the three callbacks are the only way this call gives the caller to
    // follow the survey.
    static void ShowSurvey(const Harbex::Message& message, std::function<void()> onOpen, std::function<void()> onClose,
                           std::function<void()> onComplete);
    static bool HasContainsSurvey(const Harbex::Message& message);

    // The live-operations calendar.
    static Task<bool> FetchCalendar(std::string calendarId = {}, std::stop_token cancellation = {});
    static const HarbexLiveOpsCalendar::CalendarMap& GetCalendars();
    static const HarbexLiveOpsCalendar::CalendarData* TryGetCalendarById(const std::string& calendarId);

private:
    // Needs a running handler, and so do the storage templates above, since they all go through
    // it.
    static HarbexStorageService& Storage();
};

}  // namespace YelnGames::Framework
