/*
 * Both directions prepare an LZMA coder and let Drain push the whole input through it, collecting
 * the output in pieces of 16 KiB. Compression throws when it fails, while decompression gives
 * none, since its input may be at fault.
 */
#include "engine/base/compression.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include <lzma.h>

namespace Engine {
namespace {

constexpr std::uint32_t kDictionarySize = 64 * 1024;
/// The header names the dictionary size, so a forged one could ask for gigabytes.
constexpr std::uint64_t kDecoderMemoryLimit = 80 * 1024 * 1024;

/// Runs a prepared coder over all of `input` and releases it.
std::optional<std::string> Drain(lzma_stream& stream, std::string_view input, std::size_t maxSize) {
    // Set up first, so that each way out frees the coder.
    const std::unique_ptr<lzma_stream, decltype(&lzma_end)> release(&stream, lzma_end);
    stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
    stream.avail_in = input.size();

    std::string output;
    std::array<char, 16 * 1024> chunk;
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK) {
        stream.next_out = reinterpret_cast<std::uint8_t*>(chunk.data());
        stream.avail_out = chunk.size();
        // All the input is present from the start, hence LZMA_FINISH at once. Input that is cut
        // short makes no more progress and ends in an error, not an endless loop.
        result = lzma_code(&stream, LZMA_FINISH);
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each piece, so at most 16 KiB beyond the limit is ever collected.
        if (output.size() > maxSize) {
            return std::nullopt;
        }
    }
    if (result != LZMA_STREAM_END) {
        return std::nullopt;
    }
    return output;
}

}  // namespace

std::string LzmaCompress(std::string_view data) {
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.dict_size = kDictionarySize;
    lzma_stream stream{};
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) {
        throw std::runtime_error("The LZMA encoder could not be started");
    }
    return Drain(stream, data, std::numeric_limits<std::size_t>::max()).value();
}

std::optional<std::string> LzmaDecompress(std::string_view compressed, std::size_t maxSize) {
    lzma_stream stream{};
    if (lzma_alone_decoder(&stream, kDecoderMemoryLimit) != LZMA_OK) {
        return std::nullopt;
    }
    return Drain(stream, compressed, maxSize);
}

}  // namespace Engine
