/*
 * Gives hand hints their shared life cycle and the building blocks of their gestures. PreAppear
 * applies the settings in look_, fades the panel in and then asks the derived class for its first
 * loop. That class opens a sequence with BeginLoop, appends steps to it and may pass it to Repeat,
 * which asks for the next loop when this one ends. PreDisappear stops all of this, fades the panel
 * out and destroys the node. The text bubble is laid out separately, a frame after its text is
 * set.
 */
#include "game/levels/hints/base_hand_tutorial.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {
namespace {

constexpr float kShadowAlpha = 0.25f;
constexpr float kPressedScale = 0.8f;
// The shadow's offset halves on a press, so the hand seems to come nearer to the surface.
const Vec3 kShadowLifted{-10, -10, 0};
const Vec3 kShadowPressed{-5, -5, 0};
constexpr float kBubbleMargin = 1.35f;
constexpr float kBubblePunch = 0.1f;
constexpr Seconds kBubblePunchTime = 0.1s;
/// Between the text bubble and the screen's side, in canvas units.
constexpr float kBubbleInset = 16;

}  // namespace

void BaseHandTutorial::Describe(Fields<BaseHandTutorial>& f) {
    f.Base<BasePanel>();
    f.Optional("handImage", &BaseHandTutorial::handImage_);
    f.Optional("shadowImage", &BaseHandTutorial::shadowImage_);
    f.Optional("handContainer", &BaseHandTutorial::handContainer_);
    f.Optional("textArea", &BaseHandTutorial::textArea_);
    f.Optional("textLabel", &BaseHandTutorial::textLabel_);
}

void BaseHandTutorial::Reset() {
    Tween::KillAll(handContainer_);
    SetDefaults();
}

// The whole of look_ is replaced, so an override calls this first and then sets its own values.
void BaseHandTutorial::SetDefaults() {
    look_ = Look();
    RefreshImages();
}

void BaseHandTutorial::RefreshImages() {
    if (!handImage_ || !shadowImage_) return;
    handImage_->SetNativeSize();
    shadowImage_->SetNativeSize();
    // A sprite has no pivot of its own, so the fingertip is authored as the hand's, and the shadow turns about it too.
    shadowImage_->GetRect().SetPivot(handImage_->GetRect().Pivot());
}

Vec2 BaseHandTutorial::HandSize() const {
    return handImage_ ? handImage_->GetRect().Size() : Vec2();
}

float BaseHandTutorial::HandAlpha() const {
    return handImage_ ? handImage_->Alpha() : 0;
}

Vec2 BaseHandTutorial::HandOffset() const {
    return handContainer_ ? Vec2(handContainer_->LocalPosition()) : Vec2();
}

std::optional<Rect> BaseHandTutorial::BubbleArea() const {
    if (!textArea_ || !textArea_->GetNode().IsActiveInHierarchy()) return std::nullopt;
    const RectTransform& bubble = textArea_->GetRect();
    // The bubble's area is measured from its own pivot, and the bubble's position from the panel,
    // so both positions are added to reach canvas coordinates.
    const Vec2 pivot = UiRect()->AnchoredPosition() + bubble.AnchoredPosition();
    return Rect{pivot + bubble.Area().min, pivot + bubble.Area().max};
}

void BaseHandTutorial::KeepBubbleOnScreen() {
    const std::optional<Rect> area = BubbleArea();
    if (!area) return;
    const Rect screen = Canvas::ScreenArea();
    // A positive `left` or a negative `right` is an overhang. On a screen from -360 to 360, a
    // bubble from 200 to 400 gives a `right` of -56 and moves 56 units to the left.
    const float left = screen.min.x + kBubbleInset - area->min.x;
    const float right = screen.max.x - kBubbleInset - area->max.x;
    // A bubble wider than the screen keeps its start in view.
    const float shift = left > 0 ? left : std::min(right, 0.f);
    RectTransform& bubble = textArea_->GetRect();
    bubble.SetAnchoredPosition(bubble.AnchoredPosition() + Vec2(shift, 0));
}

Vec2 BaseHandTutorial::AppearPosition() {
    // An empty list takes this branch too, which keeps the modulo below from dividing by zero.
    if (!look_.appearInOrder || look_.appearPositions.empty())
        return SequenceExtensions::GetRandom(look_.appearPositions);
    // The index moves before it is used: from 0, three positions are given out as 1, 2, 0, and a
    // single one is given every time.
    currentPositionIndex_ = (currentPositionIndex_ + 1) % look_.appearPositions.size();
    return look_.appearPositions[currentPositionIndex_];
}

