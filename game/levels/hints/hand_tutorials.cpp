#include "game/levels/hints/hand_tutorials.h"

#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "game/core/extensions/sequence_extensions.h"

namespace Sanavel {
namespace {

constexpr float kHoldCircleSize = 60;
constexpr Seconds kPauseAfterSlide = 0.2s;

}  // namespace

REGISTER_TYPE(TapHandTutorial);
REGISTER_TYPE(TapAndHoldHandTutorial);
REGISTER_TYPE(SlideHandTutorial);
REGISTER_TYPE(EightSlideHandTutorial);
REGISTER_TYPE(TextTutorial);
REGISTER_TYPE(HeaderTextTutorial);

void TapHandTutorial::SetDefaults() {
    duration_ = 0.3s;
    delayBetweenLoops_ = 0.3s;
}

void TapHandTutorial::PlayHandAnimation(bool isFirst) {
    const Sequence loop = BeginLoop();
    const Vec2 target = AppearPosition();
    if (!isFirst) MoveTo(loop, target);
    ShowHand(loop);
    Press(loop, true, duration_, ease_);
    Press(loop, false, duration_, ease_);
    if (repeatType_ == RepeatType::Restart) FadeHand(loop, 0);
    Repeat(loop);
}

void TapAndHoldHandTutorial::Describe(Fields<TapAndHoldHandTutorial>& f) {
    f.Base<BaseHandTutorial>();
    f.Required("circleImage", &TapAndHoldHandTutorial::circleImage_);
}

void TapAndHoldHandTutorial::SetDefaults() {
    duration_ = 2s;
}

void TapAndHoldHandTutorial::PlayHandAnimation(bool isFirst) {
    Sequence loop = BeginLoop();
    circleImage_->GetRect().SetSize({});
    const Vec2 target = SequenceExtensions::GetRandom(appearPositions_);
    if (!isFirst) MoveTo(loop, target);
    ShowHand(loop);

    const bool restarts = repeatType_ == RepeatType::Restart;
    PressImages(loop, true);
    loop.Append(Tween::ShakeRotation(handContainer_, duration_, {.strength = {0, 0, 30}, .vibrato = 4}))
        .Join(ResizeCircle(kHoldCircleSize, restarts ? 2s : 4s));
    PressImages(loop, false);
    loop.Join(ResizeCircle(0, kPressTime));
    if (restarts) FadeHand(loop, 0);
    Repeat(loop);
}

void TapAndHoldHandTutorial::PressImages(Sequence loop, bool isDown) const {
    loop.Append(Tween::Scale(&handImage_->GetNode(), PressedScale(isDown), kPressTime))
        .Join(Tween::Scale(&shadowImage_->GetNode(), PressedScale(isDown), kPressTime));
    PressShadow(loop, isDown);
}

Tween TapAndHoldHandTutorial::ResizeCircle(float size, Seconds duration) const {
    return Tween::Property(&circleImage_->GetRect(), &RectTransform::Size, &RectTransform::SetSize, Vec2(size),
                           duration);
}

void SlideHandTutorial::SetDefaults() {
    duration_ = 0.5s;
}

void SlideHandTutorial::PlayHandAnimation(bool /*isFirst*/) {
    Sequence loop = BeginLoop();
    const Vec2 way = to_ - UiRect()->AnchoredPosition();
    if (textArea_) textArea_->GetRect().SetAnchoredPosition(textOffset_ + Vec2(way.x / 2, 0));

    const bool restarts = repeatType_ == RepeatType::Restart;
    ShowHand(loop);
    if (hasTapAnimation_) Press(loop, true, kPressTime, restarts ? Ease::OutQuad : ease_);
    loop.Append(Tween::LocalMove(handContainer_, {way, 0}, duration_).Ease(ease_));
    if (restarts) {
        FadeHand(loop.AppendInterval(kPauseAfterSlide), 0);
        Repeat(loop);
    } else {
        if (hasTapAnimation_) Press(loop, false, kPressTime, ease_);
        loop.Loops(Tween::kForever, LoopType::Yoyo);
    }
}

void EightSlideHandTutorial::SetDefaults() {
    duration_ = 1.5s;
    textOffset_ = {0, -250};
}

void EightSlideHandTutorial::PlayHandAnimation(bool /*isFirst*/) {
    repeatType_ = RepeatType::PingPong;  // The figure has no ends at which the hand could fade.
    ShowHand(BeginLoop());
    UiRect()->SetAnchoredPosition(AppearPosition());
    if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->SetSpeed(1 / duration_.count());
}

void TextTutorial::Describe(Fields<TextTutorial>& f) {
    f.Base<BaseHandTutorial>();
    f.Optional("anchorRT", &TextTutorial::anchorRT_);
}

void TextTutorial::SetDefaults() {
    duration_ = 0.15s;
    ease_ = Ease::OutBack;
    textOffset_ = {};
}

void TextTutorial::SetAnchor(RectTransform* anchor) {
    if (!anchor) return;
    anchorRT_ = anchor;
    SetAppearPosition(anchor->GetNode().LocalPosition());
}

void TextTutorial::Reposition() {
    if (!anchorRT_) return;
    SetAnchor(anchorRT_.Get());
    UiRect()->SetAnchoredPosition(AppearPosition());
}

void TextTutorial::PreAppear() {
    Node& panel = GetNode();
    UiRect()->SetAnchoredPosition(AppearPosition());
    Tween::KillAll(&panel);
    panel.SetLocalScale({});
    Tween::Scale(&panel, scale_, duration_).Ease(ease_);

    if (!textArea_) return;
    textArea_->GetNode().SetEulerAngles({0, 0, rotation_});
    if (!HasText()) Log::Info("Text is null!");
    SetText(text_, false);
}

void TextTutorial::PreDisappear() {
    Node* panel = &GetNode();
    Tween::KillAll(panel);
    Tween::Scale(panel, 0.f, duration_).Ease(Ease::InBack).OnComplete([panel] { panel->Destroy(); });
}

}  // namespace Sanavel
