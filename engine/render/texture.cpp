/*
 * Keeps a loaded picture as encoded bytes until its pixels are needed. `Pixels` makes the one-way
 * change to decoded pixels, and every edit goes through it before widening the region that the GPU
 * will fetch.
 */
#include "engine/render/texture.h"

#include <cassert>

#include "engine/assets/assets.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/encoded_picture.h"

namespace Engine {

Texture::Texture(Bitmap pixels, TextureOptions options) : pixels_(std::move(pixels)), options_(options) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    const std::filesystem::path file = Assets::Locate(path + ".png");
    std::string bytes = ReadFile(file).value_or("");
    const auto size = EncodedPictureSize(bytes);
    if (!size) throw ContentError(file.string(), "", "is not a picture");

    auto texture = std::make_shared<Texture>(Bitmap(), TextureOptions{.repeat = path.starts_with("textures/")});
    // Only the size is set, so `Width` and `Height` work without decoding.
    texture->pixels_.width = size->x;
    texture->pixels_.height = size->y;
    texture->encoded_ = std::move(bytes);
    return texture;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    auto target = std::make_shared<Texture>(Bitmap());
    target->pixels_.width = std::max(width, 1);
    target->pixels_.height = std::max(height, 1);
    target->isTarget_ = true;
    return target;
}

Bitmap Texture::Decode() const {
    if (auto picture = Bitmap::Decode(encoded_)) return *std::move(picture);
    Log::Error("A picture of {} by {} pixels is damaged, and is left blank", Width(), Height());
    return {Width(), Height()};
}

const Bitmap& Texture::Pixels() const {
    if (!encoded_.empty()) {
        pixels_ = Decode();
        // Swapping with a temporary frees the bytes' memory, which `clear` need not do. This comes
        // after `Decode`, which reads them.
        std::string().swap(encoded_);
        half_ = {};
    }
    return pixels_;
}

Bitmap Texture::Reduced(int factor) const {
    if (encoded_.empty()) return pixels_.Reduced(factor);
    if (factor <= 1) return Decode();
    // The half size is kept for later calls: factor 4 decodes once and halves twice, and a
    // following factor 8 starts from the kept half.
    if (half_.pixels.empty()) half_ = Decode().Reduced(2);
    return half_.Reduced(factor / 2);
}

Bitmap& Texture::Edit() {
    return EditRows({0, Height()});
}

Bitmap& Texture::EditRows(Rows rows) {
    return EditRegion({rows, {0, Width()}});
}

Bitmap& Texture::EditRegion(Region region) {
    assert(!isTarget_);
    // Decoding must come before the edit, or a later `Pixels` would overwrite it.
    Pixels();
    const auto join = [](Rows a, Rows b) { return Rows{std::min(a.first, b.first), std::max(a.end, b.end)}; };
    const bool wasClean = changed_.rows.end <= changed_.rows.first;
    // Changes join into one enclosing rectangle: rows 0 to 2 and 8 to 10 become 0 to 10. A clean
    // region is replaced, since joining rows 5 to 7 with its empty 0 to 0 would give 0 to 7.
    changed_ = wasClean ? region : Region{join(changed_.rows, region.rows), join(changed_.columns, region.columns)};
    MarkChanged();
    return pixels_;
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    assert(x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height());
    // Leaves before anything is marked as changed, and before `At` is asked for a pixel that does
    // not exist.
    if (patch.pixels.empty()) return;
    Bitmap& pixels = EditRegion({{y, y + patch.height}, {x, x + patch.width}});
    for (int row = 0; row < patch.height; ++row) std::copy_n(&patch.At(0, row), patch.width, &pixels.At(x, y + row));
}

}  // namespace Engine
