/*
 * Wraps OpenSSL for digests, HMAC, AES-256 in CBC mode and random bytes. Strings serve as byte
 * buffers, so results are raw bytes, except for the text of NewGuid. Require turns a failed
 * library call into an exception, while a file that cannot be read or a cipher text that does not
 * decrypt gives none. Digest and RunAes hold the steps that the public functions share.
 */
#include "engine/base/crypto.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <oneapi/tbb/global_control.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/base/encoding.h"

namespace Engine::Crypto {
namespace {

constexpr std::size_t kReadChunkSize = 64 * 1024;

// OpenSSL frees every thread's state at exit, from a library destructor that runs after the program's own statics.
// Asking it not to comes too late: a library that is loaded with it has started it already. A pool thread that is
// stopping just then frees its own state too, and the same memory is freed twice. So the pool's threads are stopped,
// and waited for, while the statics are destroyed.
class PoolStopper {
public:
    // With std::nothrow a failure is returned, not thrown, as an exception leaving a destructor
    // would end the program.
    ~PoolStopper() { std::ignore = tbb::finalize(handle_, std::nothrow); }

private:
    tbb::task_scheduler_handle handle_{tbb::attach{}};
};
const PoolStopper kPoolStopper;

const unsigned char* In(std::string_view bytes) {
    // An empty view may have no address, which OpenSSL reads as "no key".
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("The cryptography library failed");
    }
}

// Good for one digest: Add as often as needed, then Finish once. Data added in pieces gives the
// same result as in one go.
class Digest {
public:
    explicit Digest(const EVP_MD* algorithm) { Require(EVP_DigestInit_ex(context_.get(), algorithm, nullptr) == 1); }

    void Add(std::string_view data) { Require(EVP_DigestUpdate(context_.get(), data.data(), data.size()) == 1); }

    std::string Finish() {
        std::string digest(static_cast<std::size_t>(EVP_MD_CTX_get_size(context_.get())), '\0');
        Require(EVP_DigestFinal_ex(context_.get(), Out(digest), nullptr) == 1);
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<std::string> RunAes(Direction direction, std::string_view key, std::string_view vector,
                                  std::string_view input) {
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the views hold, so a
    // shorter one would be read past its end.
    if (key.size() != kAesKeySize || vector.size() != kAesBlockSize) {
        throw std::invalid_argument("AES needs a key of 32 bytes and an initialisation vector of 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    Require(EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(vector),
                              static_cast<int>(direction)) == 1);
    // Padding adds 1 to 16 bytes when encrypting, so one more block is enough room: 20 bytes
    // become 32, and 16 also become 32.
    std::string output(input.size() + kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // When decrypting, the final call checks the padding; a wrong key or damaged input usually
    // shows up there.
    if (EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail) != 1) {
        return std::nullopt;
    }
    // Decrypting those 32 bytes back to 20 gives a body of 16 and a tail of 4, as the last block
    // is held back until its padding is known.
    output.resize(static_cast<std::size_t>(body + tail));
    return output;
}

}  // namespace

std::string Sha1(std::string_view data) {
    Digest digest(EVP_sha1());
    digest.Add(data);
    return digest.Finish();
}

std::optional<std::string> Md5OfFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    Digest digest(EVP_md5());
    std::vector<char> chunk(kReadChunkSize);
    // The last read normally comes up short, which ends the loop, but its bytes are still counted
    // by gcount and added. A file of 100 KiB is read as 64 and then 36.
    while (stream) {
        stream.read(chunk.data(), std::ssize(chunk));
        digest.Add({chunk.data(), static_cast<std::size_t>(stream.gcount())});
    }
    // Reaching the end is the one good way out. A file that did not open never gets there, while
    // an empty one does and has a digest.
    if (!stream.eof()) {
        return std::nullopt;
    }
    return digest.Finish();
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::string signature(static_cast<std::size_t>(EVP_MD_get_size(EVP_sha256())), '\0');
    Require(HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(message), message.size(), Out(signature),
                 nullptr) != nullptr);
    return signature;
}

bool SecureEquals(std::string_view left, std::string_view right) {
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how
    // much of a guess was right. It needs equal sizes, hence the check before it.
    return left.size() == right.size() && CRYPTO_memcmp(In(left), In(right), left.size()) == 0;
}

std::string AesEncrypt(std::string_view key, std::string_view initializationVector, std::string_view plain) {
    return RunAes(Direction::Encrypt, key, initializationVector, plain).value();
}

std::optional<std::string> AesDecrypt(std::string_view key, std::string_view initializationVector,
                                      std::string_view cipher) {
    return RunAes(Direction::Decrypt, key, initializationVector, cipher);
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // A failure throws, so the zeros the string was filled with are never handed out as random.
    Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
    return bytes;
}

std::string NewGuid() {
    std::string bytes = RandomBytes(16);
    // The upper four bits become 4 and the lower stay random: 0xab turns into 0x4b.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text = ToHex(bytes);
    // Ascending order matters, since each position counts the hyphens already inserted. The 32
    // digits become groups of 8, 4, 4, 4 and 12.
    for (const std::size_t hyphen : {8u, 13u, 18u, 23u}) {
        text.insert(hyphen, 1, '-');
    }
    return text;
}

}  // namespace Engine::Crypto
