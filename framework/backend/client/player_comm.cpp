/*
 * Keeps local copies of a player's direct messages and feeds and brings them in line with what the
 * server has accepted. An operation on a message reduces it to a `MessageKey`, then gives `Call` a
 * path, a body and a handler for the answer. `Call` sends the request, sorts out failures and runs
 * the handler, which updates `directMessages_` or `feeds_` where needed before it calls back.
 * Handlers look messages up again by key, because a `Sync` may have replaced the lists while the
 * request was under way.
 */
#include "framework/backend/client/player_comm.h"

#include <algorithm>

#include "framework/backend/client/session.h"
#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

// Gives the first match, or null. The pointer leads into the range itself and is good only until
// that list is changed.
template <class Range, class Projection>
auto* FindBy(Range& range, const std::string& wanted, Projection projection) {
    const auto found = std::ranges::find(range, wanted, projection);
    return found == range.end() ? nullptr : &*found;
}

}  // namespace

// Copies the ids, so a handler can outlive the caller's message. The message's dynamic type
// decides: a key with an empty `feedId` means a direct message.
PlayerComm::MessageKey::MessageKey(const Message& message) : id(message.Id) {
    if (const auto* inFeed = dynamic_cast<const FeedMessage*>(&message)) feedId = inFeed->FeedId;
}

// Message "7" in feed "news" gives "/feeds/news/messages/7"; as a direct message it gives
// "/messages/7".
std::string PlayerComm::MessageKey::Path() const {
    return (feedId.empty() ? "" : "/feeds/" + PathSegment(feedId)) + "/messages/" + PathSegment(id);
}

Json PlayerComm::MessageKey::ToJson() const {
    Json json{{"messageId", id}};
    if (!feedId.empty()) json["feedId"] = feedId;
    return json;
}

PlayerComm::PlayerComm(Session& session, std::vector<std::string> feedNames, int maxMessages)
    : AsyncService("PlayerComm", &session), feedNames_(std::move(feedNames)), maxMessages_(maxMessages) {}

// Callers search by name, while the look-ups for a `MessageKey` go by the feed's id. The pointer
// must not be kept across a `Sync` of the whole lists, which rewrites `feeds_`.
const Feed* PlayerComm::GetFeed(const std::string& name) const {
    return FindBy(feeds_, name, &Feed::Name);
}

const std::vector<FeedMessage>* PlayerComm::GetFeedMessages(const std::string& name) const {
    const Feed* feed = GetFeed(name);
    // Null means that the feed is not known here; a known feed without messages gives an empty
    // list.
    return feed ? &feed->Messages : nullptr;
}

void PlayerComm::FetchAvailableFeeds(FeedListCallback onSuccess, ErrorCallback onError) {
    // Checked here because `Call` sees only the lambda that wraps `onSuccess`, and that is never
    // empty. `onError` is passed on as it is, so `Call` can check it.
    RequireCallbacks(onSuccess);
    const auto onAnswer = [onSuccess](const Json& answer) {
        onSuccess(Wire::Array(answer, "feeds").get<std::vector<FeedInfo>>());
    };
    Call(HttpMethod::Get, "/feeds", nullptr, onAnswer, std::move(onError));
}

void PlayerComm::Sync(SuccessCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    const auto onAnswer = [this, onSuccess](const Json& answer) {
        // Both lists are replaced, not merged, before the callback runs. Messages missing from the
        // answer are gone, and so is what was noted on them locally.
        Wire::Array(answer, "directMessages").get_to(directMessages_);
        Wire::Array(answer, "feeds").get_to(feeds_);
        onSuccess();
    };
    Call(HttpMethod::Post, "/messages/query", {{"feedNames", feedNames_}, {"maxMessages", maxMessages_}}, onAnswer,
         std::move(onError));
}

