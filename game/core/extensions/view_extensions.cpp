/*
 * Converts positions between world, viewport, screen and canvas space, and builds visibility tests
 * and scrolling on that. The camera functions go through the viewport or the camera node's own
 * space. Rectangles are measured by taking their corners to world space and from there into the
 * space of another node. Scrolling to a target uses those boxes to turn a distance in the view
 * into a share of the hidden content.
 */
#include "game/core/extensions/view_extensions.h"

#include <array>

#include "engine/host/screen.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "game/core/extensions/number_extensions.h"

namespace Sanavel {
namespace {

// Goes round the rectangle from the minimum corner, by way of the top, in the node's plane at z 0.
std::array<Vec3, 4> WorldCorners(const Node& node) {
    const Rect area = RectTransform::AreaOf(node);
    const auto corner = [&node](float x, float y) { return node.TransformPoint({x, y, 0}); };
    return {corner(area.min.x, area.min.y), corner(area.min.x, area.max.y), corner(area.max.x, area.max.y),
            corner(area.max.x, area.min.y)};
}

// A scroll view without a viewport is measured by its own node.
const Node& ViewOf(const ScrollView& scroll) {
    return scroll.Viewport() ? scroll.Viewport()->GetNode() : scroll.GetNode();
}

}  // namespace

bool CameraExtensions::CanSee(const Camera& camera, const Node& transform) {
    // Tests the node's position alone, not its extent.
    return CanSee(camera, transform.Position());
}

Vec3 CameraExtensions::WorldToScreenSpace(const Camera& camera, const Canvas& targetCanvas, Vec3 worldPos) {
    const Vec2 onRoot = Canvas::FromScreen(camera.WorldToScreenPoint(worldPos));
    // `onRoot` is measured on the root canvas, so the root's node must take it to the world. A
    // nested canvas gives the same point as its root.
    return targetCanvas.Root().GetNode().TransformPoint({onRoot, 0});
}

Vec2 CameraExtensions::ViewportPointToAngle(const Camera& camera, Vec2 viewportCord) {
    // The field of view spans the height, and the aspect widens it for x. At 90 degrees and an
    // aspect of 2, the half view is (2, 1), so the viewport point (1, 0.5) lies atan(2), about
    // 1.11 radians, to the right.
    const Vec2 halfView = Vec2(camera.Aspect(), 1) * std::tan(glm::radians(camera.FieldOfView()) / 2);
    return glm::atan((viewportCord - 0.5f) * 2.f * halfView);
}

Vec3 CameraExtensions::ViewportToWorldPlanePoint(const Camera& camera, float zDepth, Vec2 viewportCord) {
    // The tangents undo the arctangents and give the offset at depth 1. `zDepth` therefore counts
    // along the view's axis, not along the ray: (2, 0) at depth 10 is the local point (20, 0, 10).
    return camera.GetNode().TransformPoint(Vec3(glm::tan(ViewportPointToAngle(camera, viewportCord)), 1) * zDepth);
}

Vec3 CameraExtensions::ScreenToWorldPlanePoint(const Camera& camera, float zDepth, Vec2 screenCoord) {
    return ViewportToWorldPlanePoint(camera, zDepth, screenCoord / Screen::Size());
}

float CameraExtensions::CameraToPointDepth(const Camera& cam, Vec3 point) {
    // The same depth that `ViewportToWorldPlanePoint` takes; it is negative behind the camera.
    return cam.GetNode().InverseTransformPoint(point).z;
}

float CameraExtensions::AngleProportion(float angle, float proportion) {
    // Scales the tangent because sizes on a flat view grow with it and not with the angle: 45
    // degrees at 0.5 give about 26.6, not 22.5.
    return glm::degrees(std::atan(std::tan(glm::radians(angle)) * proportion));
}

Vec2 ComponentExtensions::WorldToCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) throw std::logic_error("There is no main camera.");
    // The viewport's middle maps to 0: on a canvas 800 wide, a viewport x of 0.75 gives 200. The
    // depth is dropped, so a point behind the camera gets a position too.
    return (Vec2(camera->WorldToViewportPoint(worldPosition)) - 0.5f) * canvas.Size();
}

