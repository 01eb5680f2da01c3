#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/time.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// One entry of a progression event's numeric summary.
struct ProgressionEventJsonItem {
    ProgressionEventJsonItem(std::string_view name, double value, const std::optional<std::string>& type);

    std::string key;
    double value;
};

/// A step forward on a path such as "Level|3|tweezers". It only holds data; `YelnAnalytics` sends it.
class ProgressionEvent {
public:
    /// The first level of the path.
    std::string Progression01;
    /// The rest of the path; it may hold several parts joined by "|".
    std::string Progression02;
    /// The name of a `StartType` or an `EndType`.
    std::optional<std::string> ProgressionType;
    /// Seconds.
    float duration = 0;
    int attempt = 1;

    const EventParameters& EventParams() const { return eventParams_; }
    EventParameters NumericEventParams() const;
    EventParameters NonNumericEventParams() const;

    bool HasParam(std::string_view name) const { return eventParams_.Contains(name); }
    /// A missing value is ignored.
    void AddParam(std::string_view name, EventValue value, bool overrideExisting = false);
    void AddParams(const EventParameters& parameters, bool overrideExisting = false);

    /// None when the name is absent. Throws `std::bad_variant_access` when the value is of another kind than `T`.
    template <class T>
    std::optional<T> TryGetParam(std::string_view name) const {
        const EventValue* value = eventParams_.Find(name);
        if (!value) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(std::get<double>(value->Get()));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return static_cast<T>(std::get<std::int64_t>(value->Get()));
        } else {
            return std::get<T>(value->Get());
        }
    }

    /// The duration, the attempt and the numeric parameters, without those that are 0.
    std::vector<ProgressionEventJsonItem> ToJsonModel() const;
    /// `ToJsonModel` as a JSON array.
    std::string ProgressionValue() const;
    std::string ToString() const;

private:
    EventParameters eventParams_;
};

/// The start or the end of a level.
class GameEvent : public ProgressionEvent {
public:
    GameEvent(int levelIndex, std::string levelId) : LevelIndex(levelIndex), LevelId(std::move(levelId)) {}

    int LevelIndex;
    std::string LevelId;
};

/// Measures how long a level has been running, in scaled seconds.
class CustomDuration {
public:
    CustomDuration(int levelIndex, std::string levelId) : levelIndex_(levelIndex), levelId_(std::move(levelId)) {}

    float Duration() const { return duration_; }
    bool IsEqual(const CustomDuration& other) const {
        return levelIndex_ == other.levelIndex_ && levelId_ == other.levelId_;
    }
    void Tick() { duration_ += Time::Delta(); }

private:
    int levelIndex_;
    std::string levelId_;
    float duration_ = 0;
};

}  // namespace YelnGames::Framework
