/*
 * Stores arrays, vectors, times and wide numbers in `Preferences`, which takes only ints and
 * strings here. An array becomes a blob, one type byte followed by its data, that is saved as
 * base64; `SetValues` and `GetValues` do this for elements made of 32-bit words, while flags are
 * packed into bits and strings keep their text outside the base64. Single vectors, rotations and
 * colours go through the float array format. Array readers give the default only when the key is
 * absent; damaged data or another type is logged and reads as an empty array.
 */
#include "game/core/save/preference_arrays.h"

#include <array>
#include <bit>

#include "engine/base/encoding.h"
#include "engine/base/enums.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/preferences.h"

namespace Sanavel {
namespace {

using ArrayType = PreferenceArrays::ArrayType;
using Key = PreferenceArrays::Key;

constexpr std::size_t kWordSize = 4;
// The type byte and a four-byte count, so the flags start at byte 5.
constexpr std::size_t kBoolHeaderSize = 1 + kWordSize;
/// Flags missing from a short blob read as false, but a count this far beyond the blob is damage.
constexpr std::size_t kMostMissingFlags = 4096;
constexpr std::size_t kLongestString = 255;
// Base64 turns even the lone type byte of an empty array into four characters.
constexpr std::size_t kShortestStringHeader = 4;
constexpr char kStringSeparator = '|';

/// A stored time counts 100 ns ticks from the year 1 and keeps the kind of time in its two top bits.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// The ticks from the year 1 to 1970: 719,162 days of 864,000,000,000 ticks each.
constexpr Ticks kUnixEpoch{621'355'968'000'000'000};
// Bit 62 set and bit 63 clear marks the time as UTC. The 62 bits below hold the ticks.
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;

void ReportCorrupt(Key key) {
    Log::Error("Corrupt preference file for {}", key);
}

std::string Blob(ArrayType type) {
    return std::string(1, static_cast<char>(type));
}

void AppendWord(std::string& blob, std::uint32_t word) {
    // The lowest byte goes first on every platform: 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < kWordSize; ++i) blob += static_cast<char>(word >> (8 * i));
}

// There is no bounds check here; the caller makes sure that four bytes follow `at`.
std::uint32_t WordAt(std::string_view blob, std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i) {
        // A plain char may be negative, so it passes through unsigned char to keep a byte such as
        // 0xFF from setting the higher bits too.
        word |= std::uint32_t{static_cast<unsigned char>(blob[at + i])} << (8 * i);
    }
    return word;
}

/// Empty when the text is not base64.
std::string ReadBlob(Key key) {
    // A written blob has at least its type byte, so the callers can treat an empty one as corrupt.
    return FromBase64(Preferences::GetString(key)).value_or("");
}

bool ExpectType(Key key, std::string_view blob, ArrayType type, std::string_view typeName) {
    if (blob.starts_with(static_cast<char>(type))) return true;
    Log::Error("{} is not a {} array", key, typeName);
    return false;
}

/// An element as the 32-bit words of its components, in their stored order.
template <class T>
using Words = std::array<std::uint32_t, sizeof(T) / kWordSize>;

template <class T>
Words<T> ToWords(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Color>) {
        return std::bit_cast<Words<T>>(value);
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Naming the parts fixes the stored order as x, y, z, w, however `Quat` lays them out in
        // memory.
        return ToWords(Vec4(value.x, value.y, value.z, value.w));
    } else {
        Words<T> words;
        for (int i = 0; i < T::length(); ++i) words[i] = std::bit_cast<std::uint32_t>(value[i]);
        return words;
    }
}

template <class T>
T FromWords(const Words<T>& words) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Color>) {
        return std::bit_cast<T>(words);
    } else if constexpr (std::is_same_v<T, Quat>) {
        const auto parts = FromWords<Vec4>(words);
        // The constructor takes w first, although w is stored last.
        return Quat(parts.w, parts.x, parts.y, parts.z);
    } else {
        T vector;
        for (int i = 0; i < T::length(); ++i) vector[i] = std::bit_cast<float>(words[i]);
        return vector;
    }
}

