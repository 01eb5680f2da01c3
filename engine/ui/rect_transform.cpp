/*
 * Turns anchors, pivot and size into a rectangle around a node's pivot, walking the tree from
 * parent to child. The setters for size, anchors and pivot store a value and, if it changed, lay
 * out the subtree at once, inactive nodes included, without running layout controllers. Rebuild
 * skips inactive children and does run the controllers, after the nodes below them. When an anchor
 * point moves, the node moves with it, so its anchored position survives.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// Three to a row, rows from the bottom up. ReadValue computes shares from this order, so it must
// not change.
enum class Spot { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

Rect ReadAnchors(const Source& source) {
    static const std::map<std::string, Rect> kStretched = {{"Stretch", {{0, 0}, {1, 1}}},
                                                           {"StretchTop", {{0, 1}, {1, 1}}},
                                                           {"StretchMiddle", {{0, 0.5f}, {1, 0.5f}}},
                                                           {"StretchBottom", {{0, 0}, {1, 0}}}};
    if (source.IsString() && kStretched.contains(source.String())) return kStretched.at(source.String());
    if (source.IsArray() && source.Items().size() == 4) {
        const auto edges = Read<Vec4>(source);
        return {{edges.x, edges.y}, {edges.z, edges.w}};
    }
    const Vec2 point = Read<Alignment>(source).share;
    return {point, point};
}

Rect ParentAreaOf(const Node& node) {
    return node.Parent() ? RectTransform::AreaOf(*node.Parent()) : Rect{};
}

/// Root canvases span the screen; null for any other node.
const Canvas* RootCanvasOn(const Node& node) {
    const auto* canvas = node.GetComponent<Canvas>();
    return canvas && canvas->IsRoot() ? canvas : nullptr;
}

}  // namespace

void ReadValue(const Source& source, Alignment& value) {
    if (!source.IsString()) return ReadValue(source, value.share);
    const int index = static_cast<int>(Read<Spot>(source));
    // Right is 5: column 5 % 3 = 2 and row 5 / 3 = 1, halved to (1, 0.5).
    value.share = Vec2(index % 3, index / 3) / 2.f;
}

REGISTER_TYPE(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& f) {
    RectTransform& self = f.Self();
    if (const auto anchor = f.Take("anchor")) self.anchors_ = ReadAnchors(*anchor);
    f.Optional("pivot", &RectTransform::pivot_);
    f.Optional("size", &RectTransform::sizeDelta_);
    // Works before any layout: while anchorPoint_ is zero the value becomes the position itself,
    // and the first Place shifts it by the real anchor point.
    if (const auto at = f.Take("at")) self.SetAnchoredPosition(Read<Vec2>(*at));
}

Rect RectTransform::AreaOf(const Node& node) {
    if (const auto* rect = node.GetComponent<RectTransform>()) return rect->area_;
    return RootCanvasOn(node) ? Canvas::ScreenArea() : ParentAreaOf(node);
}

void RectTransform::Rebuild(Node& node) {
    Layout(node, ParentAreaOf(node), true);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (std::exchange(sizeDelta_, sizeDelta) != sizeDelta) Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    GetNode().SetLocalPosition({position + anchorPoint_, GetNode().LocalPosition().z});
}

void RectTransform::SetAnchors(const Rect& anchors) {
    if (std::exchange(anchors_, anchors) != anchors) Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (std::exchange(pivot_.share, pivot) != pivot) Refresh();
}

void RectTransform::Layout(Node& node, Rect parentArea, bool arrange) {
    auto* rect = node.GetComponent<RectTransform>();
    if (RootCanvasOn(node)) {
        parentArea = Canvas::ScreenArea();
        if (rect) rect->area_ = parentArea;
    } else if (rect) {
        rect->Place(parentArea);
    }
    for (Node* child : node.Children()) {
        if (!arrange || child->IsActiveSelf()) Layout(*child, rect ? rect->area_ : parentArea, arrange);
    }
    if (!arrange) return;
    // The children are laid out by now, so a controller can read their sizes. A resize inside
    // Arrange goes through Refresh, which passes arrange as false and so starts no further
    // controllers.
    for (ILayoutController* controller : node.GetComponents<ILayoutController>()) {
        if (dynamic_cast<Component&>(*controller).IsEnabled()) controller->Arrange();
    }
}

void RectTransform::Place(const Rect& parentArea) {
    // In a 200 x 100 parent, anchors (0, 0) to (1, 0) with a size delta of (0, 40) span (200, 0)
    // and give a size of (200, 40). With a centred pivot the area is (-100, -20) to (100, 20).
    const Vec2 span = anchors_.Size() * parentArea.Size();
    const Vec2 size = span + sizeDelta_;
    area_ = {-size * pivot_.share, size * (1.f - pivot_.share)};

    const Vec2 anchorPoint = parentArea.min + anchors_.min * parentArea.Size() + span * pivot_.share;
    if (anchorPoint == anchorPoint_) return;
    // Must be read before anchorPoint_ is overwritten. The other way round the node would stay put
    // and its anchored position would change instead.
    const Vec2 anchored = AnchoredPosition();
    anchorPoint_ = anchorPoint;
    SetAnchoredPosition(anchored);
}

void RectTransform::Refresh() {
    Layout(GetNode(), ParentAreaOf(GetNode()), false);
}

}  // namespace Engine
