#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "game/prelude.h"

namespace Sanavel {

/// Texts are UTF-8.
struct StringExtensions {
    static std::string ToBold(std::string_view str);
    static std::string ToItalic(std::string_view str);
    static std::string ToSize(std::string_view str, int size);
    static std::string ToColor(std::string_view str, std::string_view clr);
    static std::string ToColor(std::string_view str, const Color& clr);

    static std::string RemoveFirstInstanceOfString(std::string_view value, std::string_view removeString);
    /// The first `maxLength` characters; a character is never cut in half.
    static std::string Truncate(std::string_view value, std::size_t maxLength);
    static std::string RemoveAllWhiteSpaces(std::string_view str);
    /// Percent-encoding, with "%20" for a space.
    static std::string EscapeURL(std::string_view url);
    static std::string ToTitleCase(std::string_view value);

    /// Tries the invariant culture, then the current one.
    static std::chrono::sys_seconds StringToDateTime(std::string_view value, std::chrono::sys_seconds defaultValue);
    /// The code itself when no region pays with it.
    static std::string ToCurrencySymbol(std::string_view isoCode);
    /// Lays JSON text out on indented lines. Throws `std::invalid_argument` on a bracket that closes nothing.
    static std::string FormatJson(std::string_view json, std::string_view indent = "  ");
};

/// Seconds, with their fraction.
using TimeSpan = std::chrono::duration<double>;

struct TimeSpanExtensions {
    /// The two largest units: "1d 5hr", or "1d 5h" in the short form.
    static std::string TimeFormat(TimeSpan span, bool isShort = false);
    /// The largest unit with its word: "2 hours".
    static std::string TimeFormatSingleElement(TimeSpan span);
    /// Whole minutes and unpadded seconds: "2:5".
    static std::string ShortTimeFormatColon(TimeSpan span);
    /// The largest unit with its letter: "3d".
    static std::string TimeFormatSingleElementShort(TimeSpan span);
};

struct DateTimeExtensions {
    /// Now minus the timestamp: positive for a moment in the past.
    static TimeSpan TimeRemaining(std::chrono::system_clock::time_point utcTimestamp);
};

}  // namespace Sanavel
