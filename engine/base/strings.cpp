/*
 * Works on UTF-8 bytes without decoding them. Letter case touches ASCII letters alone, and
 * characters are counted by their first bytes. Trim, Split and FirstCharacters return views into
 * the caller's text, which must outlive them, while the functions that change text build a new
 * string.
 */
#include "engine/base/strings.h"

#include <algorithm>

namespace Engine {
namespace {

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsCharacter(char byte) {
    // Continuation bytes have the form 10xxxxxx; any other byte begins a character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string_view Trim(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    // Nothing is left after trimming. This also keeps npos out of the arithmetic below.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& letter : upper) {
        if (letter >= 'a' && letter <= 'z') letter += 'A' - 'a';
    }
    return upper;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, LowerLetter, LowerLetter);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search goes on in the rest of the source and not in the result, so replacing "a" with
    // "aa" ends. An empty `from` is found everywhere, so it is ruled out and the text comes back
    // unchanged.
    for (auto at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // The rest after the last separator is always a piece: "a," gives "a" and "", and an empty
    // text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // count goes down at first bytes alone, and the cut falls where the next character begins.
        // For a two-byte letter followed by "b", a count of 1 therefore returns both bytes of the
        // letter.
        if (StartsCharacter(text[i]) && count-- == 0) return text.substr(0, i);
    }
    return text;
}

std::size_t CharacterCount(std::string_view text) {
    return std::ranges::count_if(text, StartsCharacter);
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    while (!text.empty()) {
        const bool braced = text.size() >= 3 && text[0] == '{' && text[2] == '}';
        // A character below '0' wraps to a huge index and one above '9' gives at least 10, so a
        // single bounds check sorts them out. With two values, "{1}" is filled in and "{2}" is
        // copied as it stands.
        const auto index = braced ? static_cast<std::size_t>(text[1] - '0') : values.size();
        if (index < values.size()) {
            // The value goes straight to the result, so braces inside it are not expanded in turn.
            result += values.begin()[index];
            text.remove_prefix(3);
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace Engine
