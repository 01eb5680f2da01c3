#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

/// Lines up the active children that have a rectangle, from the left or from the top, and leaves their sizes alone.
class LayoutGroup : public Component, public ILayoutController {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(Fields<LayoutGroup>& f);

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }

    void Arrange() override;

private:
    Axis axis_ = Axis::Horizontal;
    float spacing_ = 0;
    float minSpacing_ = -kInfinity;
    Vec2 padding_{0, 0};  ///< Before the first child and after the last.
    Alignment alignment_;
    bool sizesRect_ = false;  ///< Its own rectangle follows the children along the axis.
};

/// Anchors its rectangle to the part of the screen that no notch or system bar covers.
class SafeArea : public Component, public ILayoutController {
public:
    void Arrange() override;
};

}  // namespace Engine
