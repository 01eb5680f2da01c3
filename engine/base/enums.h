#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// The names of an `enum class`. One declared with `ENGINE_ENUM` or `ENGINE_NESTED_ENUM` knows every enumerator,
// whatever its value; any other knows those from -1 to 46.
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

/// An entry of a declared enum's list. `(Enumerator<E>) Name = initialiser` keeps the value and drops the initialiser.
template <class Enum>
struct Enumerator {
    constexpr Enumerator(Enum value) : value(value) {}
    template <class Initialiser>
    constexpr const Enumerator& operator=(const Initialiser& /*initialiser*/) const {
        return *this;
    }

    Enum value;
};

/// The list comes from the function that the declaration defines beside the enum.
template <class Enum>
concept Declared = requires(Enum value) {
    EngineEnumerators(value);
};

template <class Enum>
inline constexpr auto kEnumerators = EngineEnumerators(Enum());

template <class Enum>
constexpr bool HasDistinctValues() {
    const auto& list = kEnumerators<Enum>;
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (list[i].value == list[j].value) return false;
        }
    }
    return true;
}

template <class Enum, std::size_t... i>
constexpr auto NamesOf(std::index_sequence<i...>) {
    static_assert(HasDistinctValues<Enum>(), "Two enumerators share a value, so the second has no name of its own.");
    return std::array{std::pair{kEnumerators<Enum>[i].value, EnumeratorName<kEnumerators<Enum>[i].value>()}...};
}

template <Declared Enum>
inline constexpr auto kDeclaredNames = NamesOf<Enum>(std::make_index_sequence<kEnumerators<Enum>.size()>());

// Applies `macro` to each further argument: to over a hundred of them; a longer list is left partly unexpanded, which
// does not compile.
#define ENGINE_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_NEXT(macro, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_NEXT(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(macro, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_NEXT
#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__)))
#define ENGINE_DETAIL_EXPAND3(...) ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__)))
#define ENGINE_DETAIL_EXPAND2(...) ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__)))
#define ENGINE_DETAIL_EXPAND1(...) ENGINE_DETAIL_EXPAND0(ENGINE_DETAIL_EXPAND0(ENGINE_DETAIL_EXPAND0(__VA_ARGS__)))
#define ENGINE_DETAIL_EXPAND0(...) __VA_ARGS__

#define ENGINE_DETAIL_ENUMERATOR(member) (EngineEnumerator) member,
#define ENGINE_DETAIL_ENUM(specifier, Name, ...)                                          \
    enum class Name { __VA_ARGS__ };                                                      \
    specifier constexpr auto EngineEnumerators(Name) {                                    \
        using EngineEnumerator = ::Engine::Detail::Enumerator<Name>;                      \
        using enum Name;                                                                  \
        return std::array{ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_ENUMERATOR, __VA_ARGS__)}; \
    }

}  // namespace Detail

/// Declares `enum class Name { ... }` at namespace scope, so that `EnumName` knows each enumerator, whatever its value:
/// `ENGINE_ENUM(Code, None, Failed, Native = 2147483647);`. Enumerators may not share a value, nor may an initialiser
/// hold a comma outside parentheses.
#define ENGINE_ENUM(Name, ...) ENGINE_DETAIL_ENUM(, Name, __VA_ARGS__)
/// The same, in a class.
#define ENGINE_NESTED_ENUM(Name, ...) ENGINE_DETAIL_ENUM(friend, Name, __VA_ARGS__)

/// An enum whose every enumerator has a name.
template <class Enum>
concept FullyNamedEnum = Detail::Declared<Enum>;

/// Empty for a value without a name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    if constexpr (Detail::Declared<Enum>) {
        for (const auto& [member, name] : Detail::kDeclaredNames<Enum>) {
            if (member == value) return name;
        }
        return {};
    } else {
        const auto index = static_cast<long>(value) - Detail::kFirstEnumValue;
        return index >= 0 && index < Detail::kEnumValueCount ? Detail::kEnumNames<Enum>[index] : std::string_view();
    }
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if constexpr (Detail::Declared<Enum>) {
        for (const auto& [member, memberName] : Detail::kDeclaredNames<Enum>) {
            if (memberName == name) return member;
        }
    } else {
        for (int i = 0; i < Detail::kEnumValueCount; ++i) {
            if (Detail::kEnumNames<Enum>[i] == name) return static_cast<Enum>(i + Detail::kFirstEnumValue);
        }
    }
    return std::nullopt;
}

}  // namespace Engine
