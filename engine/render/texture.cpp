#include "engine/render/texture.h"

#include <cassert>

#include "engine/assets/assets.h"

namespace Engine {

Texture::Texture(Bitmap pixels, TextureOptions options) : pixels_(std::move(pixels)), options_(options) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    return std::make_shared<Texture>(Bitmap::Load(Assets::Locate(path + ".png")),
                                     TextureOptions{.repeat = path.starts_with("textures/")});
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    auto target = std::make_shared<Texture>(Bitmap());
    target->pixels_.width = std::max(width, 1);
    target->pixels_.height = std::max(height, 1);
    target->isTarget_ = true;
    return target;
}

Bitmap& Texture::Edit() {
    return EditRows({0, Height()});
}

Bitmap& Texture::EditRows(Rows rows) {
    assert(!isTarget_);
    const bool wasClean = changed_.end <= changed_.first;
    changed_ = wasClean ? rows : Rows{std::min(changed_.first, rows.first), std::max(changed_.end, rows.end)};
    MarkChanged();
    return pixels_;
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    assert(x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height());
    if (patch.pixels.empty()) return;
    Bitmap& pixels = EditRows({y, y + patch.height});
    for (int row = 0; row < patch.height; ++row) std::copy_n(&patch.At(0, row), patch.width, &pixels.At(x, y + row));
}

}  // namespace Engine
