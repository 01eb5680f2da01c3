#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/base/json.h"
#include "game/core/save/save_service.h"

// The typed half of the save store, kept apart because the JSON library is slow to compile.
namespace Sanavel {
namespace SaveDetail {

template <class T>
std::optional<std::string> Encode(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    try {
        return DumpJson(Json(value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The JSON library would read `true` as 1 and wrap a number that is too large.
template <class T>
bool FitsNumber(const Json& json) {
    if (!json.is_number()) return false;
    const auto number = json.get<double>();
    if (std::is_integral_v<T> && number != std::trunc(number)) return false;
    return number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max();
}

template <class T>
std::optional<T> Decode(std::string_view text) {
    const std::optional<Json> json = ParseJson(text);
    if (!json) return std::nullopt;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!FitsNumber<T>(*json)) return std::nullopt;
    }
    try {
        return json->get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace SaveDetail

template <class T>
void ISaveService::Set(std::string_view key, const T& value) {
    Write(key, SaveDetail::Encode(value));
}

template <class T>
T ISaveService::Get(std::string_view key, const T& defaultValue) {
    if (key.empty()) return defaultValue;
    const std::optional<std::string> text = Read(key);
    if (text ? text->empty() : !Contains(key)) {
        Set(key, defaultValue);
        return defaultValue;
    }
    if (auto value = text ? SaveDetail::Decode<T>(*text) : std::nullopt) return std::move(*value);
    ReportCorrupt(key);
    return defaultValue;
}

}  // namespace Sanavel