template <class T>
bool SetValues(Key key, ArrayType type, std::span<const T> values) {
    std::string blob = Blob(type);
    // With no values the blob is the type byte alone, which reads back as an empty array and not
    // as the default.
    for (const T& value : values) {
        for (const std::uint32_t word : ToWords(value)) AppendWord(blob, word);
    }
    return Preferences::SetString(key, ToBase64(blob));
}

template <class T>
std::vector<T> GetValues(Key key, ArrayType type, const T& defaultValue, std::size_t defaultSize) {
    if (!Preferences::HasKey(key)) return std::vector<T>(defaultSize, defaultValue);
    const std::string blob = ReadBlob(key);
    // After the type byte there must be whole elements: two `Vec3` make 1 + 24 bytes, and a blob
    // of 26 is corrupt. The empty check comes first because the size is unsigned and taking one
    // from zero would wrap round.
    if (blob.empty() || (blob.size() - 1) % sizeof(T) != 0) {
        ReportCorrupt(key);
        return {};
    }
    if (!ExpectType(key, blob, type, EnumName(type))) return {};

    std::vector<T> values;
    for (std::size_t at = 1; at < blob.size();) {
        Words<T> words;
        // `exchange` yields the old position and moves on by one word. The size check above keeps
        // the reads within the blob.
        for (std::uint32_t& word : words) word = WordAt(blob, std::exchange(at, at + kWordSize));
        values.push_back(FromWords<T>(words));
    }
    return values;
}

/// A single vector, rotation or colour is stored as an array of floats.
template <class T>
bool SetComponents(Key key, const T& value) {
    // A `Vec3` gives three words under the `Float` type, the same bytes as an array of three
    // floats, which is what lets `GetComponents` read it with `GetFloatArray`.
    return SetValues<T>(key, ArrayType::Float, std::span(&value, 1));
}

/// What a stored array too short for a whole value reads as: zero, the identity rotation, or transparent black.
template <class T>
T ShortValue() {
    if constexpr (std::is_same_v<T, Quat>) {
        return Quat(1, 0, 0, 0);
    } else {
        return FromWords<T>(Words<T>{});
    }
}

/// The default stands in only for an absent key; a stored array that is too short reads as `ShortValue`.
template <class T>
T GetComponents(Key key, const T& defaultValue) {
    if (!Preferences::HasKey(key)) return defaultValue;
    const std::vector<float> components = PreferenceArrays::GetFloatArray(key);
    Words<T> words;
    // A corrupt array or one of another type arrives here empty and so takes this way too.
    // Components beyond those needed are ignored.
    if (components.size() < words.size()) return ShortValue<T>();
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::bit_cast<std::uint32_t>(components[i]);
    return FromWords<T>(words);
}

/// How many UTF-16 units the character that starts with this UTF-8 byte takes; 0 inside a character.
std::size_t UnitsOf(char byte) {
    const auto bits = static_cast<unsigned char>(byte);
    // Bytes of the form 10xxxxxx continue a character and count 0. A lead byte from 0xF0 starts a
    // four-byte character, which UTF-16 writes as a pair. So C3 A9 counts 1 + 0, and F0 9F 98 80
    // counts 2 + 0 + 0 + 0.
    return (bits & 0xC0) == 0x80 ? 0 : bits >= 0xF0 ? 2 : 1;
}

/// Takes a string of `units` UTF-16 units off the front of `text`.
std::optional<std::string> TakeUnits(std::string_view& text, std::size_t units) {
    std::size_t bytes = 0;
    // The loop goes on after `units` reaches 0, because continuation bytes cost nothing and belong
    // to the last character. Taking 2 units from "aéb" takes a, C3 and A9, and stops at b, which
    // costs 1.
    for (; bytes < text.size() && UnitsOf(text[bytes]) <= units; ++bytes) units -= UnitsOf(text[bytes]);
    // Units are left over when the text ends too soon, or when one unit is left and the next
    // character needs two. `text` is then unchanged.
    if (units > 0) return std::nullopt;
    // `text` moves on to the remainder, while `exchange` returns the old view, from which the
    // result is cut.
    return std::string(std::exchange(text, text.substr(bytes)).substr(0, bytes));
}

