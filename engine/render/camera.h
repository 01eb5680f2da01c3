#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

namespace Engine {

class Texture;

struct Lens {
    /// Vertical, in degrees. On a screen narrower than 9:16 the view grows taller instead of losing its sides.
    float fieldOfView = 28;
    float nearClip = 0.1f;
    float farClip = 100;
};

/// Looks along its node's forward axis. The screen shows the `Main` camera, with its overlay stack on top.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& f);

    /// Of the running cameras that are no overlay and have no target: the highest `depth`, then the latest enabled.
    static Camera* Main();

    Lens& GetLens() { return lens_; }
    const Lens& GetLens() const { return lens_; }
    /// The vertical angle that is really shown.
    float FieldOfView() const;
    float Aspect() const;
    Vec2 PixelSize() const;
    bool IsOrthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    /// Half the height of the view.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }

    /// With a target, made by `Texture::CreateTarget`, it draws there each frame and never to the screen.
    const std::shared_ptr<Texture>& Target() const { return target_; }
    void SetTarget(std::shared_ptr<Texture> target) { target_ = std::move(target); }

    /// An overlay is drawn only from another camera's stack. What it sees takes its place among the canvases by its
    /// own sorting order.
    bool IsOverlay() const { return overlay_; }
    std::vector<Handle<Camera>>& OverlayStack() { return overlayStack_; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Screen points are pixels from the bottom left, viewport points go from 0 to 1, and the z of both is the distance
    // in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;
    /// Whether a box in the world may be in view.
    bool Sees(const Bounds& bounds) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the view's width and height at this distance.
    Vec2 HalfExtent(float distance) const;

    Lens lens_;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    Color background_{0.31f, 0.78f, 0.89f};
    LayerMask cullingMask_ = LayerMask::Everything();
    int depth_ = 0;
    bool overlay_ = false;
    std::shared_ptr<Texture> target_;
    std::vector<Handle<Camera>> overlayStack_;
};

/// The fields "fieldOfView", "nearClip" and "farClip" of a component.
template <class T>
void DescribeLens(Fields<T>& f, Lens& lens) {
    if (const auto source = f.Take("fieldOfView")) ReadValue(*source, lens.fieldOfView);
    if (const auto source = f.Take("nearClip")) ReadValue(*source, lens.nearClip);
    if (const auto source = f.Take("farClip")) ReadValue(*source, lens.farClip);
    f.Check(lens.fieldOfView > 0 && lens.fieldOfView < 180, "fieldOfView", "must lie between 0 and 180");
    f.Check(lens.farClip > lens.nearClip, "farClip", "must lie beyond nearClip");
}

}  // namespace Engine
