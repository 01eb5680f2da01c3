/*
 * Fits root canvases to the screen, or to a plane in front of a camera, and lays out their
 * content. Creating or enabling a canvas, or giving it a camera, leads to Fit, which places, turns
 * and scales the node and then rebuilds the layout. For a nested canvas Fit returns early.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_system.h"

namespace Engine {

REGISTER_TYPE(Canvas);
REGISTER_TYPE(CanvasGroup);
REGISTER_TYPE(RectMask);

void Canvas::Describe(Fields<Canvas>& f) {
    f.Optional("worldCamera", &Canvas::worldCamera_);
    f.Optional("planeDistance", &Canvas::planeDistance_);
    f.Optional("sortingLayer", &Canvas::sortingLayer_);
    f.Optional("sortingOrder", &Canvas::sortingOrder_);
    f.Optional("overrideSorting", &Canvas::overrideSorting_);
}

Rect Canvas::ScreenArea() {
    const Vec2 half = Vec2(kWidth, kWidth / Screen::Aspect()) / 2.f;
    return {-half, half};
}

float Canvas::ScaleFactor() {
    return Screen::Size().x / kWidth;
}

// The search starts at the parent, so that a canvas does not find itself.
const Canvas& Canvas::Root() const {
    const Node* parent = GetNode().Parent();
    const auto* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return above ? above->Root() : *this;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    Fit();
}

void Canvas::Fit() {
    if (!IsRoot()) return;
    Node& node = GetNode();
    float scale = ScaleFactor();
    if (const Camera* camera = worldCamera_.Get()) {
        const Vec3 center = camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance_});
        // Twice the distance from the plane's centre to its right edge is its width, so this is
        // world units per canvas unit.
        scale = 2 * glm::distance(center, camera->ViewportToWorldPoint({1, 0.5f, planeDistance_})) / kWidth;
        node.SetPosition(center);
        node.SetRotation(camera->GetNode().Rotation());
    } else {
        node.SetPosition({Screen::Size() / 2.f, 0});
        node.SetRotation({});
    }
    // Dividing cancels the parent's scale: where 1.5 is wanted under a parent scaled by 2, the
    // local scale is 0.75.
    node.SetLocalScale(SafeDivide(Vec3(scale), node.Parent() ? node.Parent()->WorldScale() : Vec3(1)));
    RectTransform::Rebuild(node);
}

void Canvas::OnCreate() {
    Runtime::Use<CanvasSystem>().Add(*this);
    Fit();
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Optional("alpha", &CanvasGroup::alpha_);
    f.Optional("interactable", &CanvasGroup::interactable_);
    f.Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

}  // namespace Engine
