/*
 * Scrolls by one offset, measured from the content's top left, which drags, the wheel, coasting
 * and the layout pass all hand to the virtual ScrollTo. That clamps the offset and places the
 * content. The list overrides it to bind cells to the items in view as well, so every way of
 * scrolling keeps the cells current. Reload has to run before a list shows anything, as it sets
 * the item count, the pitch and the fill function.
 */
#include "engine/ui/scroll_view.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas_system.h"

namespace Engine {
namespace {

constexpr float kWheelStep = 90;  // Canvas units per notch.
constexpr float kSpeedKeptPerSecond = 0.05f;
constexpr float kVelocitySmoothing = 0.5f;
constexpr float kRestSpeed = 5;

}  // namespace

REGISTER_TYPE(ScrollView);
REGISTER_TYPE(ScrollList);

void ScrollView::Describe(Fields<ScrollView>& f) {
    f.Required("content", &ScrollView::content_);
    f.Optional("viewport", &ScrollView::viewport_);
    f.Optional("horizontal", &ScrollView::horizontal_);
    f.Optional("vertical", &ScrollView::vertical_);
}

Rect ScrollView::ViewArea() const {
    return viewport_ ? viewport_->Area() : RectTransform::AreaOf(GetNode());
}

Vec2 ScrollView::Range() const {
    if (!content_) return {0, 0};
    // Multiplying by the flags zeroes a disabled axis. Content of 300 x 1000 in a 300 x 400 view
    // that scrolls vertically gives (0, 600).
    return glm::max(content_->Size() - ViewArea().Size(), 0.f) * Vec2(horizontal_, vertical_);
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 range = Range();
    // The offset grows downward while the normalized y grows upward, hence the flip: offset 0
    // reads as 1.
    return {InverseLerp(0, range.x, offset_.x), 1 - InverseLerp(0, range.y, offset_.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    velocity_ = {0, 0};
    ScrollTo(Range() * Vec2(position.x, 1 - position.y));
}

void ScrollView::ScrollTo(Vec2 offset) {
    offset_ = glm::clamp(offset, Vec2(0), Range());
    if (!content_) return;
    const Rect view = ViewArea();
    Vec3 position = content_->GetNode().LocalPosition();
    if (horizontal_) position.x = view.min.x - offset_.x - content_->Area().min.x;
    // Puts the content's top edge offset_.y above the view's. With a view top of 200, an offset of
    // 100 and a content top 500 above its pivot, y is -200 and the edge lies at 300.
    if (vertical_) position.y = view.max.y + offset_.y - content_->Area().max.y;
    content_->GetNode().SetLocalPosition(position);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    isDragging_ = true;
    velocity_ = {0, 0};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float scale = CanvasSystem::PoseOf(GetNode()).Scale();
    if (scale <= 0) return;
    const Vec2 step = event.delta * Vec2(-1, 1) / scale;
    ScrollTo(offset_ + step);
    // Averages out jerky input: from rest, a step of 12 units in 0.02 s is 600 units per second
    // and gives 300, a second such step 450. A frame of no length would divide by zero.
    if (Time::UnscaledDelta() > 0) velocity_ = Lerp(velocity_, step / Time::UnscaledDelta(), kVelocitySmoothing);
}

void ScrollView::OnWheel(float notches) {
    velocity_ = {0, 0};
    // A positive notch scrolls back towards the start. With both axes enabled the wheel moves the
    // vertical one.
    ScrollTo(offset_ - notches * kWheelStep * (vertical_ ? Vec2(0, 1) : Vec2(1, 0)));
}

void ScrollView::OnUpdate() {
    if (isDragging_ || glm::length(velocity_) < kRestSpeed) return;
    // The power makes the decay independent of the frame rate: 1000 units per second drop to 50
    // after one second, in however many frames.
    velocity_ *= std::pow(kSpeedKeptPerSecond, Time::UnscaledDelta());
    ScrollTo(offset_ + velocity_ * Time::UnscaledDelta());
}

void ScrollView::OnDisable() {
    // The end of a drag may not arrive once disabled, and a flag left set would block coasting for
    // good.
    isDragging_ = false;
    velocity_ = {0, 0};
}

void ScrollList::Describe(Fields<ScrollList>& f) {
    f.Base<ScrollView>();
    f.Optional("spacing", &ScrollList::spacing_);
    f.Optional("padding", &ScrollList::padding_);
}

void ScrollList::Reload(const Template& cellTemplate, int count, Filler fill) {
    if (cellTemplate != cellTemplate_) {
        for (const Cell& cell : std::exchange(cells_, {})) cell.rect->GetNode().DestroyNow();
        cellTemplate_ = cellTemplate;
    }
    // Releases the kept cells, so that the items in view are filled again even where their index
    // is the same as before.
    for (Cell& cell : cells_) cell.index = kUnused;
    // At least 1, because ScrollTo divides by it.
    pitch_ = std::max(cellTemplate.Prototype().Require<RectTransform>().Size().y + spacing_, 1.f);
    count_ = std::max(count, 0);
    fill_ = std::move(fill);
    // The last item has no spacing after it: 5 items with a pitch of 90, spacing 10 and padding 20
    // make 450 - 10 + 40 = 480.
    Content()->SetHeight(static_cast<float>(count_) * pitch_ - spacing_ + 2 * padding_);
    // Comes last, since it reaches Show through ScrollTo, which needs the new count, pitch, fill
    // function and content height.
    SetNormalizedPosition({0, 1});
}

void ScrollList::Refresh() {
    for (const Cell& cell : cells_) {
        if (cell.index != kUnused) fill_(cell.rect->GetNode(), cell.index);
    }
}

void ScrollList::ScrollTo(Vec2 offset) {
    ScrollView::ScrollTo(offset);
    const float top = Offset().y - padding_;
    const int first = std::max(ToInt(top / pitch_), 0);
    const int last = std::min(ToInt((top + ViewArea().Size().y) / pitch_), count_ - 1);
    // Releasing comes before showing, so that cells that left the view are reused and new ones are
    // created only when none is free.
    for (Cell& cell : cells_) {
        if (cell.index < first || cell.index > last) cell.index = kUnused;
    }
    for (int index = first; index <= last; ++index) {
        if (std::ranges::find(cells_, index, &Cell::index) == cells_.end()) Show(index);
    }
    for (const Cell& cell : cells_) cell.rect->GetNode().SetActive(cell.index != kUnused);
}

void ScrollList::Show(int index) {
    auto cell = std::ranges::find(cells_, kUnused, &Cell::index);
    if (cell == cells_.end()) {
        cell = cells_.insert(cell, {&Instantiate<RectTransform>(cellTemplate_, &Content()->GetNode())});
    }
    cell->index = index;
    RectTransform& rect = *cell->rect;
    const Rect& anchors = rect.Anchors();
    // Pins the cell to the content's top edge but keeps its horizontal anchors, so a template that
    // stretches across still does. It also brings the anchor point up to date for the next step.
    rect.SetAnchors({{anchors.min.x, 1}, {anchors.max.x, 1}});
    // Subtracting the distance from pivot to top makes any pivot work. Item 3 with pitch 90,
    // padding 20 and a centred pivot in 80 units of height goes to -20 - 270 - 40 = -330, its top
    // at -290.
    rect.SetAnchoredPosition({0, -padding_ - static_cast<float>(index) * pitch_ - rect.Area().max.y});
    rect.GetNode().SetActive(true);
    fill_(rect.GetNode(), index);
}

}  // namespace Engine
