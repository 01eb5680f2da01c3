#pragma once

#include <stdexcept>

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "game/prelude.h"

// Reading the JSON texts of the remote configuration. A member that is absent or null keeps its default, one that is
// not asked for is ignored, and one of the wrong type throws.
namespace Sanavel::RemoteText {

inline Json Parse(std::string_view text) {
    std::optional<Json> json = ParseJson(text);
    if (!json) throw std::invalid_argument("The text is not JSON.");
    return std::move(*json);
}

inline const Json* Member(const Json& record, const char* name) {
    if (record.is_null()) return nullptr;
    if (!record.is_object()) throw std::invalid_argument(std::string("Expected an object with \"") + name + "\".");
    const auto found = record.find(name);
    return found == record.end() || found->is_null() ? nullptr : &*found;
}

inline std::string Text(const Json& record, const char* name) {
    const Json* member = Member(record, name);
    return member ? member->get<std::string>() : std::string();
}

/// Saturates.
inline int Integer(const Json& record, const char* name) {
    const Json* member = Member(record, name);
    return member ? ToInt(member->get<double>()) : 0;
}

/// `read` of every element.
template <class Read>
auto List(const Json& record, const char* name, Read read) {
    std::vector<decltype(read(record))> items;
    if (const Json* member = Member(record, name)) {
        for (const Json& item : member->get_ref<const Json::array_t&>()) items.push_back(read(item));
    }
    return items;
}

}  // namespace Sanavel::RemoteText