std::string LowBitsKey(Key key) {
    return fmt::format("{}_lowBits", key);
}

std::string HighBitsKey(Key key) {
    return fmt::format("{}_highBits", key);
}

}  // namespace

bool PreferenceArrays::SetBool(Key name, bool value) {
    return Preferences::SetInt(name, value ? 1 : 0);
}

bool PreferenceArrays::GetBool(Key name, bool defaultValue) {
    // Only a stored 1 is true; other numbers read as false.
    return Preferences::GetInt(name, defaultValue ? 1 : 0) == 1;
}

bool PreferenceArrays::SetLong(Key key, std::int64_t value) {
    const bool lowStored = Preferences::SetInt(LowBitsKey(key), static_cast<int>(value));
    // The call stands before `&&`, so the high half is written even when the low half failed.
    return Preferences::SetInt(HighBitsKey(key), static_cast<int>(value >> 32)) && lowStored;
}

std::int64_t PreferenceArrays::GetLong(Key key, std::int64_t defaultValue) {
    // The low half must be unsigned, or its sign would spread over the high half. 3,000,000,000 is
    // stored as low -1,294,967,296 and high 0, and reads back correctly only through this cast. A
    // missing half is taken from the same half of the default.
    const auto low = static_cast<std::uint32_t>(Preferences::GetInt(LowBitsKey(key), static_cast<int>(defaultValue)));
    const std::int64_t high = Preferences::GetInt(HighBitsKey(key), static_cast<int>(defaultValue >> 32));
    return high << 32 | low;
}

bool PreferenceArrays::SetDouble(Key key, double value) {
    // This format gives the shortest text that parses back to the same double.
    return Preferences::SetString(key, fmt::format("{}", value));
}

double PreferenceArrays::GetDouble(Key key, double defaultReturn) {
    std::optional<std::string> text = Preferences::FindString(key);
    if (!text) return defaultReturn;
    // Accepts a decimal comma, so "0,5" reads as 0.5. Text that is no finite number is reported
    // and gives the default.
    std::replace(text->begin(), text->end(), ',', '.');
    if (const auto value = ParseNumber<double>(*text); value && std::isfinite(*value)) return *value;
    ReportCorrupt(key);
    return defaultReturn;
}

bool PreferenceArrays::SetTimestamp(Key key, WallTime time) {
    // Rounds down to a whole tick, also for times before 1970, where a plain cast would round up
    // towards zero.
    const Ticks ticks = std::chrono::floor<Ticks>(time.time_since_epoch()) + kUnixEpoch;
    return Preferences::SetString(key, std::to_string(ticks.count() | kUtcKind));
}

WallTime PreferenceArrays::GetTimestamp(Key key) {
    if (const std::optional<std::string> text = Preferences::FindString(key)) {
        if (const auto binary = ParseNumber<std::int64_t>(*text)) {
            // The mask keeps the low 62 bits, so the kind is dropped without being looked at.
            const Ticks sinceEpoch = Ticks(*binary & (kUtcKind - 1)) - kUnixEpoch;
            constexpr auto kReach = std::chrono::floor<Ticks>(WallTime::duration::max());
            // Ticks reach further than `WallTime` may. If that counts nanoseconds in 64 bits, it
            // spans about 292 years either side of 1970, and a stored date in the year 1 would
            // overflow without the clamp.
            return WallTime(std::clamp(sinceEpoch, -kReach, kReach));
        }
        ReportCorrupt(key);
    }
    const WallTime now = Time::UtcNow();
    const auto today = std::chrono::floor<std::chrono::days>(now);
    // An absent or unreadable time reads as one year ago at the present time of day. From 29
    // February 2024 the subtraction gives 29 February 2023, which `sys_days` turns into 1 March.
    return std::chrono::sys_days(std::chrono::year_month_day(today) - std::chrono::years(1)) + (now - today);
}

