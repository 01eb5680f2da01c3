#pragma once

#include <vector>

#include "engine/render/gpu.h"

namespace Engine {

class Camera;
class Drawable;

/// What one camera is about to draw. Everything added must live until the frame is drawn.
class RenderQueue {
public:
    struct Item {
        MeshDraw mesh;  ///< Its `blend` holds for a list too.
        const DrawList* list = nullptr;
        Bounds bounds;
        float distance = 0;
        int sortingOrder = 0;
        bool castsShadow = false;
    };

    /// Gathers what the camera sees of these, and sorts it.
    RenderQueue(const Camera& camera, const std::vector<Drawable*>& drawables);

    const Camera& GetCamera() const { return camera_; }

    /// Dropped when it is out of view.
    void Add(const Mesh& mesh, const Material& material, const Mat4& toWorld, bool castsShadow = false);
    /// Triangles in world space, sorted among the translucent things as if they all were at `position`.
    void Add(const DrawList& list, Vec3 position);
    /// Fills whatever nothing opaque covers. The last one wins.
    void SetBackdrop(const Material& material) { backdrop_ = &material; }

    /// By sorting order; within one, opaque things from the front and then the others from the back.
    const std::vector<Item>& Items() const { return items_; }
    const Material* Backdrop() const { return backdrop_; }

private:
    const Camera& camera_;
    Mat4 view_, toClip_;
    int sortingOrder_ = 0;
    std::vector<Item> items_;
    const Material* backdrop_ = nullptr;
};

}  // namespace Engine