// This needs the hand container and both images, so a kind without a hand replaces the method, as
// TextTutorial does.
void BaseHandTutorial::PreAppear() {
    BasePanel::PreAppear();
    handContainer_->SetLocalScale(Vec3(look_.scale));
    handImage_->GetNode().SetEulerAngles({0, 0, look_.rotation});
    shadowImage_->GetNode().SetRotation(handImage_->GetNode().Rotation());
    UiRect()->SetAnchoredPosition(AppearPosition());

    Tween::KillAll(UiGroup());
    Tween::Fade(UiGroup(), 1, kFadeTime).Owner(this).OnComplete([this] { PlayHandAnimation(true); });
    SetText(look_.text, false);
}

void BaseHandTutorial::PreDisappear() {
    Tween::KillAll(handContainer_);
    Tween::KillAll(UiGroup());
    Tween::Fade(UiGroup(), 0, kFadeTime).Owner(this).OnComplete([this] { GetNode().Destroy(); });
}

bool BaseHandTutorial::HasText() const {
    return !Trim(look_.text).empty();
}

void BaseHandTutorial::SetText(std::string targetText, bool withAnimation) {
    // The text is kept even without a bubble, and HasText reads this copy, not the argument.
    look_.text = targetText;
    if (!textArea_) return;
    textArea_->GetNode().SetActive(HasText());
    if (HasText()) CRUpdateText(std::move(targetText), withAnimation);
}

// The text is taken by value because the coroutine outlives the call that starts it.
Task<> BaseHandTutorial::CRUpdateText(std::string targetText, bool withAnimation) {
    textLabel_->SetText(std::move(targetText));
    // Starting from the plain offset drops any sideways shift that an earlier text needed.
    textArea_->GetRect().SetAnchoredPosition(look_.textOffset);
    co_await NextFrame();  // The label takes its size at the end of this frame.

    Node& bubble = textArea_->GetNode();
    // The bubble must have its new size before it is fitted to the screen. A label of 200 by 40
    // gives 270 by 54.
    textArea_->GetRect().SetSize(textLabel_->GetRect().Size() * kBubbleMargin);
    RectTransform::Rebuild(GetNode());
    KeepBubbleOnScreen();
    if (withAnimation) Tween::PunchScale(&bubble, bubble.LocalScale() * kBubblePunch, kBubblePunchTime);
}

Sequence BaseHandTutorial::BeginLoop() {
    Tween::KillAll(handContainer_);
    handContainer_->SetLocalPosition({});
    handContainer_->SetLocalScale(Vec3(look_.scale));
    shadowImage_->GetNode().SetLocalPosition(kShadowLifted);
    // Tying the sequence to the container lets the KillAll calls on that container stop the loop.
    return Sequence(handContainer_);
}

void BaseHandTutorial::Repeat(Sequence loop) {
    // Each round builds a new sequence, so changed settings take effect with the next loop.
    loop.Owner(this).OnComplete([this] { PlayHandAnimation(false); });
}

void BaseHandTutorial::MoveTo(Sequence loop, Vec2 position) const {
    // The panel itself travels, and the bubble with it. The delay between loops is the time this
    // takes.
    loop.Append(Tween::Property(UiRect(), &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                position, look_.delayBetweenLoops));
}

void BaseHandTutorial::ShowHand(Sequence loop, bool fadeIn) const {
    // Only the fade is a step of the sequence. Otherwise the alphas change at once, while the loop
    // is still being built.
    if (fadeIn && look_.repeatType == RepeatType::Restart) return FadeHand(loop, 1);
    handImage_->SetAlpha(1);
    shadowImage_->SetAlpha(kShadowAlpha);
}

void BaseHandTutorial::FadeHand(Sequence loop, float alpha) const {
    loop.Append(Tween::Fade(handImage_, alpha, kFadeTime))
        .Join(Tween::Fade(shadowImage_, alpha * kShadowAlpha, kFadeTime));
}

float BaseHandTutorial::PressedScale(bool isDown) const {
    return isDown ? look_.scale * kPressedScale : look_.scale;
}

void BaseHandTutorial::Press(Sequence loop, bool isDown, Seconds duration, Ease ease) const {
    loop.Append(Tween::Scale(handContainer_, PressedScale(isDown), duration).Ease(ease));
    PressShadow(loop, isDown);
}

void BaseHandTutorial::PressShadow(Sequence loop, bool isDown) const {
    // Join runs beside the step appended last, so a step has to be appended first. The shadow
    // takes kPressTime whatever the length of the press.
    loop.Join(Tween::LocalMove(&shadowImage_->GetNode(), isDown ? kShadowPressed : kShadowLifted, kPressTime));
}

}  // namespace Sanavel
