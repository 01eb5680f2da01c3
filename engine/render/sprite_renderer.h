#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// An unlit picture in the world, centred on its node and facing along the node's -z, or toward the camera.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& f);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetSprite(std::shared_ptr<Texture> sprite) { sprite_ = std::move(sprite); }

    Bounds LocalBounds() const override { return {Vec3(size_ * -0.5f, 0), Vec3(size_ * 0.5f, 0)}; }
    void Submit(RenderQueue& queue) override;

private:
    std::shared_ptr<Texture> sprite_;
    Vec2 size_{1, 1};
    Color color_;
    BlendMode blend_ = BlendMode::Alpha;
    bool billboard_ = false;
    DrawList list_;
};

}  // namespace Engine
