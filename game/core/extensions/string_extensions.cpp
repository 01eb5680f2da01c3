/*
 * Builds display text from strings, times and colours, without keeping any state between calls.
 * The tag helpers wrap a text as it stands, so tags can be nested by feeding one result into the
 * next. Parsing, title case, currency symbols and percent-encoding are handed to the engine's
 * culture and encoding helpers, while the JSON layout is done here in one pass over the
 * characters. The time formats first split a span through `SpanParts`, then test its units from
 * the largest down.
 */
#include "game/core/extensions/string_extensions.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

#include "engine/base/culture.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "game/core/extensions/color_extensions.h"

namespace Sanavel {
namespace {

/// Up to this many days a span still reads as "1 day".
constexpr double kSingularDays = 1.1f;

bool IsWhiteSpace(char ch) {
    return kWhiteSpace.find(ch) != std::string_view::npos;
}

/// A span's components, each with the span's sign.
struct SpanParts {
    // The fraction of a second is cut off towards zero before anything is split, so 59.9 seconds
    // never reads as a minute. 100000 seconds give 1666 total minutes, then 1 day, 3 hours, 46
    // minutes and 40 seconds.
    explicit SpanParts(TimeSpan span) {
        const auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
        totalMinutes = total / 60;
        // Days and total minutes are not wrapped, while the hours, minutes and seconds below are
        // remainders within the next larger unit.
        days = totalMinutes / (24 * 60);
        hours = totalMinutes / 60 % 24;
        minutes = totalMinutes % 60;
        seconds = total % 60;
    }

