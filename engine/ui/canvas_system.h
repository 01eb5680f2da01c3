#pragma once

#include <map>

#include "engine/scene/runtime.h"
#include "engine/ui/painter.h"

namespace Engine {

class Canvas;
class Node;
struct Touch;

/// Lays out and draws the canvases, and hands touches to what lies on them. Only the drawing needs a GPU.
class CanvasSystem : public System, public Object {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    static ScreenPose PoseOf(const Node& node);
    /// The screen pixels that an interface node's rectangle covers.
    static Rect ScreenRectOf(const Node& node);

    /// The topmost node that stops a touch at a screen position.
    Node* HitTest(Vec2 position) const;
    /// All canvases, back to front.
    void Draw(DrawList& list);

    /// How many pixels a finger moves before a press becomes a drag. Until it is set, it follows the canvas's scale.
    float DragThreshold() const;
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    Atlas& GetAtlas() { return atlas_; }

    void Run(Phase phase) override;

private:
    friend class Canvas;
    class Sheet;

    /// What one finger is doing.
    struct Gesture {
        Handle<Node> pressed;
        Handle<Node> draggable;
        bool isDragging = false;
    };

    void Add(Canvas& canvas);
    std::vector<Sheet*> BackToFront() const;
    void OnTouch(const Touch& touch);

    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::map<int, Gesture> gestures_;
    std::optional<float> dragThreshold_;
    Atlas atlas_;
};

}  // namespace Engine
