#pragma once

#include <optional>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace Engine {

class Material;
class Mesh;
class ShaderValues;
class Texture;

/// A run of draws into one target.
struct RenderPass {
    const Texture* target = nullptr;  ///< The screen when null.
    std::optional<Color> clearColor;
    /// Whether draws are tested against a depth buffer, which then starts out clear.
    bool depth = false;
    Mat4 view{1};
    Mat4 projection{1};
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 toWorld{1};
    BlendMode blend = BlendMode::Opaque;  ///< Only opaque draws write depth.
    /// Adds to the material's values, for this draw alone. May be null.
    const ShaderValues* values = nullptr;
};

/// All that the renderer asks of the graphics hardware.
class Gpu {
public:
    virtual ~Gpu() = default;

    virtual void BeginPass(const RenderPass& pass) = 0;
    virtual void Draw(const MeshDraw& draw) = 0;
    virtual void Draw(const DrawList& list) = 0;
    /// Waits for the drawing to finish.
    virtual Bitmap ReadPixels(const Texture& target) = 0;
    /// Shows what was drawn to the screen, and frees the copies of resources that are gone.
    virtual void EndFrame() = 0;
};

/// Draws nothing, so that everything else runs without a display.
class NullGpu : public Gpu {
public:
    void BeginPass(const RenderPass&) override {}
    void Draw(const MeshDraw&) override {}
    void Draw(const DrawList&) override {}
    Bitmap ReadPixels(const Texture& target) override;
    void EndFrame() override {}
};

}  // namespace Engine
