/*
 * Turns the data of a progression event into the forms in which it is sent and logged. Parameters
 * are split by kind: numeric ones join the duration and the attempt in a JSON summary, while the
 * others are handed out separately. The summary is computed anew on each request, so later changes
 * to the event show up in it.
 */
#include "framework/analytics/progression_event.h"

#include <cmath>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace YelnGames::Framework {
namespace {

// Numeric values come out as doubles whatever their stored type; the others are passed on
// unchanged.
EventParameters Select(const EventParameters& parameters, bool numeric) {
    EventParameters selected;
    for (const auto& [name, value] : parameters) {
        if (value.IsNumeric() == numeric) selected.Set(name, numeric ? EventValue(value.AsDouble()) : value);
    }
    return selected;
}

double RoundToHundredths(const EventValue& number) {
    return std::round(number.AsDouble() * 100) / 100;
}

}  // namespace

// With the type "Success" the name "duration" becomes "Success_duration"; without a type it stays
// "duration".
ProgressionEventJsonItem::ProgressionEventJsonItem(std::string_view name, double value,
                                                   const std::optional<std::string>& type)
    : key(type ? fmt::format("{}_{}", *type, name) : std::string(name)), value(value) {}

EventParameters ProgressionEvent::NumericEventParams() const {
    return Select(eventParams_, true);
}

EventParameters ProgressionEvent::NonNumericEventParams() const {
    return Select(eventParams_, false);
}

void ProgressionEvent::AddParam(std::string_view name, EventValue value, bool overrideExisting) {
    if (value.HasValue() && (overrideExisting || !HasParam(name))) eventParams_.Set(name, std::move(value));
}

void ProgressionEvent::AddParams(const EventParameters& parameters, bool overrideExisting) {
    for (const auto& [name, value] : parameters) AddParam(name, value, overrideExisting);
}

std::vector<ProgressionEventJsonItem> ProgressionEvent::ToJsonModel() const {
    std::vector<ProgressionEventJsonItem> items;
    items.emplace_back("duration", RoundToHundredths(duration), ProgressionType);
    items.emplace_back("attempt", RoundToHundredths(attempt), ProgressionType);
    for (const auto& [name, value] : NumericEventParams()) items.emplace_back(name, value.AsDouble(), ProgressionType);
    // Runs after the rounding, so a duration of 0.004 seconds has become 0 and is left out, while
    // 12.346 stays as 12.35. Numeric parameters are not rounded: one of 0.004 is kept.
    std::erase_if(items, [](const ProgressionEventJsonItem& item) { return item.value == 0; });
    return items;
}

std::string ProgressionEvent::ProgressionValue() const {
    Json array = Json::array();
    for (const auto& item : ToJsonModel()) array.push_back({{"key", item.key}, {"value", item.value}});
    return DumpJson(array);
}

std::string ProgressionEvent::ToString() const {
    if (Progression01.empty()) return "Something went wrong while serializing event: " + Progression02;
    return fmt::format(
        "Progression01: {} -- Progression02: {} -- ProgressionType: {} -- ProgressionValue: {} -- EventParams: {}",
        ToLower(Progression01), ToLower(Progression02), ToLower(ProgressionType.value_or("")),
        ToLower(ProgressionValue()), ToLower(eventParams_.ToJson()));
}

}  // namespace YelnGames::Framework
