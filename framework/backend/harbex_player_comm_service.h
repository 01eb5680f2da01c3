#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "framework/backend/client/player_comm.h"

namespace YelnGames::Framework {

class ISessionProvider;

/// The player's messages, feeds and surveys. Failures of the backend are logged, never thrown. Before `Init` has
/// ended the queries answer none, the reports false, and the other operations do nothing.
class HarbexPlayerCommService : public Object, public IDisposable {
public:
    using Action = std::function<void()>;

    explicit HarbexPlayerCommService(ISessionProvider& sessionService) : sessionService_(sessionService) {}

    /// Waits for the login, without a limit.
    Task<> Init();
    bool IsReady() const { return playerComm_ != nullptr; }
    void Dispose() override { playerComm_.reset(); }

    /// Learns which feeds there are.
    Task<> FetchFeeds();
    /// Refreshes the direct messages and the known feeds.
    Task<> Sync();
    Task<> SyncFeeds() { return Sync(); }
    void SyncMessage(const Harbex::Message& message, Harbex::PlayerComm::MessageSyncCallback onSuccess,
                     Harbex::PlayerComm::ErrorCallback onError);

    // What these point to lasts until the next sync.
    const std::vector<std::string>* GetFeedNames() const;
    const Harbex::Feed* GetFeed(const std::string& name) const;
    const std::vector<Harbex::FeedMessage>* GetFeedMessages(const std::string& name) const;
    const std::vector<Harbex::DirectMessage>* GetDirectMessages() const;

    bool HasNewMessage() const;
    bool HasContainsSurvey(const Harbex::Message& message) const { return !message.GetSurveyContentElements().empty(); }
    /// `onComplete` runs after `onClose`, if the survey's reward has become claimable. Each callback may be empty.
    void ShowSurvey(const Harbex::Message& message, Action onOpen, Action onClose, Action onComplete);

    Task<bool> MarkMessageAsRead(const Harbex::Message& message);
    Task<bool> ClaimMessageReward(const Harbex::Message& message);
    Task<bool> ReportViewEvent(const Harbex::Message& message);

private:
    using ClientCall = std::function<void(Harbex::PlayerComm::SuccessCallback, Harbex::PlayerComm::ErrorCallback)>;

    Task<bool> Report(ClientCall call, const char* successLine, const char* failureLine);
    void LogSyncedMessages() const;
    void CheckSurveyReward(const Harbex::Message& message, Action onComplete);

    ISessionProvider& sessionService_;
    std::unique_ptr<Harbex::PlayerComm> playerComm_;
};

}  // namespace YelnGames::Framework
