#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A language and region, with its way of writing numbers and dates. Cheap to copy. Main thread only.
class Culture {
public:
    /// `name` is a language tag such as "de-DE".
    explicit Culture(std::string_view name);

    /// Follows the process locale unless `SetCurrent` has replaced it.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    /// Points for decimals, commas for groups, month before day.
    static const Culture& Invariant();

    const std::string& Name() const;

    /// Exactly `decimals` decimals, halves rounded away from zero, always in Latin digits.
    std::string FormatFixed(double value, int decimals) const;
    /// The nearest whole number, with group separators.
    std::string FormatGrouped(double value) const;

    /// The short date and the short time of day, in the device's time zone.
    std::string FormatShortDateTime(std::chrono::sys_seconds moment) const;
    /// How far the device's time zone is ahead of UTC at that moment.
    static std::chrono::seconds LocalUtcOffset(std::chrono::sys_seconds moment);

    /// Reads ISO 8601 or one of this culture's date and time patterns. A text without an offset is taken as UTC.
    std::optional<std::chrono::sys_seconds> ParseDateTime(std::string_view text) const;

    /// The symbol of an ISO 4217 code (in either case) in the first culture whose region pays with it.
    static std::optional<std::string> CurrencySymbol(std::string_view isoCode);
    /// Capitalises each word; words written wholly in capitals stay as they are.
    static std::string TitleCase(std::string_view text);

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

}  // namespace Engine
