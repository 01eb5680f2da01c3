/*
 * Turns the node trees under the canvases into draw calls, and finger touches into calls on
 * handlers. Drawing and hit testing share one walk: SurroundingsOf gathers what a canvas inherits
 * from above, then Walk goes down and lets Enter add what each node contributes. Each canvas has a
 * Sheet, and BackToFront sorts the sheets, so drawing runs through them forwards and hit testing
 * backwards. OnTouch keeps one Gesture per finger id, filled when the touch begins and emptied
 * when it is over.
 */
#include "engine/ui/canvas_system.h"

#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

constexpr int kOrdersPerLayer = 100'000;
constexpr float kDragThreshold = 14;  // Canvas units.

/// A pressed button is drawn smaller, but must not slip out from under the finger.
enum class Purpose { Drawing, Touching };

/// What a node inherits from those above it.
struct Surroundings {
    ScreenPose pose;
    bool isOnCanvas = false;
    bool isShown = true;
    bool blocksRaycasts = true;
};

template <class T>
T* Running(const Node& node) {
    T* component = node.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

// Takes the surroundings by value, so siblings each start from their parent's unchanged copy. The
// order of the steps matters: the mask comes last because its bounds need the finished transform,
// including a pressed button's scale.
Surroundings Enter(Surroundings inherited, const Node& node, Purpose purpose) {
    ScreenPose& pose = inherited.pose;
    const auto* canvas = node.GetComponent<Canvas>();
    inherited.isShown &= node.IsActiveSelf() && (!canvas || canvas->IsEnabled());
    // Only the outermost canvas takes this branch. It assigns rather than multiplies, so its own
    // transform and those above it are dropped and its origin is the middle of the screen: (540,
    // 960) at 1080 by 1920. A nested canvas is placed like an ordinary node.
    if (canvas && !std::exchange(inherited.isOnCanvas, true)) {
        pose.toScreen = Trs({Screen::Size() / 2.f, 0}, {}, Vec3(Canvas::ScaleFactor()));
    } else {
        pose.toScreen *= Trs(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    }
    if (const auto* group = Running<CanvasGroup>(node)) {
        pose.tint.a *= group->Alpha();
        inherited.blocksRaycasts &= group->BlocksRaycasts();
    }
    if (const auto* button = purpose == Purpose::Drawing ? Running<Button>(node) : nullptr) {
        const float scale = button->DrawnScale();
        // The shift keeps the centre still. With the centre at 50 and a scale of 0.9 it is 5, and
        // 50 * 0.9 + 5 is 50 again.
        pose.toScreen *= Trs({RectTransform::AreaOf(node).Center() * (1 - scale), 0}, {}, Vec3(scale));
        pose.tint = pose.Tinted(button->DrawnTint());
    }
    if (Running<RectMask>(node)) {
        const Rect own = pose.ScreenBounds(RectTransform::AreaOf(node));
        const Rect outer = pose.clip.value_or(own);
        // Nested masks intersect. If they don't overlap, the outer max keeps the result empty
        // instead of inside out: 0..10 within 20..30 gives 20..20. A rotated mask clips to its
        // upright bounds.
        const Vec2 min = glm::max(own.min, outer.min);
        pose.clip = {min, glm::max(min, glm::min(own.max, outer.max))};
    }
    return inherited;
}

Surroundings SurroundingsOf(const Node& node, Purpose purpose) {
    // Recurses up to the root first and applies Enter on the way back down. The result already
    // includes the node itself, so Walk must not enter it again.
    return Enter(node.Parent() ? SurroundingsOf(*node.Parent(), purpose) : Surroundings{}, node, purpose);
}

/// Visits what is shown of a subtree in drawing order, without the canvases that are sorted apart.
template <class Visitor>
void Walk(Node& node, const Surroundings& surroundings, Purpose purpose, const Visitor& visit) {
    // A fully faded subtree is skipped only for drawing; it still takes touches unless a group
    // turns its raycasts off.
    if (!surroundings.isShown || (purpose == Purpose::Drawing && surroundings.pose.tint.a <= 0)) return;
    visit(node, surroundings);
    for (Node* child : node.Children()) {
        if (!child->IsActiveSelf()) continue;
        const auto* canvas = child->GetComponent<Canvas>();
        // A canvas with its own sorting has its own sheet, so walking into it here would draw it
        // twice.
        if (!canvas || !canvas->OverridesSorting()) Walk(*child, Enter(surroundings, *child, purpose), purpose, visit);
    }
}

template <class Handler>
std::vector<Handle<Handler>> HandlersOn(const Node* node) {
    std::vector<Handle<Handler>> handlers;
    if (!node) return handlers;
    for (Handler* handler : node->GetComponents<Handler>()) {
        // The handler interfaces don't derive from Component, hence the cross cast. In its
        // reference form it throws std::bad_cast for a handler that is no component.
        if (dynamic_cast<Component&>(*handler).IsActiveAndEnabled()) handlers.emplace_back(handler);
    }
    return handlers;
}

template <class Handler>
Node* NearestWith(Node* node) {
    while (node && HandlersOn<Handler>(node).empty()) node = node->Parent();
    return node;
}

/// The handlers are chosen first: all hear the event, even if one of them switches the node off.
template <class Handler, class Parameter, class Argument>
void Send(const Handle<Node>& node, void (Handler::*method)(Parameter), const Argument& argument) {
    for (const auto& handler : HandlersOn<Handler>(node.Get())) {
        // Checked again right before the call, since an earlier handler may have destroyed this
        // one.
        if (handler) Guarded([&] { (handler.Get()->*method)(argument); });
    }
}

bool StopsTouches(const Node& node) {
    const auto isTarget = [](const Graphic* graphic) { return graphic->IsEnabled() && graphic->IsRaycastTarget(); };
    return std::ranges::any_of(node.GetComponents<Graphic>(), isTarget) ||
           !HandlersOn<IPointerHandler>(&node).empty() || !HandlersOn<IDragHandler>(&node).empty();
}

}  // namespace

/// One canvas as the renderer sees it. It is empty while the canvas is drawn as a part of its parent.
class CanvasSystem::Sheet : public Overlay {
public:
    Sheet(Canvas& canvas, Atlas& atlas) : canvas_(&canvas), atlas_(atlas) { RenderSystem::AddOverlay(*this); }
    ~Sheet() override { RenderSystem::RemoveOverlay(*this); }

    Canvas* GetCanvas() const { return canvas_.Get(); }

    int SortingOrder() const override {
        // Order 5 on a layer of value 2 gives 200005. The layer decides only while orders stay
        // well within kOrdersPerLayer of each other.
        return canvas_ ? static_cast<int>(canvas_->GetSortingLayer()) * kOrdersPerLayer + canvas_->SortingOrder() : 0;
    }

    void Draw(DrawList& list) override {
        Visit(Purpose::Drawing, [&](Node& node, const Surroundings& surroundings) {
            for (Graphic* graphic : node.GetComponents<Graphic>()) {
                Painter painter(list, atlas_, surroundings.pose);
                if (graphic->IsEnabled()) graphic->Paint(painter);
            }
        });
    }

    Node* HitTest(Vec2 position) const {
        Node* topmost = nullptr;
        Visit(Purpose::Touching, [&](Node& node, const Surroundings& surroundings) {
            const ScreenPose& pose = surroundings.pose;
            if (!surroundings.blocksRaycasts || (pose.clip && !pose.clip->Contains(position))) return;
            const auto point = pose.ToLocal(position);
            // Nodes are visited in drawing order, so a later match lies on top and replaces the
            // earlier one. Children are tested even where they stick out of their parent's
            // rectangle.
            if (point && RectTransform::AreaOf(node).Contains(*point) && StopsTouches(node)) topmost = &node;
        });
        return topmost;
    }

private:
    template <class Visitor>
    void Visit(Purpose purpose, const Visitor& visit) const {
        if (!canvas_ || !canvas_->IsActiveAndEnabled() || !(canvas_->OverridesSorting() || canvas_->IsRoot())) return;
        Walk(canvas_->GetNode(), SurroundingsOf(canvas_->GetNode(), purpose), purpose, visit);
    }

    Handle<Canvas> canvas_;
    Atlas& atlas_;
};

CanvasSystem::CanvasSystem() {
    // The test holds a handle, not a bare pointer, so once the system is gone it answers false.
    Input::SetInterfaceTest([self = Handle(this)](Vec2 position) { return self && self->HitTest(position); });
    Input::FingerUpdate().Subscribe(this, &CanvasSystem::OnTouch);
}

// Defined here because destroying the sheets needs the complete Sheet type, which the header only
// declares.
CanvasSystem::~CanvasSystem() = default;

ScreenPose CanvasSystem::PoseOf(const Node& node) {
    // The touching pose leaves out a button's press scale and tint, so the answer doesn't change
    // while it is held.
    return SurroundingsOf(node, Purpose::Touching).pose;
}

Rect CanvasSystem::ScreenRectOf(const Node& node) {
    return PoseOf(node).ScreenBounds(RectTransform::AreaOf(node));
}

Node* CanvasSystem::HitTest(Vec2 position) const {
    const auto sheets = BackToFront();
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        if (Node* hit = (*sheet)->HitTest(position)) return hit;
    }
    return nullptr;
}

