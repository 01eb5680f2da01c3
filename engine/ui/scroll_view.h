#pragma once

#include <functional>

#include "engine/scene/template.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

/// Moves a child under a finger or the wheel, and lets it coast. Add a `RectMask` to hide what sticks out. Content
/// that is smaller than the view rests at its top left.
class ScrollView : public Component, public IDragHandler, public ILayoutController {
public:
    static void Describe(Fields<ScrollView>& f);

    RectTransform* Content() const { return content_.Get(); }
    /// The node that the content is seen through, when that is not the view's own.
    RectTransform* Viewport() const { return viewport_.Get(); }

    /// From (0, 0) with the content's bottom left showing to (1, 1).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { isDragging_ = false; }
    void OnWheel(float notches) override;
    void Arrange() override { ScrollTo(offset_); }

protected:
    void OnUpdate() override;
    void OnDisable() override;

    Rect ViewArea() const;
    /// How far the view is to the right of and below the content's top left.
    Vec2 Offset() const { return offset_; }
    virtual void ScrollTo(Vec2 offset);

private:
    Vec2 Range() const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Vec2 offset_{0, 0};
    Vec2 velocity_{0, 0};
    bool isDragging_ = false;
};

/// A vertical list that keeps only as many cells as can be seen, and fills them anew as they scroll in.
class ScrollList : public ScrollView {
public:
    /// Shows item `index` in a cell, which may have shown another before.
    using Filler = std::function<void(Node& cell, int index)>;

    /// Shows `count` items from the top, each as tall as the template's rectangle. `fill` is called until the next
    /// reload.
    void Reload(const Template& cellTemplate, int count, Filler fill);
    /// Fills the cells in view again and keeps the position.
    void Refresh();

    static void Describe(Fields<ScrollList>& f);

protected:
    void ScrollTo(Vec2 offset) override;

private:
    static constexpr int kUnused = -1;

    struct Cell {
        Handle<RectTransform> rect;
        int index = kUnused;
    };

    void Show(int index);

    float spacing_ = 0;
    float padding_ = 0;
    Template cellTemplate_;
    float pitch_ = 1;
    int count_ = 0;
    Filler fill_;
    std::vector<Cell> cells_;
};

}  // namespace Engine
