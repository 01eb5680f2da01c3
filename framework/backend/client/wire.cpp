#include "framework/backend/client/wire.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/strings.h"

namespace Harbex::Wire {
namespace {

constexpr std::size_t kLongestMessage = 200;
/// Real numbers beyond this do not fit a 64-bit integer.
constexpr double kLargestInteger = 9e18;

}  // namespace

Json Object(std::string_view text) {
    std::optional<Json> json = ParseJson(text);
    return json && json->is_object() ? std::move(*json) : Json();
}

const Json& Member(const Json& object, const char* name) {
    static const Json none;
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

const Json& Array(const Json& object, const char* name) {
    static const Json empty = Json::array();
    const Json& member = Member(object, name);
    return member.is_array() ? member : empty;
}

std::string Text(const Json& object, const char* name) {
    const Json& member = Member(object, name);
    return member.is_string() ? member.get<std::string>() : std::string();
}

std::int64_t Integer(const Json& object, const char* name) {
    const Json& member = Member(object, name);
    const bool fits =
        member.is_number_integer() || (member.is_number() && std::abs(member.get<double>()) < kLargestInteger);
    return fits ? member.get<std::int64_t>() : 0;
}

bool Flag(const Json& object, const char* name) {
    return Member(object, name) == true;
}

std::vector<std::string> Texts(const Json& object, const char* name) {
    std::vector<std::string> texts;
    for (const Json& element : Array(object, name)) {
        if (element.is_string()) texts.push_back(element);
    }
    return texts;
}

std::map<std::string, std::string> TextMap(const Json& object, const char* name) {
    std::map<std::string, std::string> texts;
    if (const Json& member = Member(object, name); member.is_object()) {
        for (const auto& [key, value] : member.items()) {
            texts.emplace(key, value.is_string() ? value.get<std::string>() : DumpJson(value));
        }
    }
    return texts;
}

std::string Message(const HttpResponse& response) {
    if (std::string message = Text(Object(response.body), "message"); !message.empty()) return message;
    if (response.body.empty()) return fmt::format("HTTP status {}", response.status);
    return std::string(FirstCharacters(response.body, kLongestMessage));
}

Json Variables(const Json& profileFields) {
    return {{"variables", Json{{"app", profileFields}}}};
}

}  // namespace Harbex::Wire
