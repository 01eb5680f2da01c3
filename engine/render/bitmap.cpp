/*
 * Decodes pictures into four-byte pixels, encodes them as PNG and shrinks them. Loading goes from
 * file to bytes to `Decode`, which checks the header through `EncodedPictureSize` before it
 * decodes any pixels. `Decode` reports bad input as an empty optional, while `Load` and `SavePng`
 * turn failures into exceptions.
 */
#include "engine/render/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <span>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/render/encoded_picture.h"

namespace Engine {
namespace {

constexpr int kChannels = 4;
constexpr int kLongestSide = 8192;

}  // namespace

// `this->` picks the clamped members over the parameters of the same name. A size of -3 by 5 thus
// gives no pixels instead of a huge count.
Bitmap::Bitmap(int width, int height, Color32 fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, fill) {}

std::optional<glm::ivec2> EncodedPictureSize(std::string_view bytes) {
    glm::ivec2 size;
    int channels = 0;
    // stb takes the length as an int, so longer input is refused before the cast.
    const bool isPicture = bytes.size() <= std::numeric_limits<int>::max() &&
                           stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &size.x, &size.y, &channels);
    return isPicture && std::max(size.x, size.y) <= kLongestSide ? std::optional(size) : std::nullopt;
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    // Keeps a small file that declares huge sides from causing a huge allocation.
    if (!EncodedPictureSize(bytes)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // `kChannels` makes stb return four bytes per pixel whatever the file holds, which the copy
    // below relies on; `channels` only reports the file's own count.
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
    // The PNG is gathered in memory first, so a failed encoding leaves the file untouched. The
    // final 0 tells stb that the rows are tightly packed.
    if (pixels.empty() || !stbi_write_png_to_func(append, &png, width, height, kChannels, pixels.data(), 0) ||
        !WriteFile(file, png)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

Bitmap Bitmap::Reduced(int factor) const {
    if (factor <= 1) return *this;
    // Rows and columns that fill no whole block are dropped: a width of 10 reduced by 4 gives 2.
    Bitmap reduced(width / factor, height / factor);
    for (int y = 0; y < reduced.height; ++y) {
        for (int x = 0; x < reduced.width; ++x) {
            glm::u64vec4 sum(0);
            for (int row = 0; row < factor; ++row) {
                for (const Color32 c : std::span(&At(x * factor, y * factor + row), factor)) {
                    // Weighting keeps the colour of transparent pixels from bleeding in. One
                    // opaque red pixel among four with the rest clear stays at red 255, with alpha
                    // (255 + 2) / 4 = 64.
                    sum += glm::u64vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            }
            // A fully clear block has no weight to divide by; its pixel stays transparent black.
            if (sum.a == 0) continue;
            const auto mean = [](std::uint64_t total, std::uint64_t count) {
                return static_cast<std::uint8_t>((total + count / 2) / count);
            };
            reduced.At(x, y) = {mean(sum.r, sum.a), mean(sum.g, sum.a), mean(sum.b, sum.a),
                                mean(sum.a, factor * factor)};
        }
    }
    return reduced;
}

}  // namespace Engine
