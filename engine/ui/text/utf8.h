#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

inline bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Removes and returns the first character of a non-empty text. Damaged bytes read as `kReplacement`.
inline char32_t TakeFirst(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    int remaining = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = lead & (0x3Fu >> remaining);
    for (; remaining > 0; --remaining) {
        if (text.empty() || !IsContinuation(text.front())) return kReplacement;
        code = code << 6 | (static_cast<unsigned char>(text.front()) & 0x3Fu);
        text.remove_prefix(1);
    }
    return code;
}

/// The number of characters.
inline int Length(std::string_view text) {
    int length = 0;
    for (; !text.empty(); ++length) TakeFirst(text);
    return length;
}

/// At most the first `count` characters.
inline std::string_view Prefix(std::string_view text, int count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) TakeFirst(rest);
    return text.substr(0, text.size() - rest.size());
}

}  // namespace Engine::Utf8