void CanvasSystem::Draw(DrawList& list) {
    for (Sheet* sheet : BackToFront()) sheet->Draw(list);
}

void CanvasSystem::Run(Phase phase) {
    if (phase != Phase::Late) return;
    atlas_.Trim();
    if (Input::Wheel() != 0) {
        Send(NearestWith<IDragHandler>(HitTest(Input::PointerPosition())), &IDragHandler::OnWheel, Input::Wheel());
    }
    std::erase_if(sheets_, [](const auto& sheet) { return !sheet->GetCanvas(); });
    // BackToFront returns a separate list of pointers, so a canvas added during Fit doesn't
    // disturb this loop. The canvas is checked again because an earlier Fit may have removed it.
    for (const Sheet* sheet : BackToFront()) {
        Canvas* canvas = sheet->GetCanvas();
        if (canvas && canvas->IsActiveAndEnabled()) Guarded([canvas] { canvas->Fit(); });
    }
}

void CanvasSystem::Add(Canvas& canvas) {
    // The sheet registers itself by reference, so it lives on the heap and keeps its address as
    // the vector grows.
    sheets_.push_back(std::make_unique<Sheet>(canvas, atlas_));
}

std::vector<CanvasSystem::Sheet*> CanvasSystem::BackToFront() const {
    std::vector<Sheet*> sheets;
    for (const auto& sheet : sheets_) sheets.push_back(sheet.get());
    // The sort is stable: canvases of equal order stay in the order they were added, the later one
    // on top.
    std::ranges::stable_sort(sheets, {}, &Sheet::SortingOrder);
    return sheets;
}

