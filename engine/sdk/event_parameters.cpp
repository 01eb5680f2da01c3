/*
 * Turns event values and named parameters into text or JSON for analytics calls. An `EventValue`
 * holds one variant alternative, and each conversion branches on it. `EventParameters` keeps its
 * pairs in a vector, and its constructor and `SetAll` both go through `Set`, so a name occurs
 * once.
 */
#include "engine/sdk/event_parameters.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include <fmt/format.h>

#include "engine/base/json.h"

namespace Engine {

EventValue::EventValue(float value) {
    const std::string digits = fmt::format("{}", value);
    // The shortest digits that identify the float are parsed again as a double; a plain cast of
    // 0.1f would give 0.10000000149011612. This start value stays if the parse fails.
    double widened = value;
    std::from_chars(digits.data(), digits.data() + digits.size(), widened);
    storage_ = widened;
}

bool EventValue::IsNumeric() const {
    return std::holds_alternative<std::int64_t>(storage_) || std::holds_alternative<double>(storage_);
}

// A flag or a numeric text also gives 0, since only the two number alternatives are read.
double EventValue::AsDouble() const {
    if (const auto* whole = std::get_if<std::int64_t>(&storage_)) return static_cast<double>(*whole);
    const auto* real = std::get_if<double>(&storage_);
    return real ? *real : 0.0;
}

std::string EventValue::ToText() const {
    return std::visit(
        []<class T>(const T& value) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, bool>)
                return value ? "True" : "False";
            else
                return fmt::format("{}", value);
        },
        storage_);
}

std::string EventValue::ToJson() const {
    return std::visit(
        []<class T>(const T& value) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else
                return DumpJson(Json(value));
        },
        storage_);
}

EventParameters::EventParameters(std::initializer_list<Entry> entries) {
    // With a repeated name the last value wins at the first one's position: {a:1, b:2, a:3}
    // becomes a:3, b:2.
    for (const auto& [name, value] : entries) Set(name, value);
}

void EventParameters::Set(std::string_view name, EventValue value) {
    const auto existing = std::ranges::find(entries_, name, &Entry::first);
    if (existing != entries_.end())
        existing->second = std::move(value);
    else
        entries_.emplace_back(name, std::move(value));
}

void EventParameters::SetAll(const EventParameters& other) {
    for (const auto& [name, value] : other) Set(name, value);
}

// The pointer leads into the vector, so a later `Set` that adds a name may invalidate it.
const EventValue* EventParameters::Find(std::string_view name) const {
    const auto entry = std::ranges::find(entries_, name, &Entry::first);
    return entry != entries_.end() ? &entry->second : nullptr;
}

std::string EventParameters::ToJson() const {
    std::string members;
    for (const auto& [name, value] : entries_) {
        // The name is wrapped in an `EventValue` so that it is quoted and escaped like any text.
        members += fmt::format("{}{}:{}", members.empty() ? "" : ",", EventValue(name).ToJson(), value.ToJson());
    }
    return "{" + members + "}";
}

}  // namespace Engine
