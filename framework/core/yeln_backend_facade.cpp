/*
 * Gives static access to the session, storage, assets, messages and calendar of the current
 * handler. The handler is looked up afresh in each call and nothing is cached, so a call made
 * after a restart reaches the new services. GetCurrentSession, GetCurrentPlayer and the three list
 * getters answer null without a handler; the other functions require one. Those that return a task
 * are plain functions, so the lookup happens at the call and not at the await.
 */
#include "framework/core/yeln_backend_facade.h"

#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/core/yeln_framework.h"

namespace YelnGames::Framework {
namespace {

bool HasHandler() {
    return YelnFramework::frameworkHandler != nullptr;
}

// Follows the pointer without a test, so a handler must exist; HasHandler answers that. The result
// refers to a member of the handler and must not be kept longer than the handler lives.
const FrameworkServices& Services() {
    return YelnFramework::frameworkHandler->Services();
}

}  // namespace

std::optional<std::string> YelnBackendFacade::GetHarbexAccountId() {
    return Services().session.GetHarbexAccountId();
}

ISessionAdapter* YelnBackendFacade::GetCurrentSession() {
    return HasHandler() ? &Services().session.Get() : nullptr;
}

// The null from a missing handler is passed on as a null player. If the handler has no session
// yet, the throw from GetCurrentSession passes through here. The caller owns the returned adapter.
std::unique_ptr<IPlayerAdapter> YelnBackendFacade::GetCurrentPlayer() {
    const ISessionAdapter* session = GetCurrentSession();
    return session ? session->GetCurrentPlayer() : nullptr;
}

bool YelnBackendFacade::IsPlayerBanned() {
    return Services().session.IsPlayerBanned();
}

Harbex::Timestamp YelnBackendFacade::GetBannedUntil() {
    return Services().session.GetBannedUntil();
}

HarbexStorageService& YelnBackendFacade::Storage() {
    return Services().storage;
}

bool YelnBackendFacade::IsAssetsReady() {
    return Services().assets.IsReady();
}

bool YelnBackendFacade::IsAssetsMetaDataFetched() {
    return Services().assets.IsMetaDataFetched();
}

// The callbacks and the token are taken by value and moved on, so copies that the caller keeps
// stay usable after the call.
Task<bool> YelnBackendFacade::LoadAssetMetaDatas(AssetsClient::MetadataCallback onSuccess,
                                                 AssetsClient::ErrorCallback onError, std::stop_token cancellation) {
    return Services().assets.LoadMetaData(std::move(onSuccess), std::move(onError), std::move(cancellation));
}

Task<bool> YelnBackendFacade::LoadAssets(AssetsClient::Names names, AssetsClient::SuccessCallback onSuccess,
                                         AssetsClient::ErrorCallback onError, AssetsClient::ProgressCallback onProgress,
                                         std::stop_token cancellation) {
    return Services().assets.Load(std::move(names), std::move(onSuccess), std::move(onError), std::move(onProgress),
                                  std::move(cancellation));
}

Task<bool> YelnBackendFacade::LoadAllAssets(AssetsClient::SuccessCallback onSuccess,
                                            AssetsClient::ErrorCallback onError,
                                            AssetsClient::ProgressCallback onProgress, std::stop_token cancellation) {
    return Services().assets.LoadAll(std::move(onSuccess), std::move(onError), std::move(onProgress),
                                     std::move(cancellation));
}

// Hands on the service's own reference. Don't keep it across a restart, which brings new services;
// the names from GetAssetNames are a value and can be kept.
const HarbexAssetsService::MetaData& YelnBackendFacade::GetAssetMetaDatas() {
    return Services().assets.GetMetaData();
}

Harbex::Assets::Names YelnBackendFacade::GetAssetNames() {
    return Services().assets.GetNames();
}

// An empty result from the service is passed on as it is, so callers have to test it before using
// the path.
std::optional<std::string> YelnBackendFacade::GetAssetPath(const std::string& assetName) {
    return Services().assets.GetPath(assetName);
}

bool YelnBackendFacade::IsPlayerCommReady() {
    return Services().playerComm.IsReady();
}

Task<> YelnBackendFacade::FetchFeeds() {
    return Services().playerComm.FetchFeeds();
}

Task<> YelnBackendFacade::SyncFeeds() {
    return Services().playerComm.SyncFeeds();
}

Task<> YelnBackendFacade::SyncPlayerComm() {
    return Services().playerComm.Sync();
}

// Tests for the handler first, so it can be called before the framework runs. The caller does not
// own the list.
const std::vector<std::string>* YelnBackendFacade::GetFeedNames() {
    return HasHandler() ? Services().playerComm.GetFeedNames() : nullptr;
}

// Unlike the list getters around it, this one does not test for a handler, so it can't be called
// before the framework runs.
const Harbex::Feed* YelnBackendFacade::GetFeed(const std::string& feedName) {
    return Services().playerComm.GetFeed(feedName);
}

const std::vector<Harbex::FeedMessage>* YelnBackendFacade::GetFeedMessages(const std::string& feedName) {
    return HasHandler() ? Services().playerComm.GetFeedMessages(feedName) : nullptr;
}

const std::vector<Harbex::DirectMessage>* YelnBackendFacade::GetDirectMessages() {
    return HasHandler() ? Services().playerComm.GetDirectMessages() : nullptr;
}

bool YelnBackendFacade::HasNewMessage() {
    return Services().playerComm.HasNewMessage();
}

// This layer passes the message on by reference and makes no copy of it. The same holds for the
// reward, view event and survey calls below.
Task<bool> YelnBackendFacade::MarkMessageAsRead(const Harbex::Message& message) {
    return Services().playerComm.MarkMessageAsRead(message);
}

Task<bool> YelnBackendFacade::ClaimMessageReward(const Harbex::Message& message) {
    return Services().playerComm.ClaimMessageReward(message);
}

Task<bool> YelnBackendFacade::ReportMessageViewEvent(const Harbex::Message& message) {
    return Services().playerComm.ReportViewEvent(message);
}

void YelnBackendFacade::ShowSurvey(const Harbex::Message& message, std::function<void()> onOpen,
                                   std::function<void()> onClose, std::function<void()> onComplete) {
    Services().playerComm.ShowSurvey(message, std::move(onOpen), std::move(onClose), std::move(onComplete));
}

bool YelnBackendFacade::HasContainsSurvey(const Harbex::Message& message) {
    return Services().playerComm.HasContainsSurvey(message);
}

// The returned task carries the result. The calendars themselves are read through GetCalendars or
// TryGetCalendarById.
Task<bool> YelnBackendFacade::FetchCalendar(std::string calendarId, std::stop_token cancellation) {
    return Services().liveOpsCalendar.FetchCalendar(std::move(calendarId), std::move(cancellation));
}

// A reference from the service, with the same lifetime rule as the asset metadata: fetch it again
// after a restart.
const HarbexLiveOpsCalendar::CalendarMap& YelnBackendFacade::GetCalendars() {
    return Services().liveOpsCalendar.Calendars();
}

const HarbexLiveOpsCalendar::CalendarData* YelnBackendFacade::TryGetCalendarById(const std::string& calendarId) {
    return Services().liveOpsCalendar.TryGetCalendarById(calendarId);
}

}  // namespace YelnGames::Framework
