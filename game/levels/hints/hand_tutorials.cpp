/*
 * Defines the gestures and the text-only hints on top of the base life cycle. Each SetDefaults
 * runs the base's first and then adjusts look_, and each PlayHandAnimation builds one loop from
 * the base's steps. Taps and holds hand their loop to Repeat, a slide does so only when it
 * restarts, and the figure eight leaves its motion to an animator. Text hints scale their panel in
 * and out where the others fade.
 */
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
    BaseHandTutorial::SetDefaults();
    look_.duration = 0.3s;
    look_.delayBetweenLoops = 0.3s;
}

void TapHandTutorial::PlayHandAnimation(bool isFirst) {
    const Sequence loop = BeginLoop();
    const Vec2 target = AppearPosition();
    // The first loop starts where PreAppear has put the panel, so only later ones travel.
    if (!isFirst) MoveTo(loop, target);
    ShowHand(loop);
    // Press and release each take the full duration. By default a later PingPong loop lasts 0.9 s:
    // 0.3 to travel, 0.3 down and 0.3 up.
    Press(loop, true, look_.duration, look_.ease);
    Press(loop, false, look_.duration, look_.ease);
    if (look_.repeatType == RepeatType::Restart) FadeHand(loop, 0);
    Repeat(loop);
}

void TapAndHoldHandTutorial::Describe(Fields<TapAndHoldHandTutorial>& f) {
    f.Base<BaseHandTutorial>();
    f.Required("circleImage", &TapAndHoldHandTutorial::circleImage_);
}

void TapAndHoldHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    look_.duration = 2s;
}

void TapAndHoldHandTutorial::PlayHandAnimation(bool isFirst) {
    Sequence loop = BeginLoop();
    // The circle starts each loop from nothing, even if the last one was cut short while it was
    // open.
    circleImage_->GetRect().SetSize({});
    // The position is drawn at random here, whatever appearInOrder says.
    const Vec2 target = SequenceExtensions::GetRandom(look_.appearPositions);
    if (!isFirst) MoveTo(loop, target);
    ShowHand(loop);

    const bool restarts = look_.repeatType == RepeatType::Restart;
    PressImages(loop, true);
    // The shake and the circle start together. At the default duration of 2 s they also end
    // together under Restart, while under PingPong the circle grows for 4 s.
    loop.Append(Tween::ShakeRotation(handContainer_, look_.duration, {.strength = {0, 0, 30}, .vibrato = 4}))
        .Join(ResizeCircle(kHoldCircleSize, restarts ? 2s : 4s));
    PressImages(loop, false);
    // Joined to the release, the circle closes while the finger lifts.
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
    BaseHandTutorial::SetDefaults();
    look_.duration = 0.5s;
    to_ = {200, 0};
    hasTapAnimation_ = true;
}

void SlideHandTutorial::PlayHandAnimation(bool /*isFirst*/) {
    Sequence loop = BeginLoop();
    // The hand moves inside the panel, so the goal is turned into a distance from it: from -100 to
    // 200 is a way of 300.
    const Vec2 way = to_ - UiRect()->AnchoredPosition();
    if (textArea_) {
        // The bubble is centred sideways on the slide, 150 along a way of 300. The screen check
        // must follow, as it shifts the position set here.
        textArea_->GetRect().SetAnchoredPosition(look_.textOffset + Vec2(way.x / 2, 0));
        KeepBubbleOnScreen();
    }

    const bool restarts = look_.repeatType == RepeatType::Restart;
    // Only where the slide ends does the hand fade, so that the way it goes reads at a glance.
    ShowHand(loop, false);
    if (hasTapAnimation_) Press(loop, true, kPressTime, restarts ? Ease::OutQuad : look_.ease);
    loop.Append(Tween::LocalMove(handContainer_, {way, 0}, look_.duration).Ease(look_.ease));
    if (restarts) {
        // The hand rests at the end for 0.2 s and fades while still pressed. BeginLoop restores
        // its scale for the next round.
        FadeHand(loop.AppendInterval(kPauseAfterSlide), 0);
        Repeat(loop);
    } else {
        if (hasTapAnimation_) Press(loop, false, kPressTime, look_.ease);
        // This one sequence runs backwards on every second pass, which brings the hand back along
        // its way. It never completes, so it isn't given to Repeat.
        loop.Loops(Tween::kForever, LoopType::Yoyo);
    }
}

void EightSlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    look_.duration = 1.5s;
    look_.textOffset = {0, -250};
}

void EightSlideHandTutorial::PlayHandAnimation(bool /*isFirst*/) {
    look_.repeatType = RepeatType::PingPong;  // The figure has no ends at which the hand could fade.
    // Nothing is appended to this sequence: BeginLoop is called for its reset, and with PingPong
    // the hand shows at once.
    ShowHand(BeginLoop());
    UiRect()->SetAnchoredPosition(AppearPosition());
    // A longer duration slows the figure: 1.5 s gives a speed of about 0.67, and 0.5 s gives 2.
    // The duration must not be zero.
    if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->SetSpeed(1 / look_.duration.count());
}

void TextTutorial::Describe(Fields<TextTutorial>& f) {
    f.Base<BaseHandTutorial>();
    f.Optional("anchorRT", &TextTutorial::anchorRT_);
}

void TextTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    look_.duration = 0.15s;
    look_.ease = Ease::OutBack;
    look_.textOffset = {};
}

// A null anchor leaves the former one in force. The position is copied, so after the anchor moves,
// Reposition has to read it again.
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
    // A shrink still running from PreDisappear would work against the growth that starts here.
    Tween::KillAll(&panel);
    panel.SetLocalScale({});
    Tween::Scale(&panel, look_.scale, look_.duration).Ease(look_.ease);

    if (!textArea_) return;
    textArea_->GetNode().SetEulerAngles({0, 0, look_.rotation});
    if (!HasText()) Log::Info("Text is null!");
    SetText(look_.text, false);
}

void TextTutorial::PreDisappear() {
    Node* panel = &GetNode();
    Tween::KillAll(panel);
    // The panel is destroyed only once the shrink has ended, so it stays alive for look_.duration
    // after the call.
    Tween::Scale(panel, 0.f, look_.duration).Ease(Ease::InBack).OnComplete([panel] { panel->Destroy(); });
}

}  // namespace Sanavel
