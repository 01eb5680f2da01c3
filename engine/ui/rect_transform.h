#pragma once

#include "engine/scene/node.h"

namespace Engine {

class Source;

/// A point of a rectangle in shares of its size, from (0, 0) at the bottom left. Authored as two numbers or as
/// "Center", "Top", "BottomLeft" and so on.
struct Alignment {
    Vec2 share{0.5f, 0.5f};
};

void ReadValue(const Source& source, Alignment& value);

/// A component that sizes or places rectangles. It runs once a frame, after those below it.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void Arrange() = 0;
};

/// The rectangle of an interface node, in canvas units. The node's position is that of the pivot, so moving the node
/// and setting the anchored position are the same thing. A node without one has the rectangle of its parent.
class RectTransform : public Component {
public:
    static void Describe(Fields<RectTransform>& f);

    /// A node's rectangle in its own space, whether or not it has a `RectTransform`.
    static Rect AreaOf(const Node& node);
    /// Lays out a node and all that is active below it at once, instead of at the end of the frame.
    static void Rebuild(Node& node);

    /// In the node's own space, where the pivot is the origin.
    const Rect& Area() const { return area_; }
    Vec2 Size() const { return area_.Size(); }
    void SetSize(Vec2 size) { SetSizeDelta(sizeDelta_ + size - Size()); }
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }
    /// The size beyond the span of the anchors: the whole size where they coincide.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);

    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return Vec2(GetNode().LocalPosition()) - anchorPoint_; }
    void SetAnchoredPosition(Vec2 position);

    /// In shares of the parent's rectangle.
    const Rect& Anchors() const { return anchors_; }
    void SetAnchors(const Rect& anchors);
    Vec2 Pivot() const { return pivot_.share; }
    void SetPivot(Vec2 pivot);

protected:
    void OnLoaded() override { Refresh(); }
    void OnEnable() override { Refresh(); }

private:
    static void Layout(Node& node, Rect parentArea, bool arrange);
    void Place(const Rect& parentArea);
    void Refresh();

    Rect anchors_{{0.5f, 0.5f}, {0.5f, 0.5f}};
    Alignment pivot_;
    Vec2 sizeDelta_{0, 0};
    Vec2 anchorPoint_{0, 0};  ///< In the parent's space, as of the last layout.
    Rect area_;
};

}  // namespace Engine
