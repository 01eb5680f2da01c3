/*
 * Draws one dot of a progress row with a single image, whose sprite and size change with the state
 * and whose extra nodes are switched on only for the current one. The completed, current and
 * incoming states all go through Show. It scales from a remembered start size, not from the
 * present one, so repeated changes do not add up. The state setters are also registered as
 * actions.
 */
#include "game/core/utils/ui_progress_group.h"

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

namespace Sanavel {

REGISTER_TYPE(UIProgressGroup);

void UIProgressGroup::Describe(Fields<UIProgressGroup>& f) {
    f.Optional("pointImage", &UIProgressGroup::pointImage_);
    f.Optional("completedSprite", &UIProgressGroup::completedSprite_);
    f.Optional("currentSprite", &UIProgressGroup::currentSprite_);
    f.Optional("incomingSprite", &UIProgressGroup::incomingSprite_);
    f.Optional("objectsToActivate", &UIProgressGroup::objectsToActivate_);
    f.Optional("text", &UIProgressGroup::text_);
    f.Optional("startSize", &UIProgressGroup::startSize_);
    f.Optional("sizeEditAmount", &UIProgressGroup::sizeEditAmount_);
    f.Action("SetCompleted", &UIProgressGroup::SetCompleted);
    f.Action("SetCurrent", &UIProgressGroup::SetCurrent);
    f.Action("SetIncoming", &UIProgressGroup::SetIncoming);
    f.Action("SetText", &UIProgressGroup::SetText);
    f.Action("SetActiveness", &UIProgressGroup::SetActiveness);
    f.Action("SetObjectsToActivateActive", &UIProgressGroup::SetObjectsToActivateActive);
}

void UIProgressGroup::PopulateData() {
    const Node& node = GetNode();
    pointImage_ = node.GetComponent<Image>();
    objectsToActivate_.assign(node.Children().begin(), node.Children().end());
    text_ = node.GetComponentInChildren<Text>(Inactive::Include);
}

// A start size of zero counts as not measured yet, so the rectangle's present size is taken and
// kept. A size that the file gives is used instead of measuring.
Vec2 UIProgressGroup::GetStartSize() {
    if (Normalized(startSize_) == Vec2()) startSize_ = Rect().SizeDelta();
    return startSize_;
}

// Without an argument this empties the label, if there is one.
void UIProgressGroup::SetCurrent(std::string str) {
    Show(currentSprite_, sizeEditAmount_, true);
    SetText(std::move(str));
}

void UIProgressGroup::SetText(std::string str) {
    if (text_) text_->SetText(std::move(str));
}

void UIProgressGroup::SetObjectsToActivateActive(bool active) {
    for (const Handle<Node>& node : objectsToActivate_) {
        if (node) node->SetActive(active);
    }
}

// Needs the point image, while a missing label or node is skipped elsewhere. With a start size of
// 40 by 40 and a factor of 1.5, the current dot becomes 60 by 60, and a factor of 1 brings back 40
// by 40.
void UIProgressGroup::Show(const Sprite& sprite, float sizeFactor, bool withObjects) {
    Rect().SetSizeDelta(GetStartSize() * sizeFactor);
    pointImage_->SetSprite(sprite);
    SetObjectsToActivateActive(withObjects);
}

}  // namespace Sanavel