void PlayerComm::Sync(const Message& message, MessageSyncCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    const MessageKey key(message);
    const auto onAnswer = [this, key, onSuccess, onError](const Json& answer) {
        const auto direct = Wire::Array(answer, "directMessages").get<std::vector<DirectMessage>>();
        const auto feeds = Wire::Array(answer, "feeds").get<std::vector<Feed>>();
        const Feed* feed = FindBy(feeds, key.feedId, &Feed::Id);
        // `fresh` points into the answer's lists, so the reference given to `onSuccess` is good
        // only during that call. `known` may be null: the callback still gets the message, but it
        // is not added to the local lists.
        const auto take = [&]<class Kind>(const Kind* fresh, Kind* known) {
            // A successful answer that does not hold the message counts as a wrong parameter.
            if (!fresh) return onError(ErrorCode::ErrorInvalidParameters, "No such message");
            if (known) *known = *fresh;
            onSuccess(*fresh);
        };
        if (key.feedId.empty()) {
            take(FindBy(direct, key.id, &Message::Id), FindDirectMessage(key));
        } else {
            take(feed ? FindBy(feed->Messages, key.id, &Message::Id) : nullptr, FindFeedMessage(key));
        }
    };
    Json body = key.ToJson();
    // The body names one message, so one is the most that is asked for.
    body["maxMessages"] = 1;
    Call(HttpMethod::Post, "/messages/query", body, onAnswer, onError);
}

void PlayerComm::MarkMessageAsRead(const Message& message, MessageStatusUpdateMode mode, SuccessCallback onSuccess,
                                   ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    const MessageKey key(message);
    // "/read" serves only a single message in a feed. Direct messages, in whichever mode, and
    // reading up to a position both go to "/mark".
    const bool isSingleInFeed = !key.feedId.empty() && mode == MessageStatusUpdateMode::ReadSingleMessage;
    const auto onAnswer = [this, key, mode, onSuccess](const Json&) {
        // The local copy is brought up to date first, so `onSuccess` already sees the message as
        // read.
        NoteRead(key, mode);
        onSuccess();
    };
    Call(HttpMethod::Put, key.Path() + (isSingleInFeed ? "/read" : "/mark"), nullptr, onAnswer, std::move(onError));
}

void PlayerComm::ClaimMessageReward(const Message& message, SuccessCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    const MessageKey key(message);
    const Session* session = LiveSession();
    // Profile fields go along only for a message in a feed. Without a session the body stays null,
    // and `Call` reports the lack.
    const Json body = session && !key.feedId.empty() ? Wire::Variables(session->GetProfileFields()) : Json();
    const auto onAnswer = [this, key, onSuccess](const Json&) {
        NoteClaimed(key);
        onSuccess();
    };
    Call(HttpMethod::Put, key.Path() + "/claim", body, onAnswer, std::move(onError));
}

void PlayerComm::ReportViewEvent(const Message& message, SuccessCallback onSuccess, ErrorCallback onError) {
    Report(message, {{"type", "VIEW"}}, std::move(onSuccess), std::move(onError));
}

void PlayerComm::ReportSurveyOpenedEvent(const Message& message, const std::string& elementName,
                                         SuccessCallback onSuccess, ErrorCallback onError) {
    // Thrown to the caller directly, before the callbacks are checked or anything is sent.
    if (elementName.empty()) throw std::invalid_argument("The survey element's name is empty");
    Report(message, {{"type", "SURVEY_OPENED"}, {"elementName", elementName}}, std::move(onSuccess),
           std::move(onError));
}

void PlayerComm::Report(const Message& message, const Json& event, SuccessCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    Json body = MessageKey(message).ToJson();
    // Merges the event's members into the ids, giving for instance "messageId", "feedId" and
    // "type" side by side.
    body.update(event);
    Call(
        HttpMethod::Post, "/events", body, [onSuccess](const Json&) { onSuccess(); }, std::move(onError));
}

