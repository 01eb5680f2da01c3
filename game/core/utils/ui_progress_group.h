#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/prelude.h"

namespace Engine {
class Text;
}

namespace Sanavel {

/// One dot of a progress row: completed, current or still to come.
class UIProgressGroup : public Component {
public:
    static void Describe(Fields<UIProgressGroup>& f);

    RectTransform& Rect() const { return pointImage_->GetRect(); }
    /// Finds the image, the children and the text on its own node, for authors.
    void PopulateData();
    /// Measured once, before the first change.
    Vec2 GetStartSize();

    void SetCompleted() { Show(completedSprite_, 1, false); }
    void SetCurrent(std::string str = {});
    void SetIncoming() { Show(incomingSprite_, 1, false); }
    void SetText(std::string str);
    void SetActiveness(bool active) { GetNode().SetActive(active); }
    void SetObjectsToActivateActive(bool active);

private:
    void Show(const Sprite& sprite, float sizeFactor, bool withObjects);

    Handle<Image> pointImage_;
    Sprite completedSprite_, currentSprite_, incomingSprite_;
    std::vector<Handle<Node>> objectsToActivate_;
    Handle<Text> text_;
    Vec2 startSize_;
    float sizeEditAmount_ = 1;
};

}  // namespace Sanavel
