#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

struct TextureOptions {
    bool repeat = false;
    /// For pictures that are shown much smaller than they are. Slower to draw without a GPU.
    bool mipmaps = false;
};

/// A picture to draw with. UV (0, 0) is its top left corner. Its pixels have straight alpha here; shaders get them
/// premultiplied and filtered. Needs no GPU.
class Texture : public GpuResource {
public:
    /// The rows from `first` up to, but without, `end`.
    struct Rows {
        int first = 0, end = 0;
    };
    /// The same for columns.
    using Columns = Rows;
    /// A rectangle of pixels.
    struct Region {
        Rows rows;
        Columns columns;
    };

    explicit Texture(Bitmap pixels, TextureOptions options = {});

    /// A new copy of a picture such as "textures/crack"; `Assets::Resource<Texture>` gives the shared one. Those under
    /// textures/ repeat. Throws `ContentError`.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// A render target with alpha and depth. Its pixels are on the GPU alone: see `RenderSystem::Capture`.
    static std::shared_ptr<Texture> CreateTarget(int width, int height);

    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    Vec2 Size() const { return {Width(), Height()}; }
    bool IsTarget() const { return isTarget_; }
    const TextureOptions& Options() const { return options_; }

    /// A loaded picture is decoded when this is first called.
    const Bitmap& Pixels() const;
    /// As `Pixels().Reduced(factor)`, for a power of two. A loaded picture never has to be kept at full size for it.
    Bitmap Reduced(int factor) const;
    /// For changing the pixels, or the size. Call it anew for each change.
    Bitmap& Edit();
    /// The same, when only these rows change.
    Bitmap& EditRows(Rows rows);
    /// The same, when only the pixels of these rows and columns change.
    Bitmap& EditRegion(Region region);
    /// Copies `patch` in with its top left corner at (x, y). It must fit.
    void Write(int x, int y, const Bitmap& patch);

    /// For the GPU: what changed since it last asked. Nothing has when its rows are empty.
    Region TakeChangedRegion() const { return std::exchange(changed_, {}); }

private:
    Bitmap Decode() const;

    mutable Bitmap pixels_;  ///< Only its size, while there is `encoded_`.
    mutable std::string encoded_;
    mutable Bitmap half_;  ///< Of `encoded_`, once that has been reduced.
    TextureOptions options_;
    bool isTarget_ = false;
    mutable Region changed_;
};

}  // namespace Engine
