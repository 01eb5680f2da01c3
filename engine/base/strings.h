#pragma once

#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small operations on UTF-8 text. Letter case is that of ASCII, whatever the culture.
namespace Engine {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);
inline bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Every piece, the empty ones too; they point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// The first `count` characters, never cutting one in half.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::size_t CharacterCount(std::string_view text);

/// Puts `values` in the place of "{0}", "{1}" and so on. Other braces stay, so the text may come from anywhere.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

/// The number that the whole text spells, with an optional sign and white space around it; a point marks decimals.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace Engine
