/*
 * Plays short messages over the game. On appearing, `PreAppear` places the feedback and lets the
 * virtual `Animate` fill a sequence; the end of that sequence calls `Disappear`, and
 * `PostDisappear` destroys the node. Position, motion and wait time are read when the feedback
 * appears, so callers set them between creating it and showing it.
 */
#include "game/levels/feedback/feedbacks.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/feedback/feedback_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kPopTime = 0.25s;
constexpr Seconds kTiltDelay = 0.1s;
constexpr Seconds kFlightTime = 0.5s;
constexpr Seconds kToastFade = 0.2s;
constexpr Seconds kToastRiseTime = 2s;
constexpr Seconds kToastWait = 0.3s;
constexpr float kToastHeight = 200;

}  // namespace

REGISTER_TYPE(EmojiFeedback);
REGISTER_TYPE(TextFeedback);
REGISTER_TYPE(ToastFeedback);

void BaseFeedback::Describe(Fields<BaseFeedback>& f) {
    f.Base<BasePanel>();
    f.Required("content", &BaseFeedback::content_);
}

// The content starts at scale zero, which is what the pop in `Animate` grows from.
void BaseFeedback::SetDefaults() {
    motion_ = {};
    GetNode().Require<CanvasGroup>().SetAlpha(1);
    content_->SetLocalScale({});
}

void BaseFeedback::Reset() {
    // Tweens go first, since one still running would overwrite the defaults on its next update.
    Tween::KillAll(content_);
    SetDefaults();
}

void BaseFeedback::PreAppear() {
    Tween::KillAll(content_);
    UiRect()->SetAnchoredPosition(motion_.appearPosition);
    Sequence sequence(content_);
    // Passed by value, but it is a handle: what `Animate` appends belongs to the sequence that
    // ends in `Disappear` below.
    Animate(sequence);
    sequence.Owner(this).OnComplete([this] { Disappear(); });
}

void BaseFeedback::Animate(Sequence sequence) {
    // The flipped sign is stored, so `RotationAngle` can return the negated value after the
    // feedback has appeared.
    if (Random::Range(0, 2) == 0) motion_.rotationAngle = -motion_.rotationAngle;
    const auto turn = [this](float angle, Seconds duration) {
        return Tween::LocalRotate(content_, {0, 0, angle}, duration).Ease(Ease::InOutSine);
    };

    // With the default motion the first half swing ends at 0.1 + 0.125 = 0.225 s, inside the 0.25
    // s pop. The wobble then takes 5 swings of 0.25 s, 1.25 s in all.
    sequence.Append(Tween::Scale(content_, motion_.scale, kPopTime).Ease(Ease::OutBack))
        .Join(turn(motion_.rotationAngle, motion_.duration / 2).Delay(kTiltDelay))
        .Append(turn(-motion_.rotationAngle, motion_.duration).Loops(motion_.rotationRepeat, LoopType::Yoyo));
    if (motion_.hasFadeOnDisappear) {
        // Joined, so flight and fade start together with the wobble, while the other branch
        // appends its turn back and its shrinking after it.
        sequence.Join(Tween::LocalMove(content_, {motion_.disappearPosition, 0}, kFlightTime).Ease(Ease::OutSine))
            .Join(Tween::Fade(UiGroup(), 0, kFlightTime));
    } else {
        sequence.Append(turn(0, motion_.duration / 2)).Append(Tween::Scale(content_, 0.f, kPopTime).Ease(Ease::InBack));
    }
}

void BaseFeedback::PostDisappear() {
    // `FeedbackService` still holds a handle to it, which its next `Create` sweeps out.
    GetNode().Destroy();
}

void EmojiDetail::Describe(Fields<EmojiDetail>& f) {
    f.Required("emojiSprite", &EmojiDetail::emojiSprite);
    f.Required("type", &EmojiDetail::type);
}

void EmojiFeedback::Describe(Fields<EmojiFeedback>& f) {
    f.Base<BaseFeedback>();
    f.Required("image", &EmojiFeedback::image_);
    f.Optional("emojiSprites", &EmojiFeedback::emojiSprites_);
}

void EmojiFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    emojiType_ = EmojiType::CryingFace;
}

void EmojiFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    const auto found = std::ranges::find(emojiSprites_, emojiType_, &EmojiDetail::type);
    // A type without an entry gives no sprite, and the image is then switched off instead of being
    // drawn blank. Of two entries with the same type, the first is used.
    image_->SetSprite(found == emojiSprites_.end() ? nullptr : found->emojiSprite);
    image_->SetEnabled(image_->GetSprite() != nullptr);
}

void TextFeedback::Describe(Fields<TextFeedback>& f) {
    f.Base<BaseFeedback>();
    f.Required("textLabel", &TextFeedback::textLabel_);
}

void TextFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    text_ = "Feedback";
}

void TextFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    // The label is written only here, so a `SetText` after this point does not reach it.
    textLabel_->SetText(text_);
}

void ToastFeedback::Describe(Fields<ToastFeedback>& f) {
    f.Base<BaseFeedback>();
    f.Required("notificationText", &ToastFeedback::notificationText_);
}

ToastFeedback& ToastFeedback::SetText(std::string text) {
    // Goes straight to the label, so it also works while the toast is up. `SetDefaults` leaves
    // this text alone.
    notificationText_->SetText(std::move(text));
    return *this;
}

ToastFeedback& ToastFeedback::SetWaitDuration(Seconds duration) {
    waitDuration_ = duration;
    return *this;
}

void ToastFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    waitDuration_ = kToastWait;
}

void ToastFeedback::Animate(Sequence sequence) {
    // The rise sets the length of the first step: 2 s of rising, 0.3 s of waiting by default and
    // 0.2 s of fading make 2.5 s. Scale, angle and swings of the base motion are not used.
    sequence.Append(Tween::Scale(content_, 1.f, kToastFade).Ease(Ease::OutExpo))
        .Join(Tween::LocalMoveY(content_, kToastHeight, kToastRiseTime).Ease(Ease::OutSine))
        .AppendInterval(waitDuration_)
        .Append(Tween::Fade(UiGroup(), 0, kToastFade));
}

void FeedbackService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("FeedbackTemplates", &Settings::feedbackTemplates);
}

void FeedbackService::ReportMissingTemplate() {
    Log::Error("Feedback template is missing!");
}

}  // namespace Sanavel
