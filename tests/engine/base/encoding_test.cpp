/*
 * Compares encodings, hashes, encryption and compression with fixed results from outside tools,
 * and checks that malformed input yields nullopt instead of partial data. The last two cases run
 * in child processes, because they are about what happens to the cryptographic state while a
 * process exits: first on one thread, then on many pool threads that stop together.
 */
#include "engine/base/encoding.h"

#include <gmock/gmock.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_arena.h>

#include <chrono>
#include <thread>

#include "engine/async/parallel.h"
#include "engine/base/compression.h"
#include "engine/base/crypto.h"
#include "engine/base/files.h"

// The expected values come from the base64, md5sum, sha1sum, openssl and xz commands.
namespace Engine {
namespace {

TEST(Encoding, Base64KeepsEveryByteAndRefusesWhatIsNotBase64) {
    // The length is given because of the zero byte inside. The first bytes produce the two digits
    // in which the plain and the URL alphabets differ.
    const std::string bytes("\xfb\xff\x00\x01", 4);
    EXPECT_EQ(ToBase64(bytes), "+/8AAQ==");
    EXPECT_EQ(ToBase64Url(bytes), "-_8AAQ");
    EXPECT_EQ(FromBase64("+/8AAQ=="), bytes);
    EXPECT_EQ(FromBase64Url("-_8AAQ"), bytes);
    EXPECT_EQ(FromBase64(""), "");
    // In order: missing padding, too much of it, padding alone, a digit after padding, a space and
    // a line break. Empty text, by contrast, is valid and decodes to empty.
    for (const char* bad : {"AAA", "A===", "====", "AA=A", "AA A", "AAAA\n"})
        EXPECT_EQ(FromBase64(bad), std::nullopt) << bad;
}

TEST(Encoding, EscapesAndHashesText) {
    EXPECT_EQ(PercentEncode("a b/ä+~"), "a%20b%2F%C3%A4%2B~");
    EXPECT_EQ(FromHex("00fF"), std::string("\x00\xff", 2));
    EXPECT_EQ(FromHex("0g"), std::nullopt);
    // The top bit is set, so this also pins that the hash is returned as a negative signed number.
    EXPECT_EQ(TextHash("a"), static_cast<std::int32_t>(0xe40c292c));
}

TEST(Crypto, MatchesTheReferenceTools) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "file", "abc"));
    EXPECT_EQ(ToHex(Crypto::Md5OfFile(folder.Path() / "file").value()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5OfFile(folder.Path() / "missing"), std::nullopt);
    EXPECT_EQ(ToHex(Crypto::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToBase64(Crypto::HmacSha256("short", "abc")), "5RksvLL+1v6O1gSY9DuRMvxiWV5QZAridBEmC2Z50v0=");
    // The fixed 4 and the digit from 8 to b are the version and variant marks of a random UUID.
    EXPECT_THAT(Crypto::NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));

    const std::string vector = FromHex("0123456789abcdef0123456789abcdef").value();
    const std::string plain = R"({"session":{"refreshToken":"kept"}})";
    // The 16 bytes used twice make a 32-byte key, hence AES-256. The 35 bytes of text are padded
    // to three blocks, 48 bytes.
    const std::string cipher = Crypto::AesEncrypt(vector + vector, vector, plain);
    EXPECT_EQ(ToBase64(cipher), "A62b1blFphQEyhLW//eFT3Ear4HmUTSey2VrOZNh/Gec+wTG3KCAIvwMIYdxTm0W");
    EXPECT_EQ(Crypto::AesDecrypt(vector + vector, vector, cipher), plain);
    // 47 bytes are no whole number of blocks, so decryption refuses them.
    EXPECT_EQ(Crypto::AesDecrypt(vector + vector, vector, cipher.substr(1)), std::nullopt);
}

TEST(Compression, WritesTheLzmaContainerAndCapsWhatItReads) {
    EXPECT_EQ(ToBase64(LzmaCompress("hello hello hello")), "XQAAAQD//////////wA0GUnujelPfzXFo///eKQAAA==");
    const std::string large(100'000, 'x');
    const std::string packed = LzmaCompress(large);
    EXPECT_EQ(LzmaDecompress(packed, large.size()), large);
    // The limit is inclusive: 100,000 bytes pass a cap of 100,000, while a cap of 99,999 gives
    // nothing at all, not a shortened text.
    EXPECT_EQ(LzmaDecompress(packed, large.size() - 1), std::nullopt);
    EXPECT_EQ(LzmaDecompress(packed.substr(0, packed.size() / 2), large.size()), std::nullopt);
    EXPECT_EQ(LzmaDecompress("", large.size()), std::nullopt);
}

TEST(Crypto, StaysUsableWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // A fresh process, which has not used it yet.
    const auto useAndExit = [] {
        // Exit handlers run in reverse order of registration. Registered before the first use,
        // this one runs after any cleanup that the first use registers, which is the moment to
        // test. With the two lines swapped it would run too early.
        std::atexit([] { Crypto::NewGuid(); });
        Crypto::NewGuid();
        std::exit(0);
    };
    EXPECT_EXIT(useAndExit(), testing::ExitedWithCode(0), "");
}

TEST(Crypto, SurvivesAnExitAfterPoolThreadsUsedIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each pool thread keeps its own state, which it frees as it stops: at exit, while the library frees everyone's.
    const auto useOnEveryThreadAndExit = [] {
        // Many more threads than processors, so that many stop at once.
        const tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 64);
        tbb::task_arena(64).execute([] {
            ParallelFor(512, 1, [](std::size_t) {
                Crypto::NewGuid();
                // The pause keeps each thread busy, so that the others get a share of the 512
                // items and create their own state.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        });
        std::exit(0);
    };
    // While the pool outlived the statics, about one such exit in eight went wrong.
    for (int round = 0; round < 60; ++round) {
        // At one failure in eight, all 60 rounds would pass by luck only about three times in ten
        // thousand.
        EXPECT_EXIT(useOnEveryThreadAndExit(), testing::ExitedWithCode(0), "") << "round " << round;
    }
}

}  // namespace
}  // namespace Engine
