#pragma once

#include <cstdint>

#include "game/core/extensions/color_extensions.h"
#include "game/core/extensions/vector_extensions.h"

namespace Engine {
class Canvas;
class Component;
class Node;
class ScrollView;
}  // namespace Engine

// Between the world, the screen, the viewport and the canvases.
namespace Sanavel {

struct CameraExtensions {
    static bool CanSee(const Camera& camera, const Node& transform);
    static bool CanSee(const Camera& camera, Vec3 pos) { return Vector3Extensions::IsVisibleToCamera(pos, &camera); }
    /// The world point of the canvas that covers `worldPos` on the screen.
    static Vec3 WorldToScreenSpace(const Camera& camera, const Canvas& targetCanvas, Vec3 worldPos);
    /// From the view's axis, in radians.
    static Vec2 ViewportPointToAngle(const Camera& camera, Vec2 viewportCord);
    /// The point under a viewport or screen position, `zDepth` in front of the camera.
    static Vec3 ViewportToWorldPlanePoint(const Camera& camera, float zDepth, Vec2 viewportCord);
    static Vec3 ScreenToWorldPlanePoint(const Camera& camera, float zDepth, Vec2 screenCoord);
    static float CameraToPointDepth(const Camera& cam, Vec3 point);
    /// The angle whose tangent is `proportion` times that of `angle`, in degrees.
    static float AngleProportion(float angle, float proportion);
};

struct ComponentExtensions {
    /// Canvas units from the canvas's centre, as seen by `camera` or else the main camera.
    static Vec2 WorldToCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera = nullptr);
    static Vec2 WorldToRootCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera = nullptr);

    /// Colours every vertex of the mesh on the component's node, if there is one.
    static void ChangeMeshColor(const Component& comp, Color color);
    static void ChangeMeshColor(const Component& comp, Color32 color) { ChangeMeshColor(comp, color.ToColor()); }
    /// 0xRRGGBBAA.
    static void ChangeMeshColor(const Component& comp, std::uint32_t colorCode);
};

/// For the nodes of a canvas.
struct UiRectExtensions {
    static CenteredRect SimpleRect(const Node& t);
    /// The box around `source`'s corners in the space of `target`; empty for no source.
    static Bounds TransformBoundsTo(const Node* source, const Node& target);
    static int CountCornersVisibleFrom(const Node& uiRect, const Camera& camera);
    static bool IsFullyVisibleFrom(const Node& uiRect, const Camera& camera) {
        return CountCornersVisibleFrom(uiRect, camera) == 4;
    }
    static bool IsVisibleFrom(const Node& uiRect, const Camera& camera) {
        return CountCornersVisibleFrom(uiRect, camera) > 0;
    }
};

struct ScrollRectExtensions {
    /// A distance in the view as a change of the normalised position; 0 along an axis that hides nothing. Throws
    /// `std::invalid_argument` unless `axis` is 0, 1 or 2.
    static float NormalizeScrollDistance(const ScrollView& scrollRect, int axis, float distance);
    /// The normalised position that brings `target` nearest to the view's centre.
    static Vec2 GetScrollToCenter(const ScrollView& scrollRect, const Node& target);
    static void ScrollToCenter(ScrollView& scrollRect, const Node& target);
};

}  // namespace Sanavel
