#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/hash.h"

// Text forms of binary data. Bytes travel in `std::string`, which may hold any value.
namespace Engine {

std::string ToBase64(std::string_view bytes);
/// None when `text` is not padded standard base64.
std::optional<std::string> FromBase64(std::string_view text);

/// Base64 with "-" and "_" for "+" and "/", and no padding.
std::string ToBase64Url(std::string_view bytes);
/// Accepts the text with or without padding.
std::optional<std::string> FromBase64Url(std::string_view text);

/// Two lower-case digits per byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// Escapes everything but letters, digits and "-._~", so that the text is safe as a path segment or a query value.
std::string PercentEncode(std::string_view text);

/// 32-bit FNV-1a read as a signed number: the same on every platform and in every run.
constexpr std::int32_t TextHash(std::string_view text) {
    return static_cast<std::int32_t>(Fnv1a(text));
}

}  // namespace Engine
