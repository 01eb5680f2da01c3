#include "engine/render/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <span>

#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace Engine {
namespace {

constexpr int kChannels = 4;
constexpr int kLongestSide = 8192;

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<int>::max()) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels) || std::max(width, height) > kLongestSide) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, kChannels), stbi_image_free);
    if (!decoded) return std::nullopt;

    Bitmap bitmap(width, height);
    const auto target = std::as_writable_bytes(std::span(bitmap.pixels));
    std::memcpy(target.data(), decoded.get(), target.size());
    return bitmap;
}

Bitmap Bitmap::Load(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) throw ContentError(file.string(), "", "cannot be read");
    auto bitmap = Decode(*bytes);
    if (!bitmap) throw ContentError(file.string(), "", "is not a picture");
    return std::move(*bitmap);
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    std::string png;
    const auto append = [](auto* context, auto* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    if (pixels.empty() || !stbi_write_png_to_func(append, &png, width, height, kChannels, pixels.data(), 0) ||
        !WriteFile(file, png)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

Bitmap Bitmap::Reduced(int factor) const {
    if (factor <= 1) return *this;
    Bitmap reduced(width / factor, height / factor);
    for (int y = 0; y < reduced.height; ++y) {
        for (int x = 0; x < reduced.width; ++x) {
            Vec4 sum(0);
            for (int i = 0; i < factor * factor; ++i) {
                const Color c = At(x * factor + i % factor, y * factor + i / factor).ToColor();
                sum += Vec4(c.r, c.g, c.b, 1) * c.a;
            }
            if (sum.a == 0) continue;
            reduced.At(x, y) = Color32::From({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (factor * factor)});
        }
    }
    return reduced;
}

}  // namespace Engine
