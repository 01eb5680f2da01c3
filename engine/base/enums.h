#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The names of an `enum class`, for enumerators from -1 to 46.
namespace Engine {
namespace Detail {

inline constexpr int kFirstEnumValue = -1;
inline constexpr int kEnumValueCount = 48;

/// The compiler spells the argument "[with auto value = Scope::Name; ...]", or as a cast when it has no name.
template <auto value>
constexpr std::string_view EnumeratorName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("value = ") + 8);
    text = text.substr(0, text.find_first_of(";]"));
    return text.starts_with('(') ? std::string_view() : text.substr(text.rfind(':') + 1);
}

template <class Enum>
inline constexpr auto kEnumNames = []<int... i>(std::integer_sequence<int, i...>) {
    return std::array{EnumeratorName<static_cast<Enum>(i + kFirstEnumValue)>()...};
}
(std::make_integer_sequence<int, kEnumValueCount>());

}  // namespace Detail

/// Empty for a value without a name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<long>(value) - Detail::kFirstEnumValue;
    return index >= 0 && index < Detail::kEnumValueCount ? Detail::kEnumNames<Enum>[index] : std::string_view();
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    for (int i = 0; i < Detail::kEnumValueCount && !name.empty(); ++i) {
        if (Detail::kEnumNames<Enum>[i] == name) return static_cast<Enum>(i + Detail::kFirstEnumValue);
    }
    return std::nullopt;
}

}  // namespace Engine
