#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// One value of an analytics event or a user property: nothing, a flag, a number or a text.
class EventValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

    EventValue() = default;
    EventValue(bool value) : storage_(value) {}
    template <std::integral T>
    EventValue(T value) : storage_(static_cast<std::int64_t>(value)) {}
    /// Widened by its decimal digits, so that 0.1f travels as 0.1.
    EventValue(float value);
    EventValue(double value) : storage_(value) {}
    EventValue(std::string value) : storage_(std::move(value)) {}
    EventValue(std::string_view value) : storage_(std::string(value)) {}
    EventValue(const char* value) : storage_(std::string(value)) {}

    bool HasValue() const { return !std::holds_alternative<std::monostate>(storage_); }
    bool IsNumeric() const;
    /// The number, or 0 when the value is none.
    double AsDouble() const;
    const Storage& Get() const { return storage_; }

    /// The plain text form: no quotes around a text, and empty for nothing.
    std::string ToText() const;
    /// The JSON encoding: a text arrives in double quotes, a whole real number keeps its ".0".
    std::string ToJson() const;

    bool operator==(const EventValue&) const = default;

private:
    Storage storage_;
};

/// Named values in the order in which they were added.
class EventParameters {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParameters() = default;
    EventParameters(std::initializer_list<Entry> entries);

    /// Adds the pair, or replaces the value of an existing name in its place.
    void Set(std::string_view name, EventValue value);
    /// Sets every pair of `other`.
    void SetAll(const EventParameters& other);
    const EventValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// A JSON object with one member per pair.
    std::string ToJson() const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const EventParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine
