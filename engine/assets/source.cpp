/*
 * Gives checked access to one JSON value that knows its origin and its field path. Getters test
 * the kind first and call `Fail` on a mismatch, so the error names the file and the field.
 * Stepping into a list or an object yields further sources with the same origin and a longer path.
 */
#include "engine/assets/source.h"

#include "engine/base/errors.h"
#include "engine/base/json.h"

namespace Engine {

bool Source::IsNull() const {
    return json_->is_null();
}
bool Source::IsBool() const {
    return json_->is_boolean();
}
bool Source::IsNumber() const {
    return json_->is_number();
}
bool Source::IsString() const {
    return json_->is_string();
}
bool Source::IsArray() const {
    return json_->is_array();
}
bool Source::IsObject() const {
    return json_->is_object();
}

bool Source::Bool() const {
    if (!IsBool()) Fail("expected true or false");
    return json_->get<bool>();
}

double Source::Number() const {
    if (!IsNumber()) Fail("expected a number");
    return json_->get<double>();
}

const std::string& Source::String() const {
    if (!IsString()) Fail("expected a text");
    return json_->get_ref<const std::string&>();
}

std::vector<Source> Source::Items() const {
    if (!IsArray()) Fail("expected a list");
    std::vector<Source> items;
    for (const Json& item : *json_) {
        // The size before the insertion is the item's index, so the third item of "parts" becomes
        // "parts[2]".
        items.emplace_back(item, *origin_, field_ + "[" + std::to_string(items.size()) + "]");
        // Whoever walks a list of assets or nodes counts on each of them being there.
        if (item.is_null()) items.back().Fail("a list cannot hold null");
    }
    return items;
}

std::vector<std::pair<std::string, Source>> Source::Members() const {
    if (!IsObject()) Fail("expected an object");
    std::vector<std::pair<std::string, Source>> members;
    for (const auto& [name, value] : json_->get_ref<const Json::object_t&>()) {
        members.emplace_back(name, Child(value, name));
    }
    return members;
}

// Empty only when the key is absent. A member that is present but null is returned, and the caller
// can ask it `IsNull`.
std::optional<Source> Source::Find(std::string_view name) const {
    if (!IsObject()) Fail("expected an object");
    for (const auto& [key, value] : json_->get_ref<const Json::object_t&>()) {
        if (key == name) return Child(value, name);
    }
    return std::nullopt;
}

Source Source::Get(std::string_view name) const {
    if (auto member = Find(name)) return *std::move(member);
    // This child exists for its path alone, so the message names the absent member instead of the
    // object around it.
    Child(*json_, name).Fail("is required");
}

void Source::Fail(const std::string& problem) const {
    throw ContentError(origin_->file, field_, problem);
}

// At the top the path is empty and no dot is put in front: "size" there, but "parts[0].size"
// further down.
Source Source::Child(const Json& json, std::string_view name) const {
    return {json, *origin_, field_.empty() ? std::string(name) : field_ + "." + std::string(name)};
}

}  // namespace Engine