    std::int64_t totalMinutes, days, hours, minutes, seconds;
};

}  // namespace

std::string StringExtensions::ToBold(std::string_view str) {
    return fmt::format("<b>{}</b>", str);
}

std::string StringExtensions::ToItalic(std::string_view str) {
    return fmt::format("<i>{}</i>", str);
}

std::string StringExtensions::ToSize(std::string_view str, int size) {
    return fmt::format("<size={0}>{1}</size>", size, str);
}

std::string StringExtensions::ToColor(std::string_view str, std::string_view clr) {
    return fmt::format("<color={0}>{1}</color>", clr, str);
}

std::string StringExtensions::ToColor(std::string_view str, const Color& clr) {
    const Color32 bytes = Color32::From(clr);
    // Alpha is padded to two digits, since an alpha of 10 must add "0A" and not "A" for the code
    // to keep its length.
    return ToColor(str, fmt::format("#{}{:02X}", ColorExtensions::ColorToHex(bytes), bytes.a));
}

std::string StringExtensions::RemoveFirstInstanceOfString(std::string_view value, std::string_view removeString) {
    std::string result(value);
    // An empty `removeString` is found at 0 and erases nothing, so the text comes back unchanged,
    // as it does when there is no match.
    if (const auto at = result.find(removeString); at != std::string::npos) result.erase(at, removeString.size());
    return result;
}

std::string StringExtensions::Truncate(std::string_view value, std::size_t maxLength) {
    return std::string(FirstCharacters(value, maxLength));
}

std::string StringExtensions::RemoveAllWhiteSpaces(std::string_view str) {
    std::string result(str);
    std::erase_if(result, IsWhiteSpace);
    return result;
}

std::string StringExtensions::EscapeURL(std::string_view url) {
    return PercentEncode(url);
}

std::string StringExtensions::ToTitleCase(std::string_view value) {
    return Culture::TitleCase(value);
}

std::chrono::sys_seconds StringExtensions::StringToDateTime(std::string_view value,
                                                            std::chrono::sys_seconds defaultValue) {
    // The order decides how an ambiguous date is read: a text that both cultures accept gets its
    // invariant meaning, whatever the player's settings.
    if (const auto moment = Culture::Invariant().ParseDateTime(value)) return *moment;
    return Culture::Current().ParseDateTime(value).value_or(defaultValue);
}

std::string StringExtensions::ToCurrencySymbol(std::string_view isoCode) {
    return Culture::CurrencySymbol(isoCode).value_or(std::string(isoCode));
}

// Drops the white space outside strings and puts its own in. Only the depth is counted, so the
// kinds of brackets are not matched, and brackets left open at the end do not throw. With the
// default indent, {"a":1} becomes three lines, the middle one being "a": 1 after two spaces.
std::string StringExtensions::FormatJson(std::string_view json, std::string_view indent) {
    std::string out;
    int indentation = 0;
    const auto breakLine = [&] {
        // The depth goes below zero only at a closing bracket, which lowers it just before calling
        // this, so the throw comes before that bracket is written.
        if (indentation < 0) throw std::invalid_argument("The JSON text closes more brackets than it opens");
        out += '\n';
        for (int i = 0; i < indentation; ++i) out += indent;
    };

    bool quoted = false;
    bool escaped = false;
    for (const char ch : json) {
        if (quoted) {
            out += ch;
            // Reads `escaped` as the previous character left it, so this must run before the next
            // line updates it. A quote ends the string unless a backslash escapes it.
            quoted = escaped || ch != '"';
            // A backslash that is itself escaped escapes nothing: in a string ending in two
            // backslashes, the second clears the flag and the quote after them closes the string.
            escaped = !escaped && ch == '\\';
        } else if (ch == '{' || ch == '[') {
            ++indentation;
            out += ch;
            breakLine();
        } else if (ch == '}' || ch == ']') {
            // The depth drops before the line break, so the closing bracket lines up with the line
            // that opened it.
            --indentation;
            breakLine();
            out += ch;
        } else if (ch == ',') {
            out += ch;
            breakLine();
        } else if (ch == ':') {
            out += ": ";
        } else if (!IsWhiteSpace(ch)) {
            out += ch;
            // An opening quote switches to the copying branch above, where brackets, commas and
            // spaces are plain text.
            quoted = ch == '"';
        }
    }
    return out;
}

std::string TimeSpanExtensions::TimeFormat(TimeSpan span, bool isShort) {
    const SpanParts parts(span);
    const std::string_view hour = isShort ? "h" : "hr";
    const std::string_view minute = isShort ? "m" : "min";
    const std::string_view second = isShort ? "s" : "sec";
    // The smaller unit is written even when it is 0: exactly one hour gives "1hr 0min". Whatever
    // lies below the second unit is dropped.
    if (parts.days > 0) return fmt::format("{}d {}{}", parts.days, parts.hours, hour);
    if (parts.hours > 0) return fmt::format("{}{} {}{}", parts.hours, hour, parts.minutes, minute);
    if (parts.minutes > 0) return fmt::format("{}{} {}{}", parts.minutes, minute, parts.seconds, second);
    return fmt::format("{}{}", parts.seconds, second);
}

std::string TimeSpanExtensions::TimeFormatSingleElement(TimeSpan span) {
    const SpanParts parts(span);
    const auto counted = [](std::int64_t count, std::string_view unit, bool plural) {
        return fmt::format("{} {}{}", count, unit, plural ? "s" : "");
    };
    if (parts.days > 0) return counted(parts.days, "day", span / std::chrono::days(1) > kSingularDays);
    // The count is cut, not rounded: 7199 seconds are still "1 hour".
    if (parts.hours > 0) return counted(parts.hours, "hour", parts.hours > 1);
    if (parts.minutes > 0) return counted(parts.minutes, "minute", parts.minutes > 1);
    return counted(parts.seconds, "second", true);
}

std::string TimeSpanExtensions::ShortTimeFormatColon(TimeSpan span) {
    const SpanParts parts(span);
    // Takes the unwrapped minutes, so longer spans get no hour field: two hours give "120:0".
    return fmt::format("{0}:{1}", parts.totalMinutes, parts.seconds);
}

std::string TimeSpanExtensions::TimeFormatSingleElementShort(TimeSpan span) {
    const SpanParts parts(span);
    if (parts.days > 0) return fmt::format("{}d", parts.days);
    if (parts.hours > 0) return fmt::format("{}h", parts.hours);
    if (parts.minutes > 0) return fmt::format("{}m", parts.minutes);
    if (parts.seconds > 0) return fmt::format("{}s", parts.seconds);
    // Reached by a span of less than one second and by a negative one; neither gets a unit letter.
    return "0";
}

TimeSpan DateTimeExtensions::TimeRemaining(std::chrono::system_clock::time_point utcTimestamp) {
    return Time::UtcNow() - utcTimestamp;
}

}  // namespace Sanavel