Vec2 ComponentExtensions::WorldToRootCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera) {
    return WorldToCanvas(canvas.Root(), worldPosition, camera);
}

void ComponentExtensions::ChangeMeshColor(const Component& comp, Color color) {
    if (auto* renderer = comp.GetNode().GetComponent<MeshRenderer>()) renderer->SetVertexColor(color);
}

void ComponentExtensions::ChangeMeshColor(const Component& comp, std::uint32_t colorCode) {
    ChangeMeshColor(comp, IntegerExtensions::ToColor(colorCode));
}

CenteredRect UiRectExtensions::SimpleRect(const Node& t) {
    return {t.Position(), RectTransform::AreaOf(t).Size()};
}

Bounds UiRectExtensions::TransformBoundsTo(const Node* source, const Node& target) {
    if (!source) return {};
    // Starts inside out, so that the first corner sets both ends of the box.
    Bounds box{Vec3(kInfinity), Vec3(-kInfinity)};
    // All four corners are needed, since a node turned against `target` can have its extremes at
    // any of them.
    for (const Vec3& corner : WorldCorners(*source)) {
        const Vec3 local = target.InverseTransformPoint(corner);
        box = Union(box, {local, local});
    }
    return box;
}

int UiRectExtensions::CountCornersVisibleFrom(const Node& uiRect, const Camera& camera) {
    const Rect screen{{0, 0}, Screen::Size()};
    return static_cast<int>(std::ranges::count_if(
        WorldCorners(uiRect), [&](Vec3 corner) { return screen.Contains(camera.WorldToScreenPoint(corner)); }));
}

float ScrollRectExtensions::NormalizeScrollDistance(const ScrollView& scrollRect, int axis, float distance) {
    // Axis 2 is accepted but always gives 0; the test in the return keeps it from indexing the
    // two-component `hidden`.
    if (axis < 0 || axis > 2) throw std::invalid_argument("An axis is 0, 1 or 2.");
    const Node& view = ViewOf(scrollRect);
    const Node* content = scrollRect.Content() ? &scrollRect.Content()->GetNode() : nullptr;
    const Vec2 hidden =
        Vec2(UiRectExtensions::TransformBoundsTo(content, view).Size()) - RectTransform::AreaOf(view).Size();
    // With content 1000 wide in a view of 400, 600 are hidden and a distance of 150 gives 0.25.
    // Missing content has an empty box, so nothing counts as hidden and there is no division by 0.
    return axis < 2 && hidden[axis] > 0 ? distance / hidden[axis] : 0;
}

Vec2 ScrollRectExtensions::GetScrollToCenter(const ScrollView& scrollRect, const Node& target) {
    const Node& view = ViewOf(scrollRect);
    const Vec2 offset =
        RectTransform::AreaOf(view).Center() - Vec2(UiRectExtensions::TransformBoundsTo(&target, view).Center());
    const Vec2 change(NormalizeScrollDistance(scrollRect, 0, offset.x),
                      NormalizeScrollDistance(scrollRect, 1, offset.y));
    // The position rises as the content moves the other way, hence the minus. With 600 hidden, a
    // target 150 right of the centre has an offset of -150 and a change of -0.25, so 0.5 becomes
    // 0.75. The clamp keeps targets near an edge from scrolling past the content's end.
    return glm::clamp(scrollRect.NormalizedPosition() - change, 0.f, 1.f);
}

void ScrollRectExtensions::ScrollToCenter(ScrollView& scrollRect, const Node& target) {
    scrollRect.SetNormalizedPosition(GetScrollToCenter(scrollRect, target));
}

}  // namespace Sanavel
