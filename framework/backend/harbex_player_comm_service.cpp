/*
 * Wraps the client's `PlayerComm`, which exists from the end of `Init` until `Dispose`; its
 * absence is what "not ready" means here. `FetchFeeds` tells the client which feeds there are,
 * `Sync` refreshes their messages, and the queries then hand out pointers into the client's own
 * data. Awaited operations go through `Bridge`, which turns an error code into a `Failure` that is
 * caught and logged. Surveys use plain callbacks instead, because they continue when the browser
 * reports back.
 */
#include "framework/backend/harbex_player_comm_service.h"

#include <algorithm>

#include "engine/base/json.h"
#include "framework/backend/client/application.h"
#include "framework/backend/harbex_exception.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/yeln_log.h"

namespace YelnGames::Framework {
namespace {

using Harbex::CodeName;
using Harbex::PlayerComm;
using Failure = HarbexException<PlayerComm::ErrorCode>;

constexpr char kTag[] = "HarbexPlayerComm";
constexpr int kMaxMessagesFetched = 50;

void Say(const std::string& message) {
    YelnLog::Log(kTag, message);
}

/// A copy that keeps the message's kind, for work that outlasts the next sync.
std::shared_ptr<const Harbex::Message> Keep(const Harbex::Message& message) {
    // Copying through the base type would cut off what a `FeedMessage` adds, so the derived kind
    // is tried first.
    if (const auto* inFeed = dynamic_cast<const Harbex::FeedMessage*>(&message))
        return std::make_shared<Harbex::FeedMessage>(*inFeed);
    return std::make_shared<Harbex::Message>(message);
}

}  // namespace

Task<> HarbexPlayerCommService::Init() {
    co_await WaitUntilReady(sessionService_);
    // Checked after the wait, since another call may have made the client meanwhile. Replacing it
    // would leave the queries' pointers dangling.
    if (IsReady()) co_return;
    try {
        const ISessionAdapter* session = co_await sessionService_.GetAsync();
        // The client starts without feed names; `FetchFeeds` supplies them.
        playerComm_ =
            std::make_unique<PlayerComm>(session->GetAdaptee(), std::vector<std::string>(), kMaxMessagesFetched);
    } catch (const std::exception& error) {
        Say(fmt::format("Failed to initialize Harbex PlayerComm: {}", error.what()));
        throw;
    }
}

Task<> HarbexPlayerCommService::FetchFeeds() {
    using Feeds = std::vector<Harbex::FeedInfo>;
    if (!IsReady()) co_return;
    Say("Message feed list fetch from Harbex started");
    // `callbacks` is the pair made by `Bridge`, success first.
    const Task<Feeds> fetch =
        Bridge<Feeds>(*playerComm_, [this](auto... callbacks) { playerComm_->FetchAvailableFeeds(callbacks...); });
    try {
        const Feeds feeds = co_await fetch;
        std::vector<std::string> names;
        for (const Harbex::FeedInfo& feed : feeds) names.push_back(feed.Name);
        playerComm_->SetFeedNames(std::move(names));
        Say("Message feed list fetch is successful");
    } catch (const Failure&) {
        YelnLog::LogW(kTag, "Could not retrieve feed list");
    }
    Say("Message feed list fetch from Harbex ended");
}

Task<> HarbexPlayerCommService::Sync() {
    if (!IsReady()) co_return;
    Say("Message sync from Harbex started");
    const Task<> sync = Bridge(*playerComm_, [this](auto... callbacks) { playerComm_->Sync(callbacks...); });
    try {
        co_await sync;
        LogSyncedMessages();
    } catch (const Failure& failure) {
        YelnLog::LogW(kTag, fmt::format("Message issue {} - {}", CodeName(failure.ErrorCode()), failure.what()));
    }
    Say("Message sync from Harbex ended");
}

// Called right after a successful sync, so it uses the client without asking `IsReady`.
void HarbexPlayerCommService::LogSyncedMessages() const {
    for (const std::string& name : playerComm_->FeedNames()) {
        Say("Syncing feed: " + name);
        const auto* messages = GetFeedMessages(name);
        if (!messages) {
            Say("Got null messages from " + name + ", incorrect feed name?");
        } else if (messages->empty()) {
            Say("No feed messages available from " + name + ", incorrect feed name?");
        } else {
            Say("Feed messages: " + DumpJson(*messages));
        }
    }
    Say("Syncing Direct Messages");
    const auto& direct = playerComm_->GetDirectMessages();
    Say(direct.empty() ? "No direct messages available for the player" : "Direct messages: " + DumpJson(direct));
}

void HarbexPlayerCommService::SyncMessage(const Harbex::Message& message, PlayerComm::MessageSyncCallback onSuccess,
                                          PlayerComm::ErrorCallback onError) {
    // When not ready, neither callback runs, so a caller must not count on one.
    if (IsReady()) playerComm_->Sync(message, std::move(onSuccess), std::move(onError));
}

const std::vector<std::string>* HarbexPlayerCommService::GetFeedNames() const {
    // Null means not ready; an empty list means that no feeds are known.
    return IsReady() ? &playerComm_->FeedNames() : nullptr;
}

const Harbex::Feed* HarbexPlayerCommService::GetFeed(const std::string& name) const {
    return IsReady() ? playerComm_->GetFeed(name) : nullptr;
}

const std::vector<Harbex::FeedMessage>* HarbexPlayerCommService::GetFeedMessages(const std::string& name) const {
    return IsReady() ? playerComm_->GetFeedMessages(name) : nullptr;
}

const std::vector<Harbex::DirectMessage>* HarbexPlayerCommService::GetDirectMessages() const {
    return IsReady() ? &playerComm_->GetDirectMessages() : nullptr;
}

bool HarbexPlayerCommService::HasNewMessage() const {
    if (!IsReady()) return false;
    // `all_of` holds for an empty list, so a player without direct messages goes on to the feeds.
    // Read flags {true, false} make it fail, and the answer is true.
    if (!std::ranges::all_of(playerComm_->GetDirectMessages(), &Harbex::DirectMessage::MarkedAsRead)) return true;
    return std::ranges::any_of(playerComm_->FeedNames(), [this](const std::string& name) {
        const auto* messages = GetFeedMessages(name);
        // A feed without a list counts as having nothing new.
        return messages && !std::ranges::all_of(*messages, &Harbex::FeedMessage::IsMessageRead);
    });
}

// Opens the first survey of the message and ignores others. None of the three callbacks runs when
// the service is not ready, the message has no survey or the first one has an empty URL.
void HarbexPlayerCommService::ShowSurvey(const Harbex::Message& message, Action onOpen, Action onClose,
                                         Action onComplete) {
    if (!IsReady()) return;
    const auto surveys = message.GetSurveyContentElements();
    if (surveys.empty()) return Say("This message doesn't contains any survey!");
    const Harbex::SurveyContentElement& survey = surveys.front();
    if (survey.Url.empty()) return Say("Trying to open survey with empty URL");

    // The report is not waited for, and its failure is only logged: the survey opens anyway.
    playerComm_->ReportSurveyOpenedEvent(
        message, survey.Name, [] { Say("Report survey success"); },
        [](PlayerComm::ErrorCode code, const std::string& text) {
            Say(fmt::format("Report survey failure: {} - {}", CodeName(code), text));
        });
    // The browser answers later, when `message` and this service may both be gone. Hence the copy
    // in `kept` and the handle in `self`, tested before use.
    Harbex::Browser::Open(survey.Url, [=, self = Handle(this), kept = Keep(message)](Harbex::Browser::State state) {
        // Any state but `Shown` counts as closed.
        if (state == Harbex::Browser::State::Shown) {
            Say("Browser.Open: opened survey");
            if (onOpen) onOpen();
            return;
        }
        Say("Browser.Open: closed survey for message " + kept->Name + ", sync to see if it was completed");
        if (onClose) onClose();
        if (self) self->CheckSurveyReward(*kept, onComplete);
    });
}

// Completion is inferred from the reward: the message is synced again, and a claimable first
// reward counts as a completed survey. Without a reward `onComplete` never runs.
void HarbexPlayerCommService::CheckSurveyReward(const Harbex::Message& message, Action onComplete) {
    // Captures no `this`, so it does not depend on the service still being there when the answer
    // comes.
    const auto onSynced = [onComplete](const Harbex::Message& refreshed) {
        const auto rewards = refreshed.GetRewardContentElements();
        if (rewards.empty()) return Say("There is no any reward so i can't know survey completed!");
        Say(fmt::format("Survey Reward.IsClaimable: {}", rewards.front().IsClaimable ? "True" : "False"));
        if (rewards.front().IsClaimable && onComplete) onComplete();
    };
    SyncMessage(message, onSynced, [](PlayerComm::ErrorCode code, const std::string& text) {
        Say(fmt::format("e: {}, msg: {}", CodeName(code), text));
    });
}

Task<bool> HarbexPlayerCommService::MarkMessageAsRead(const Harbex::Message& message) {
    constexpr auto kMode = PlayerComm::MessageStatusUpdateMode::ReadSingleMessage;
    return Report([&](auto... callbacks) { playerComm_->MarkMessageAsRead(message, kMode, callbacks...); },
                  "Message marked as read successfully", "Message read status marking failed");
}

Task<bool> HarbexPlayerCommService::ClaimMessageReward(const Harbex::Message& message) {
    return Report([&](auto... callbacks) { playerComm_->ClaimMessageReward(message, callbacks...); },
                  "Message reward claimed successfully", "Message reward claim failed");
}

Task<bool> HarbexPlayerCommService::ReportViewEvent(const Harbex::Message& message) {
    return Report([&](auto... callbacks) { playerComm_->ReportViewEvent(message, callbacks...); },
                  "Message view reported successfully", "Message view report failed");
}

// The shared path of the three reports. `false` stands for both a service that is not ready and a
// backend error; only the latter leaves a log line.
Task<bool> HarbexPlayerCommService::Report(ClientCall call, const char* successLine, const char* failureLine) {
    if (!IsReady()) co_return false;
    try {
        // The client call is made here, before the first suspension, while the message captured by
        // reference is still there.
        co_await Bridge(*playerComm_, call);
    } catch (const Failure&) {
        YelnLog::LogW(kTag, failureLine);
        co_return false;
    }
    Say(successLine);
    co_return true;
}

}  // namespace YelnGames::Framework
