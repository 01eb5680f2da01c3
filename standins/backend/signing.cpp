/*
 * Wraps OpenSSL for digests, message signatures and random tokens, and returns them all as text.
 * Binary results become hex digits or URL-safe Base64, so callers can put them into JSON and the
 * database as they are. A failing library call throws, and no partial result is returned.
 */
#include "standins/backend/signing.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace StandIns::Backend {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kPaddedSecretLength = 32;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("OpenSSL failed");
}

// Two digits for each byte, leading zero included: the bytes 0 and 255 give "00ff".
std::string Hex(const Bytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string DigestHex(const char* algorithm, std::string_view data) {
    // Sized for the largest digest, then cut to the length OpenSSL reports: 16 bytes for MD5, 32
    // for SHA-256.
    Bytes digest(EVP_MAX_MD_SIZE);
    std::size_t size = 0;
    Require(EVP_Q_digest(nullptr, algorithm, nullptr, data.data(), data.size(), digest.data(), &size) == 1);
    digest.resize(size);
    return Hex(digest);
}

}  // namespace

std::string EncodeUrlSafe(std::string_view bytes) {
    const Bytes input(bytes.begin(), bytes.end());
    // Room for the padded text and the closing NUL: 32 bytes need 44 + 1, and 32 * 4 / 3 + 5 gives
    // 47.
    Bytes output(input.size() * 4 / 3 + 5);
    // The returned length leaves out the NUL, so this also cuts it off.
    output.resize(EVP_EncodeBlock(output.data(), input.data(), static_cast<int>(input.size())));
    std::string text;
    for (const unsigned char digit : output) {
        if (digit != '=') text += digit == '+' ? '-' : digit == '/' ? '_' : static_cast<char>(digit);
    }
    return text;
}

std::string Sign(std::string_view secret, std::string_view message) {
    const Bytes input(message.begin(), message.end());
    Bytes mac(EVP_MAX_MD_SIZE);
    std::size_t size = 0;
    Require(EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, secret.data(), secret.size(), input.data(),
                      input.size(), mac.data(), mac.size(), &size) != nullptr);
    // The 32 bytes of the MAC become 43 characters, as the single "=" is dropped.
    return EncodeUrlSafe(std::string(mac.begin(), mac.begin() + size));
}

std::string PaddedSecret(std::string secret) {
    // Only lengthens: 30 characters gain two "=", while 40 stay as they are.
    secret.resize(std::max(secret.size(), kPaddedSecretLength), '=');
    return secret;
}

// The lengths must match first, because the comparison reads left.size() bytes from both.
bool SameSignature(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex("MD5", bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex("SHA256", bytes);
}

std::string RandomHex(std::size_t byteCount) {
    Bytes bytes(byteCount);
    Require(RAND_bytes(bytes.data(), static_cast<int>(byteCount)) == 1);
    return Hex(bytes);
}

}  // namespace StandIns::Backend