bool PreferenceArrays::SetVector2(Key key, Vec2 vector) {
    return SetComponents(key, vector);
}

bool PreferenceArrays::SetVector3(Key key, Vec3 vector) {
    return SetComponents(key, vector);
}

bool PreferenceArrays::SetQuaternion(Key key, Quat rotation) {
    return SetComponents(key, rotation);
}

bool PreferenceArrays::SetColor(Key key, Color color) {
    return SetComponents(key, color);
}

Vec2 PreferenceArrays::GetVector2(Key key, Vec2 defaultValue) {
    return GetComponents(key, defaultValue);
}

Vec3 PreferenceArrays::GetVector3(Key key, Vec3 defaultValue) {
    return GetComponents(key, defaultValue);
}

Quat PreferenceArrays::GetQuaternion(Key key, Quat defaultValue) {
    return GetComponents(key, defaultValue);
}

Color PreferenceArrays::GetColor(Key key, Color defaultValue) {
    return GetComponents(key, defaultValue);
}

bool PreferenceArrays::SetIntArray(Key key, std::span<const int> values) {
    return SetValues(key, ArrayType::Int32, values);
}

bool PreferenceArrays::SetFloatArray(Key key, std::span<const float> values) {
    return SetValues(key, ArrayType::Float, values);
}

bool PreferenceArrays::SetVector2Array(Key key, std::span<const Vec2> values) {
    return SetValues(key, ArrayType::Vector2, values);
}

bool PreferenceArrays::SetVector3Array(Key key, std::span<const Vec3> values) {
    return SetValues(key, ArrayType::Vector3, values);
}

bool PreferenceArrays::SetQuaternionArray(Key key, std::span<const Quat> values) {
    return SetValues(key, ArrayType::Quaternion, values);
}

bool PreferenceArrays::SetColorArray(Key key, std::span<const Color> values) {
    return SetValues(key, ArrayType::Color, values);
}

std::vector<int> PreferenceArrays::GetIntArray(Key key, int defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Int32, defaultValue, defaultSize);
}

std::vector<float> PreferenceArrays::GetFloatArray(Key key, float defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Float, defaultValue, defaultSize);
}

std::vector<Vec2> PreferenceArrays::GetVector2Array(Key key, Vec2 defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Vector2, defaultValue, defaultSize);
}

std::vector<Vec3> PreferenceArrays::GetVector3Array(Key key, Vec3 defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Vector3, defaultValue, defaultSize);
}

std::vector<Quat> PreferenceArrays::GetQuaternionArray(Key key, Quat defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Quaternion, defaultValue, defaultSize);
}

std::vector<Color> PreferenceArrays::GetColorArray(Key key, Color defaultValue, std::size_t defaultSize) {
    return GetValues(key, ArrayType::Color, defaultValue, defaultSize);
}

bool PreferenceArrays::SetBoolArray(Key key, const std::vector<bool>& boolArray) {
    std::string blob = Blob(ArrayType::Bool);
    // The count is stored because the bits are padded to whole bytes, which hides how many flags
    // there were.
    AppendWord(blob, static_cast<std::uint32_t>(boolArray.size()));
    // Rounds up to whole bytes, so 10 flags take 2 and the blob has 7. The new bytes are zero, so
    // only true flags need writing.
    blob.resize(kBoolHeaderSize + (boolArray.size() + 7) / 8);
    for (std::size_t i = 0; i < boolArray.size(); ++i) {
        // Flags fill each byte from its lowest bit: flag 9 is bit 1 of the second data byte.
        if (boolArray[i]) blob[kBoolHeaderSize + i / 8] |= static_cast<char>(1 << i % 8);
    }
    return Preferences::SetString(key, ToBase64(blob));
}

