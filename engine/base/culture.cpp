/*
 * Formats and parses numbers and dates, and looks up currency symbols and title case, through ICU.
 * The constructor builds one constant record with the tag, the ICU locale and a half-configured
 * number formatter; copies of a culture share it, and the instance methods read from it. The
 * current culture is a single static object that `SetCurrent` assigns into. The static helpers for
 * offsets, symbols and titles do not consult it: they use the default time zone, ICU's list of
 * locales and the root locale.
 */
#include "engine/base/culture.h"

#include <unicode/brkiter.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucurr.h>

#include <array>

namespace Engine {
namespace {

constexpr std::string_view kInvariantName = "en-US";
// Tried from top to bottom. `ParseWhole` refuses a pattern that leaves text over, so "yyyy-MM-dd"
// cannot match "2024-05-01T10:30:00" and silently drop its time.
constexpr std::array kIsoPatterns{
    "yyyy-MM-dd'T'HH:mm:ss.SSSXXX",
    "yyyy-MM-dd'T'HH:mm:ssXXX",
    "yyyy-MM-dd'T'HH:mm:ss.SSS",
    "yyyy-MM-dd'T'HH:mm:ss",
    "yyyy-MM-dd HH:mm:ss",
    "yyyy-MM-dd HH:mm",
    "yyyy-MM-dd",
};

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

// ICU counts milliseconds since 1970 in a double, so one second after the epoch becomes 1000.0.
UDate ToIcuDate(std::chrono::sys_seconds moment) {
    return std::chrono::duration<double, std::milli>(moment.time_since_epoch()).count();
}

// Keeps language and region only: a locale "zh_Hans_CN" gives "zh-CN". Without a usable language
// the invariant name stands in.
std::string ProcessCultureName() {
    const icu::Locale& locale = icu::Locale::getDefault();
    const std::string language = locale.getLanguage();
    const std::string country = locale.getCountry();
    if (language.empty() || language == "c") return std::string(kInvariantName);
    return country.empty() ? language : language + "-" + country;
}

// The process locale is read once, on the first call; a later change of ICU's default has no
// effect here.
Culture& CurrentCulture() {
    static Culture current(ProcessCultureName());
    return current;
}

std::optional<std::chrono::sys_seconds> ParseWhole(const icu::UnicodeString& text, const icu::UnicodeString& pattern,
                                                   const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Applies when the text carries no offset of its own; the formatter would otherwise assume the
    // device's zone.
    format.setTimeZone(*icu::TimeZone::getGMT());
    // A lenient calendar would roll 31 February over into March instead of refusing it.
    format.setCalendarLenient(false);
    icu::ParsePosition position;
    const std::chrono::duration<double, std::milli> sinceEpoch(format.parse(text, position));
    // ICU leaves the position at 0 on failure. The first test also refuses an empty text, whose
    // length of 0 would otherwise count as wholly read.
    if (position.getIndex() == 0 || position.getIndex() != text.length()) return std::nullopt;
    // Rounds down on both sides of 1970: 1.9 s becomes 1 and -0.5 s becomes -1.
    return std::chrono::sys_seconds(std::chrono::floor<std::chrono::seconds>(sinceEpoch));
}

// The locale's own date pattern, such as "M/d/yy" for the short style in en-US. Empty when ICU
// supplies no pattern-based format.
icu::UnicodeString DatePattern(icu::DateFormat::EStyle style, const icu::Locale& locale) {
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(style, locale));
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get())) simple->toPattern(pattern);
    return pattern;
}

}  // namespace

// Not changed once the constructor has stored it, which is what lets copies share it.
struct Culture::Data {
    std::string name;
    icu::Locale locale;
    icu::number::LocalizedNumberFormatter numbers;

    std::string Format(double value, int decimals, UNumberGroupingStrategy grouping) const {
        UErrorCode status = U_ZERO_ERROR;
        // Each setter returns an adjusted formatter and leaves `numbers` as it was.
        const auto formatter = numbers.precision(icu::number::Precision::fixedFraction(decimals)).grouping(grouping);
        return ToUtf8(formatter.formatDouble(value, status).toString(status));
    }
};

Culture::Culture(std::string_view name) {
    Data data{std::string(name), {}, {}};
    UErrorCode status = U_ZERO_ERROR;
    data.locale = icu::Locale::forLanguageTag(data.name, status);
    // A tag that ICU refuses gets US conventions, while `Name` still returns the text as given.
    if (U_FAILURE(status)) data.locale = icu::Locale::getUS();
    // ICU calls do nothing when the status they receive already holds a failure, so it must be
    // reset after the fallback.
    status = U_ZERO_ERROR;
    // Dates use this locale too, so they also get Latin digits.
    data.locale.setKeywordValue("numbers", "latn", status);
    // Half-up in ICU means away from zero: with no decimals, 2.5 gives "3" and -2.5 gives "-3".
    // This sign mode drops the minus from a rounded zero, so -0.4 gives "0".
    data.numbers =
        icu::number::NumberFormatter::withLocale(data.locale).roundingMode(UNUM_ROUND_HALFUP).sign(UNUM_SIGN_NEGATIVE);
    data_ = std::make_shared<const Data>(std::move(data));
}

