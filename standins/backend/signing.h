#pragma once

#include <string>
#include <string_view>

// The server's half of the wire's cryptography. It is written apart from the client's on purpose: a mistake made in
// code that both ends share would cancel out, and show only against another server.
namespace StandIns::Backend {

/// Base64 with "-" and "_", without padding.
std::string EncodeUrlSafe(std::string_view bytes);
/// The HMAC-SHA256 of `message`, URL-safe.
std::string Sign(std::string_view secret, std::string_view message);
/// Logins and the time are signed with the secret padded by "=" to 32 characters; configurations are not.
std::string PaddedSecret(std::string secret);
/// Takes the same time wherever the texts differ.
bool SameSignature(std::string_view left, std::string_view right);

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
std::string RandomHex(std::size_t byteCount);

}  // namespace StandIns::Backend
