/*
 * Converts bytes to base64, hexadecimal and percent-escaped text, and the first two back again.
 * The URL variant wraps the standard base64 functions, exchanging two characters and removing or
 * restoring the padding. The decoders check their input and answer none instead of a partial
 * result.
 */
#include "engine/base/encoding.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace Engine {
namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. OpenSSL also
    // writes a closing zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // OpenSSL tolerates white space and misplaced padding, and then reports a wrong length.
    const std::string_view digits = text.substr(0, text.find_last_not_of('=') + 1);
    const std::size_t padding = text.size() - digits.size();
    const auto isDigit = [](char c) { return IsAsciiLetterOrDigit(c) || c == '+' || c == '/'; };
    if (text.size() % 4 != 0 || padding > 2 || !std::ranges::all_of(digits, isDigit)) {
        return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) < 0) {
        return std::nullopt;
    }
    // OpenSSL decodes padding as zero bytes. "TQ==" yields three bytes, of which two are cut off,
    // leaving "M".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
    std::string text = ToBase64(bytes);
    std::erase(text, '=');
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string standard(text);
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    // Remainders 2 and 3 get two and one "=", and a padded text gets none. Remainder 1 gets three,
    // which `FromBase64` refuses.
    standard.append((4 - standard.size() % 4) % 4, '=');
    return FromBase64(standard);
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (const char* pair = text.data(); pair != text.data() + text.size(); pair += 2) {
        unsigned char byte = 0;
        // Parsing stops at the first character that is no hex digit, so "1g" is refused. Both
        // letter cases are accepted.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9"; a space becomes "%20", not "+".
std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

}  // namespace Engine