const Culture& Culture::Current() {
    return CurrentCulture();
}

// References obtained earlier from `Current` show the new culture afterwards.
void Culture::SetCurrent(const Culture& culture) {
    CurrentCulture() = culture;
}

const Culture& Culture::Invariant() {
    static const Culture invariant(kInvariantName);
    return invariant;
}

const std::string& Culture::Name() const {
    return data_->name;
}

std::string Culture::FormatFixed(double value, int decimals) const {
    return data_->Format(value, decimals, UNUM_GROUPING_OFF);
}

std::string Culture::FormatGrouped(double value) const {
    // The aligned strategy also groups four-digit numbers where the locale would by default leave
    // them whole, as Spanish does: 1234 becomes "1.234".
    return data_->Format(value, 0, UNUM_GROUPING_ON_ALIGNED);
}

std::string Culture::FormatShortDateTime(std::chrono::sys_seconds moment) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    // ICU arranges the fields as the locale does, and "j" picks its 12- or 24-hour clock. Both
    // parts are appended after a space, and the leading one is trimmed below: "5/1/2024 2:05 PM"
    // in en-US.
    for (const char* skeleton : {"yMd", "jm"}) {
        const std::unique_ptr<icu::DateFormat> format(
            icu::DateFormat::createInstanceForSkeleton(skeleton, data_->locale, status));
        if (!format) return {};
        format->format(ToIcuDate(moment), text.append(u' '));
    }
    // Some patterns hold a narrow no-break space, which few fonts have.
    return ToUtf8(text.trim().findAndReplace(u"\u202f", u" "));
}

std::chrono::seconds Culture::LocalUtcOffset(std::chrono::sys_seconds moment) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t standard = 0, daylightSaving = 0;
    // `false` says that the moment is in UTC, not local time. The two results are milliseconds and
    // must be added: 3600000 + 3600000 in a Central European summer gives 7200 seconds.
    zone->getOffset(ToIcuDate(moment), false, standard, daylightSaving, status);
    return std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(standard + daylightSaving));
}

// The first pattern that consumes the whole trimmed text wins. The culture thus settles ambiguous
// dates: "03/04/2024" is 4 March in en-US and 3 April in en-GB.
std::optional<std::chrono::sys_seconds> Culture::ParseDateTime(std::string_view text) const {
    const icu::UnicodeString input = FromUtf8(text).trim();
    for (const char* pattern : kIsoPatterns) {
        if (auto moment = ParseWhole(input, pattern, icu::Locale::getUS())) return moment;
    }
    for (const auto style : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong}) {
        const icu::UnicodeString date = DatePattern(style, data_->locale);
        // "2:05 PM" fails with "H:mm", which leaves " PM" over, and goes on to match "h:mm a".
        for (const char* time : {"", " H:mm:ss", " H:mm", " h:mm:ss a", " h:mm a"}) {
            if (auto moment = ParseWhole(input, date + time, data_->locale)) return moment;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Culture::CurrencySymbol(std::string_view isoCode) {
    // Root rules keep the result independent of the device's language; Turkish ones would turn "i"
    // into a dotted capital.
    const icu::UnicodeString wanted = FromUtf8(isoCode).toUpper(icu::Locale::getRoot());
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        const icu::Locale& locale = locales[i];
        const std::string_view country = locale.getCountry();
        if (country.empty()) continue;
        UErrorCode status = U_ZERO_ERROR;
        // Three letters and the terminating zero.
        std::array<UChar, 4> code{};
        ucurr_forLocale(locale.getName(), code.data(), code.size(), &status);
        if (U_FAILURE(status) || wanted != icu::UnicodeString(code.data())) continue;
        int32_t length = 0;
        const UChar* symbol =
            ucurr_getName(code.data(), locale.getName(), UCURR_NARROW_SYMBOL_NAME, nullptr, &length, &status);
        // Warnings count as success, so a currency without a symbol yields what ICU falls back to,
        // its code.
        if (U_SUCCESS(status)) return ToUtf8(icu::UnicodeString(symbol, length));
    }
    return std::nullopt;
}

std::string Culture::TitleCase(std::string_view text) {
    const icu::Locale& root = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(root, status));
    if (U_FAILURE(status)) return std::string(text);

    const icu::UnicodeString input = FromUtf8(text);
    icu::UnicodeString result;
    words->setText(input);
    // The segments include spaces and punctuation, so joining them restores the full text. An
    // empty text ends the loop at once.
    for (int32_t start = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        icu::UnicodeString word(input, start, end - start);
        // A segment equal to its own upper case is kept, which covers "NATO", digits and spaces.
        // For others the remaining letters are lowered: "hELLO" becomes "Hello".
        if (word != icu::UnicodeString(word).toUpper(root)) word.toTitle(nullptr, root);
        result += word;
    }
    return ToUtf8(result);
}

}  // namespace Engine