float CanvasSystem::DragThreshold() const {
    return dragThreshold_.value_or(kDragThreshold * Canvas::ScaleFactor());
}

void CanvasSystem::OnTouch(const Touch& touch) {
    const PointerEvent event{touch.position, touch.delta};
    // Creates the entry for a new finger. References into a std::map survive insertions, so this
    // one stays valid if a handler leads to another finger's entry.
    Gesture& gesture = gestures_[touch.id];
    if (touch.phase == TouchPhase::Began) {
        Node* hit = HitTest(touch.position);
        // The two targets are looked up separately: a press on a button inside a draggable list
        // gives the button as pressed and the list as draggable.
        gesture = {NearestWith<IPointerHandler>(hit), NearestWith<IDragHandler>(hit)};
        return Send(gesture.pressed, &IPointerHandler::OnPointerDown, event);
    }

    // Measured from where the touch began, so a slow drag of many small steps still passes the
    // threshold.
    const bool hasMoved = glm::distance(touch.position, touch.startPosition) > DragThreshold();
    if (gesture.draggable && !gesture.isDragging && hasMoved) {
        gesture.isDragging = true;
        // Emptying pressed here gives it its one release now and rules out a click later.
        Send(std::exchange(gesture.pressed, nullptr), &IPointerHandler::OnPointerUp, event);
        Send(gesture.draggable, &IDragHandler::OnBeginDrag, event);
    }
    if (gesture.isDragging) Send(gesture.draggable, &IDragHandler::OnDrag, event);
    if (!touch.IsOver()) return;

    const Gesture ended = std::exchange(gesture, {});
    if (ended.isDragging) Send(ended.draggable, &IDragHandler::OnEndDrag, event);
    // Decided before the release is sent, because a handler of OnPointerUp may move or hide the
    // node. A touch that is over in a phase other than Ended gets the release but no click.
    const bool isClick = touch.phase == TouchPhase::Ended && ended.pressed &&
                         ended.pressed == NearestWith<IPointerHandler>(HitTest(touch.position));
    Send(ended.pressed, &IPointerHandler::OnPointerUp, event);
    if (isClick) Send(ended.pressed, &IPointerHandler::OnPointerClick, event);
}

}  // namespace Engine
