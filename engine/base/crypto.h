#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Digests, signatures and ciphers. Arguments and results are raw bytes. Safe on any thread.
namespace Engine::Crypto {

inline constexpr std::size_t kAesKeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

std::string Sha1(std::string_view data);
/// None when the file cannot be read.
std::optional<std::string> Md5OfFile(const std::filesystem::path& file);
std::string HmacSha256(std::string_view key, std::string_view message);

/// Compares in a time that does not tell where the first difference is.
bool SecureEquals(std::string_view left, std::string_view right);

/// AES-256 in CBC mode with PKCS#7 padding. A key or vector of the wrong size throws `std::invalid_argument`.
std::string AesEncrypt(std::string_view key, std::string_view initializationVector, std::string_view plain);
/// None when the data is damaged or was encrypted with another key, as far as the padding shows.
std::optional<std::string> AesDecrypt(std::string_view key, std::string_view initializationVector,
                                      std::string_view cipher);

/// From the system's secure generator; the game's seeded generator is left alone.
std::string RandomBytes(std::size_t count);
/// A random GUID in its 36-character, hyphenated, lower-case form.
std::string NewGuid();

}  // namespace Engine::Crypto