std::vector<bool> PreferenceArrays::GetBoolArray(Key key, bool defaultValue, std::size_t defaultSize) {
    if (!Preferences::HasKey(key)) return std::vector<bool>(defaultSize, defaultValue);
    const std::string blob = ReadBlob(key);
    if (blob.size() < kBoolHeaderSize) {
        ReportCorrupt(key);
        return {};
    }
    if (!ExpectType(key, blob, ArrayType::Bool, "boolean")) return {};

    const std::size_t count = WordAt(blob, 1);
    const std::size_t stored = (blob.size() - kBoolHeaderSize) * 8;
    // Checked before the vector is made, so a damaged count cannot ask for a huge one. With one
    // data byte there are 8 stored flags, and counts up to 4104 pass.
    if (count > stored + kMostMissingFlags) {
        ReportCorrupt(key);
        return {};
    }
    std::vector<bool> flags(count);
    // Stops at the bits that exist; the flags beyond them keep the false they were made with.
    for (std::size_t i = 0; i < std::min(count, stored); ++i) flags[i] = blob[kBoolHeaderSize + i / 8] >> i % 8 & 1;
    return flags;
}

bool PreferenceArrays::SetStringArray(Key key, std::span<const std::string> stringArray) {
    std::string header = Blob(ArrayType::String);
    std::string joined;
    for (const std::string& text : stringArray) {
        std::size_t units = 0;
        // Lengths are counted in UTF-16 units, not bytes, and `TakeUnits` must count in the same
        // way to find the ends again.
        for (const char byte : text) units += UnitsOf(byte);
        if (units > kLongestString) {
            Log::Error("Strings cannot be longer than 255 characters when setting {}", key);
            // Nothing has been written yet, so the array stored before stays as it was.
            return false;
        }
        header += static_cast<char>(units);
        joined += text;
    }
    // For "ab" and "c" the header is the type byte, 2 and 1, and "|abc" follows its base64. Base64
    // never contains the separator, so the first one ends the header and the strings may contain
    // it freely.
    return Preferences::SetString(key, ToBase64(header) + kStringSeparator + joined);
}

std::vector<std::string> PreferenceArrays::GetStringArray(Key key, const std::string& defaultValue,
                                                          std::size_t defaultSize) {
    if (!Preferences::HasKey(key)) return std::vector<std::string>(defaultSize, defaultValue);
    const std::string stored = Preferences::GetString(key);
    const std::size_t separator = stored.find(kStringSeparator);
    const std::optional<std::string> header = FromBase64(stored.substr(0, separator));
    // Without a separator the whole text was decoded as the header above, so that result is
    // rejected here whatever it holds.
    if (separator == std::string::npos || separator < kShortestStringHeader || !header) {
        ReportCorrupt(key);
        return {};
    }
    if (!ExpectType(key, *header, ArrayType::String, "string")) return {};

    std::vector<std::string> strings;
    std::string_view rest = std::string_view(stored).substr(separator + 1);
    // Each header byte after the type is the length of one string. It is read as unsigned, since
    // lengths from 128 may be negative as a char.
    for (const char length : header->substr(1)) {
        std::optional<std::string> text = TakeUnits(rest, static_cast<unsigned char>(length));
        if (!text) {
            ReportCorrupt(key);
            // One string that cannot be taken drops the whole list, including those already read.
            return {};
        }
        strings.push_back(std::move(*text));
    }
    return strings;
}

void PreferenceArrays::ShowArrayType(Key key) {
    const std::string stored = Preferences::GetString(key);
    // Serves both layouts: only string arrays have a separator, and without one `substr` takes the
    // whole text. Text that does not decode logs nothing.
    const std::string blob = FromBase64(stored.substr(0, stored.find(kStringSeparator))).value_or("");
    if (!blob.empty()) Log::Info("{} is a {} array", key, EnumName(static_cast<ArrayType>(blob.front())));
}

}  // namespace Sanavel