void PlayerComm::Call(HttpMethod method, const std::string& subPath, const Json& body,
                      std::function<void(const Json&)> onAnswer, ErrorCallback onError) {
    const Session* session = BeginOperation(onAnswer, onError, ErrorCode::ErrorOther);
    // `BeginOperation` has already posted the error to `onError`, so calling it here would report
    // the failure twice.
    if (!session) return;
    HarbexRequest::Builder request(session->GetParams(), "playercomm", "1",
                                   "players/" + PathSegment(PlayerId()) + subPath);
    // Null stands for no body at all, whereas an empty object would be sent.
    if (!body.is_null()) request.SetBody(body);
    const auto onResponse = [onAnswer, onError](const HttpResponse& response) {
        if (!response.IsSuccess()) {
            // Unauthorized is a client error too, but it concerns the token and not the
            // parameters, so it becomes `ErrorOther`, as server errors do.
            const bool isOurFault = Wire::IsClientError(response.status) && response.status != Wire::kUnauthorized;
            return onError(isOurFault ? ErrorCode::ErrorInvalidParameters : ErrorCode::ErrorOther,
                           Wire::Message(response));
        }
        const Json answer = Wire::Object(response.body);
        // An empty body is a valid answer for operations that need no data. A body with content
        // that does not yield an object is reported as malformed.
        answer.is_object() || response.body.empty() ? onAnswer(answer)
                                                    : onError(ErrorCode::ErrorOther, Wire::kMalformedPayload);
    };
    Send(method, request.Build(), onResponse,
         [onError](const std::string& message) { onError(ErrorCode::ErrorNetwork, message); });
}

FeedMessage* PlayerComm::FindFeedMessage(const MessageKey& key) {
    Feed* feed = FindBy(feeds_, key.feedId, &Feed::Id);
    return feed ? FindBy(feed->Messages, key.id, &Message::Id) : nullptr;
}

DirectMessage* PlayerComm::FindDirectMessage(const MessageKey& key) {
    // A key with a feed never matches here, so a direct message that happens to have the same id
    // is not touched.
    return key.feedId.empty() ? FindBy(directMessages_, key.id, &Message::Id) : nullptr;
}

void PlayerComm::NoteRead(const MessageKey& key, MessageStatusUpdateMode mode) {
    // The first reading time stays: marking the message again does not move it. The time comes
    // from the local clock, in whole milliseconds rounded down.
    if (DirectMessage* direct = FindDirectMessage(key); direct && !direct->ReadTime) {
        direct->ReadTime = std::chrono::floor<std::chrono::milliseconds>(Time::UtcNow()).time_since_epoch().count();
    }
    FeedMessage* marked = FindFeedMessage(key);
    if (!marked) return;
    marked->IsMessageRead = true;
    if (mode != MessageStatusUpdateMode::ReadUpToFeedIndex) return;
    // The feed is certain to be found, since `marked` was just found in it.
    for (FeedMessage& message : FindBy(feeds_, key.feedId, &Feed::Id)->Messages) {
        // With the marked message at position 5, those at 3 and 5 get both flags and one at 6
        // keeps its own. In the other mode `IsFeedIndexRead` is left alone.
        if (message.FeedPosition <= marked->FeedPosition) message.IsFeedIndexRead = message.IsMessageRead = true;
    }
}

void PlayerComm::NoteClaimed(const MessageKey& key) {
    Message* message = FindDirectMessage(key);
    if (!message) message = FindFeedMessage(key);
    // A `Sync` may have dropped the message meanwhile. The claim has still succeeded, so the
    // caller goes on to `onSuccess`.
    if (!message) return;
    for (auto& element : message->ContentElements) {
        if (const auto* reward = dynamic_cast<const RewardContentElement*>(element.get())) {
            // Copies of a message share its elements through their pointers, so the reward is
            // replaced by a changed copy. Messages handed out earlier keep the state they had.
            const auto claimed = std::make_shared<RewardContentElement>(*reward);
            claimed->IsClaimable = false;
            claimed->IsClaimed = true;
            element = claimed;
        }
    }
}

}  // namespace Harbex
