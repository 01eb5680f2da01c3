#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The ".lzma" container with a 64 KiB dictionary.
std::string LzmaCompress(std::string_view data);

/// None when `compressed` is damaged, cut short, or would grow beyond `maxSize` bytes.
std::optional<std::string> LzmaDecompress(std::string_view compressed, std::size_t maxSize);

}  // namespace Engine
