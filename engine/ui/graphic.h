#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

class Painter;

/// A component that draws on a canvas.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& f);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    /// Whether its rectangle stops touches. Off unless authored; a node with a pointer handler stops them anyway.
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool isTarget) { raycastTarget_ = isTarget; }

    /// Throws std::logic_error when its node has none of its own.
    RectTransform& GetRect() const { return GetNode().Require<RectTransform>(); }
    Rect Area() const { return RectTransform::AreaOf(GetNode()); }

    virtual void Paint(Painter& painter) = 0;

private:
    Color color_;
    bool raycastTarget_ = false;
};

}  // namespace Engine
