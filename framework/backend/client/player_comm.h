#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "framework/backend/client/player_messages.h"

namespace Harbex {

/// The player's direct messages and feeds. They live in memory; a pointer to one lasts until the next sync.
class PlayerComm : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, ErrorNetwork, ErrorInvalidParameters, ErrorOther);
    enum class MessageStatusUpdateMode { ReadUpToFeedIndex, ReadSingleMessage };

    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;
    using FeedListCallback = std::function<void(const std::vector<FeedInfo>&)>;
    using MessageSyncCallback = std::function<void(const Message& refreshed)>;

    /// `maxMessages` bounds what one sync brings, per feed and of the direct messages.
    PlayerComm(Session& session, std::vector<std::string> feedNames, int maxMessages);

    /// The feeds that `Sync` refreshes.
    const std::vector<std::string>& FeedNames() const { return feedNames_; }
    void SetFeedNames(std::vector<std::string> names) { feedNames_ = std::move(names); }

    const std::vector<DirectMessage>& GetDirectMessages() const { return directMessages_; }
    /// None when no feed of that name has been synchronised.
    const Feed* GetFeed(const std::string& name) const;
    const std::vector<FeedMessage>* GetFeedMessages(const std::string& name) const;

    void FetchAvailableFeeds(FeedListCallback onSuccess, ErrorCallback onError);
    void Sync(SuccessCallback onSuccess, ErrorCallback onError);
    void Sync(const Message& message, MessageSyncCallback onSuccess, ErrorCallback onError);

    void MarkMessageAsRead(const Message& message, MessageStatusUpdateMode mode, SuccessCallback onSuccess,
                           ErrorCallback onError);
    void ClaimMessageReward(const Message& message, SuccessCallback onSuccess, ErrorCallback onError);
    void ReportViewEvent(const Message& message, SuccessCallback onSuccess, ErrorCallback onError);
    /// An empty `elementName` throws `std::invalid_argument`.
    void ReportSurveyOpenedEvent(const Message& message, const std::string& elementName, SuccessCallback onSuccess,
                                 ErrorCallback onError);

private:
    /// Names a message for longer than a reference to it lasts. `feedId` is empty for a direct one.
    struct MessageKey {
        explicit MessageKey(const Message& message);
        std::string Path() const;
        Json ToJson() const;

        std::string feedId;
        std::string id;
    };

    void Call(HttpMethod method, const std::string& subPath, const Json& body,
              std::function<void(const Json&)> onAnswer, ErrorCallback onError);
    void Report(const Message& message, const Json& event, SuccessCallback onSuccess, ErrorCallback onError);
    FeedMessage* FindFeedMessage(const MessageKey& key);
    DirectMessage* FindDirectMessage(const MessageKey& key);
    void NoteRead(const MessageKey& key, MessageStatusUpdateMode mode);
    void NoteClaimed(const MessageKey& key);

    std::vector<std::string> feedNames_;
    int maxMessages_;
    std::vector<DirectMessage> directMessages_;
    std::vector<Feed> feeds_;
};

}  // namespace Harbex
