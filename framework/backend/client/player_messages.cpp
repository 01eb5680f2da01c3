#include "framework/backend/client/player_messages.h"

#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

template <class Element>
std::vector<Element> ElementsOf(const Message& message) {
    std::vector<Element> found;
    for (const auto& element : message.ContentElements) {
        if (const auto* typed = dynamic_cast<const Element*>(element.get())) found.push_back(*typed);
    }
    return found;
}

std::shared_ptr<const ContentElement> ReadElement(const Json& json) {
    const std::string type = Wire::Text(json, "type");
    std::shared_ptr<ContentElement> element;
    if (type == "survey") {
        const auto survey = std::make_shared<SurveyContentElement>();
        survey->Id = Wire::Text(json, "id");
        survey->Url = Wire::Text(json, "url");
        survey->CompletionTime = Wire::Integer(json, "completionTime");
        element = survey;
    } else if (type == "reward") {
        const auto reward = std::make_shared<RewardContentElement>();
        reward->ProductName = Wire::Text(json, "productName");
        reward->ProductQuantity = Wire::Integer(json, "productQuantity");
        reward->IsClaimable = Wire::Flag(json, "isClaimable");
        reward->IsClaimed = Wire::Flag(json, "isClaimed");
        element = reward;
    } else {
        element = std::make_shared<ContentElement>();
    }
    element->Name = Wire::Text(json, "name");
    element->Type = type;
    element->Properties = Wire::TextMap(json, "properties");
    return element;
}

Json WriteElement(const ContentElement& element) {
    Json json{{"name", element.Name}, {"type", element.Type}, {"properties", element.Properties}};
    if (const auto* survey = dynamic_cast<const SurveyContentElement*>(&element)) {
        json.update({{"id", survey->Id}, {"url", survey->Url}, {"completionTime", survey->CompletionTime}});
    } else if (const auto* reward = dynamic_cast<const RewardContentElement*>(&element)) {
        json.update({{"productName", reward->ProductName},
                     {"productQuantity", reward->ProductQuantity},
                     {"isClaimable", reward->IsClaimable},
                     {"isClaimed", reward->IsClaimed}});
    }
    return json;
}

void ReadMessage(const Json& json, Message& message) {
    message.Name = Wire::Text(json, "name");
    message.Id = Wire::Text(json, "id");
    message.ContentElements.clear();
    for (const Json& element : Wire::Array(json, "contentElements"))
        message.ContentElements.push_back(ReadElement(element));
    const Json& schedule = Wire::Member(json, "schedule");
    message.Schedule = {Wire::Integer(schedule, "start"), Wire::Integer(schedule, "end")};
    message.Properties = Wire::TextMap(json, "properties");
}

Json WriteMessage(const Message& message) {
    Json elements = Json::array();
    for (const auto& element : message.ContentElements) elements.push_back(WriteElement(*element));
    return {{"name", message.Name},
            {"id", message.Id},
            {"contentElements", elements},
            {"schedule", {{"start", message.Schedule.Start}, {"end", message.Schedule.End}}},
            {"properties", message.Properties}};
}

}  // namespace

std::vector<SurveyContentElement> Message::GetSurveyContentElements() const {
    return ElementsOf<SurveyContentElement>(*this);
}

std::vector<RewardContentElement> Message::GetRewardContentElements() const {
    return ElementsOf<RewardContentElement>(*this);
}

std::vector<std::string> Feed::ReadIds() const {
    std::vector<std::string> ids;
    for (const FeedMessage& message : Messages) {
        if (message.IsMessageRead) ids.push_back(message.Id);
    }
    return ids;
}

void from_json(const Json& json, FeedMessage& message) {
    ReadMessage(json, message);
    message.FeedId = Wire::Text(json, "feedId");
    message.FeedPosition = Wire::Integer(json, "feedPosition");
    message.IsFeedIndexRead = Wire::Flag(json, "isFeedIndexRead");
    message.IsMessageRead = Wire::Flag(json, "isMessageRead");
    message.CreationTime = Wire::Integer(json, "creationTime");
}

void from_json(const Json& json, DirectMessage& message) {
    ReadMessage(json, message);
    message.MessageReceiveTime = Wire::Integer(json, "receiveTime");
    const std::int64_t readTime = Wire::Integer(json, "readTime");
    message.ReadTime = readTime != 0 ? std::optional(readTime) : std::nullopt;
}

void from_json(const Json& json, FeedInfo& info) {
    info = {Wire::Text(json, "name"), Wire::Text(json, "id"), Wire::TextMap(json, "properties")};
}

void from_json(const Json& json, Feed& feed) {
    from_json(json, static_cast<FeedInfo&>(feed));
    feed.Messages = Wire::Array(json, "messages").get<std::vector<FeedMessage>>();
}

void to_json(Json& json, const FeedMessage& message) {
    json = WriteMessage(message);
    json.update({{"feedId", message.FeedId},
                 {"feedPosition", message.FeedPosition},
                 {"isFeedIndexRead", message.IsFeedIndexRead},
                 {"isMessageRead", message.IsMessageRead},
                 {"creationTime", message.CreationTime}});
}

void to_json(Json& json, const DirectMessage& message) {
    json = WriteMessage(message);
    json["receiveTime"] = message.MessageReceiveTime;
    if (message.ReadTime) json["readTime"] = *message.ReadTime;
}

}  // namespace Harbex
