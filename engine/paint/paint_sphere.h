#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

/// A round brush that erases the paintable textures of its "group". A `PaintRay` on its node leads it.
class PaintSphere : public Component {
public:
    static void Describe(Fields<PaintSphere>& f);

    /// 0 paints nothing, and 1 erases fully.
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }

    /// Runs along `ray` from every point between `from` and `to`. `pressure` scales the opacity.
    void Paint(Vec3 from, Vec3 to, Vec3 ray, float pressure) const;

private:
    std::string group_;
    float radius_ = 0.2f;  ///< World units, whatever the node's scale.
    float hardness_ = 0.75f;
    float ragged_ = 0;
    float opacity_ = 1;
};

/// Late in every frame, runs the brush on its node from "pointA" to "pointB", and so through all that the ray has
/// passed over since the last frame: a fast hand leaves no gaps.
class PaintRay : public Component {
public:
    static void Describe(Fields<PaintRay>& f);

    Node& PointA() const { return *pointA_; }
    Node& PointB() const { return *pointB_; }
    void SetPressure(float pressure) { pressure_ = pressure; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override { lastStart_.reset(); }

private:
    Handle<Node> pointA_, pointB_;
    float pressure_ = 1;
    Handle<PaintSphere> sphere_;
    std::optional<Vec3> lastStart_;
};

}  // namespace Engine
