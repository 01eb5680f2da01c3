#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/backend/client/player.h"

// The records of `PlayerComm`. Times are milliseconds since the Unix epoch.
namespace Harbex {

struct ContentElement {
    virtual ~ContentElement() = default;

    std::string Name;
    /// "text", "link", "asset", "reward", "survey" or "custom".
    std::string Type;
    /// Also holds the content of the kinds without a record of their own.
    TextMap Properties;
};

struct SurveyContentElement : ContentElement {
    std::string Id;
    std::string Url;
    /// 0 until it is completed.
    std::int64_t CompletionTime = 0;
};

struct RewardContentElement : ContentElement {
    std::string ProductName;
    std::int64_t ProductQuantity = 0;
    bool IsClaimable = false;
    bool IsClaimed = false;
};

struct MessageSchedule {
    /// 0 for no bound.
    std::int64_t Start = 0;
    std::int64_t End = 0;
};

struct Message {
    virtual ~Message() = default;

    std::vector<SurveyContentElement> GetSurveyContentElements() const;
    std::vector<RewardContentElement> GetRewardContentElements() const;

    std::string Name;
    std::string Id;
    std::vector<std::shared_ptr<const ContentElement>> ContentElements;
    MessageSchedule Schedule;
    TextMap Properties;
};

struct FeedMessage : Message {
    std::string FeedId;
    std::int64_t FeedPosition = 0;
    bool IsFeedIndexRead = false;
    bool IsMessageRead = false;
    std::int64_t CreationTime = 0;
};

struct DirectMessage : Message {
    bool MarkedAsRead() const { return ReadTime.has_value(); }

    std::int64_t MessageReceiveTime = 0;
    std::optional<std::int64_t> ReadTime;
};

struct FeedInfo {
    std::string Name;
    std::string Id;
    TextMap Properties;
};

struct Feed : FeedInfo {
    /// The ids of the messages that have been read.
    std::vector<std::string> ReadIds() const;

    std::vector<FeedMessage> Messages;
};

// The wire forms. Reading takes a missing member, or one of another type, as empty.
void from_json(const Json& json, FeedMessage& message);
void from_json(const Json& json, DirectMessage& message);
void from_json(const Json& json, FeedInfo& info);
void from_json(const Json& json, Feed& feed);
void to_json(Json& json, const FeedMessage& message);
void to_json(Json& json, const DirectMessage& message);

}  // namespace Harbex
