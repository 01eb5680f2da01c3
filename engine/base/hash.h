#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// FNV-1a, 32 bits: the same on every platform and in every run.
constexpr std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace Engine
