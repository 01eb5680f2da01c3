#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// A round, lit cord through a list of points.
class LineRenderer : public Renderer {
public:
    static void Describe(Fields<LineRenderer>& f);

    /// In the world, unless the line is authored with "useWorldSpace": false.
    const std::vector<Vec3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }

    Bounds LocalBounds() const override;
    void Submit(RenderQueue& queue) override;

private:
    std::vector<Vec3> positions_;
    float width_ = 0.05f;
    bool useWorldSpace_ = true;
    Mesh mesh_;
};

}  // namespace Engine
