/*
 * Two layout controllers that place rectangles whenever Arrange is called: one lines up a node's
 * children, the other fits its own rectangle to the safe area.
 */
#include "engine/ui/layout_group.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"

namespace Engine {

REGISTER_TYPE(LayoutGroup);
REGISTER_TYPE(SafeArea);

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f.Optional("axis", &LayoutGroup::axis_);
    f.Optional("spacing", &LayoutGroup::spacing_);
    f.Optional("minSpacing", &LayoutGroup::minSpacing_);
    f.Optional("padding", &LayoutGroup::padding_);
    f.Optional("align", &LayoutGroup::alignment_);
    f.Optional("fit", &LayoutGroup::sizesRect_);
}

void LayoutGroup::Arrange() {
    const int along = axis_ == Axis::Horizontal ? 0 : 1;
    const float spacing = std::max(spacing_, minSpacing_);
    std::vector<RectTransform*> items;
    float length = padding_.x + padding_.y;
    for (Node* child : GetNode().Children()) {
        auto* rect = child->IsActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // Paddings of 10 and 10, items of 50 and 30 and a spacing of 5 make 105.
        length += rect->Size()[along] + (items.empty() ? 0 : spacing);
        items.push_back(rect);
    }
    // Must come before the area is read below, which depends on the new size.
    if (auto* own = sizesRect_ ? GetNode().GetComponent<RectTransform>() : nullptr) {
        along == 0 ? own->SetWidth(length) : own->SetHeight(length);
    }

    // Coordinates grow upward, so a column is filled from its last item.
    if (along == 1) std::ranges::reverse(items);
    const Rect area = RectTransform::AreaOf(GetNode());
    // With that length, an area from 0 to 205 and a share of 0.5, the items start at 60 and 115. A
    // column starts at its last item, so the padding after the last child is the right one here
    // too.
    float cursor = area.min[along] + (area.Size()[along] - length) * alignment_.share[along] + padding_[along];
    for (RectTransform* item : items) {
        Vec2 corner = area.min + (area.Size() - item->Size()) * alignment_.share;
        corner[along] = cursor;
        Node& node = item->GetNode();
        // Subtracting the item's local corner turns the wanted corner into a position for the
        // node's origin.
        node.SetLocalPosition({corner - item->Area().min, node.LocalPosition().z});
        cursor += item->Size()[along] + spacing;
    }
}

void SafeArea::Arrange() {
    if (auto* rect = GetNode().GetComponent<RectTransform>()) {
        // A safe area from 100 to 1900 on a screen 2000 high gives anchors of 0.05 and 0.95.
        rect->SetAnchors({Screen::SafeArea().min / Screen::Size(), Screen::SafeArea().max / Screen::Size()});
    }
}

}  // namespace Engine
