/*
 * Animates the parts of a panel and keeps a state that the panel polls to learn when each effect
 * is done. Each appearing or disappearing goes through `Begin`, which kills the running tweens and
 * enters the passing state, and then through `EndIn`, which enters the final state when the
 * sequence has played. Fade, size and scale differ only in how they jump or tween to a value,
 * while the mask effect lays out its own timeline. `Initialize` comes first, as it puts the
 * animated values at their start.
 */
#include "game/core/panels/panel_extensions.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Sanavel {
namespace {

/// The loading picture's scale when the screen is fully open.
constexpr float kOpenScale = 40;

}  // namespace

// The two abstract bases are not registered; their fields reach these types through `Base`.
REGISTER_TYPE(FadePanelExtension);
REGISTER_TYPE(RectSizePanelExtension);
REGISTER_TYPE(ScalePanelExtension);
REGISTER_TYPE(MaskFadePanelExtension);

void BasePanelExtension::Describe(Fields<BasePanelExtension>& f) {
    f.Optional("appearDelay", &BasePanelExtension::appearDelay_);
    f.Optional("disappearDelay", &BasePanelExtension::disappearDelay_);
    f.Optional("appearDuration", &BasePanelExtension::appearDuration_);
    f.Optional("disappearDuration", &BasePanelExtension::disappearDuration_);
}

CanvasGroup* BasePanelExtension::UiGroup() const {
    return GetNode().GetComponent<CanvasGroup>();
}

RectTransform* BasePanelExtension::UiRect() const {
    return GetNode().GetComponent<RectTransform>();
}

void BasePanelExtension::Initialize(IPanel* panel) {
    if (isInitialized_) return;
    // Must be settled before `Prepare`, so that an extension can already ask for its panel there.
    panel_ = panel ? panel : GetNode().GetComponentInParent<IPanel>();
    state_ = Prepare();
    isInitialized_ = true;
}

Sequence BasePanelExtension::Begin(UIState state) {
    // Killing comes before the new state is set: the old sequence's last callback would otherwise
    // still run and report a state that no longer holds.
    Tween::KillAll(this);
    // Set at once, not when the delay is over, so that a panel which starts waiting right after
    // this call doesn't take the previous result for the new one.
    state_ = state;
    return Sequence(this);
}

void BasePanelExtension::EndIn(Sequence sequence, UIState state) {
    sequence.AppendCallback([this, state] { state_ = state; });
}

void PropertyPanelExtension::Describe(Fields<PropertyPanelExtension>& f) {
    f.Base<BasePanelExtension>();
    f.Optional("appearEase", &PropertyPanelExtension::appearEase_);
    f.Optional("disappearEase", &PropertyPanelExtension::disappearEase_);
}

UIState PropertyPanelExtension::Prepare() {
    Jump(isVisibleAtStart_);
    return isVisibleAtStart_ ? UIState::IsVisible : UIState::IsInvisible;
}

void PropertyPanelExtension::Appear(Timing delay, Timing duration) {
    // A given timing wins over the authored one, even when it is zero. With no delay given, a
    // duration of 0.5s and the default fields, the sequence takes 0 + 0.5 = 0.5s.
    Sequence sequence = Begin(UIState::IsAppearing).AppendInterval(delay.value_or(appearDelay_));
    // The tween names only its target, so an interrupted effect goes on from where it stopped: a
    // fade caught at 0.4 runs from 0.4 to `appearFade_`.
    EndIn(sequence.Append(Animate(true, duration.value_or(appearDuration_)).Ease(appearEase_)), UIState::IsVisible);
}

void PropertyPanelExtension::Disappear(Timing delay, Timing duration) {
    Sequence sequence = Begin(UIState::IsDisappearing).AppendInterval(delay.value_or(disappearDelay_));
    EndIn(sequence.Append(Animate(false, duration.value_or(disappearDuration_)).Ease(disappearEase_)),
          UIState::IsInvisible);
}

void FadePanelExtension::Describe(Fields<FadePanelExtension>& f) {
    f.Base<PropertyPanelExtension>();
    f.Optional("isVisibleAtStart", &FadePanelExtension::isVisibleAtStart_);
    f.Optional("appearFade", &FadePanelExtension::appearFade_);
    f.Optional("disappearFade", &FadePanelExtension::disappearFade_);
}

void FadePanelExtension::Jump(bool shown) {
    // `Require` insists on the group, which `Animate` later fetches through `UiGroup` without a
    // check.
    GetNode().Require<CanvasGroup>().SetAlpha(shown ? appearFade_ : disappearFade_);
}

Tween FadePanelExtension::Animate(bool shown, Seconds duration) {
    return Tween::Fade(UiGroup(), shown ? appearFade_ : disappearFade_, duration);
}

void RectSizePanelExtension::Describe(Fields<RectSizePanelExtension>& f) {
    f.Base<PropertyPanelExtension>();
    // Authored data uses another name here than for the fade and the scale, though it sets the
    // same `isVisibleAtStart_`. That is why each subclass declares this field itself.
    f.Optional("isActiveAtStart", &RectSizePanelExtension::isVisibleAtStart_);
    f.Optional("appearSize", &RectSizePanelExtension::appearSize_);
    f.Optional("disappearSize", &RectSizePanelExtension::disappearSize_);
}

Tween RectSizePanelExtension::Animate(bool shown, Seconds duration) {
    // One number serves both sides: 512 gives 512 by 512.
    const Vec2 size(shown ? appearSize_ : disappearSize_);
    return Tween::Property(UiRect(), &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, size, duration);
}

void ScalePanelExtension::Describe(Fields<ScalePanelExtension>& f) {
    f.Base<PropertyPanelExtension>();
    f.Optional("isVisibleAtStart", &ScalePanelExtension::isVisibleAtStart_);
    f.Optional("appearScale", &ScalePanelExtension::appearScale_);
    f.Optional("disappearScale", &ScalePanelExtension::disappearScale_);
}

Tween ScalePanelExtension::Animate(bool shown, Seconds duration) {
    return Tween::Scale(&GetNode(), shown ? appearScale_ : disappearScale_, duration);
}

void MaskFadePanelExtension::Describe(Fields<MaskFadePanelExtension>& f) {
    f.Base<BasePanelExtension>();
    f.Required("loadingImage", &MaskFadePanelExtension::loadingImage_);
    f.Required("coloredLoadingImage", &MaskFadePanelExtension::coloredLoadingImage_);
    f.Required("backgroundImage", &MaskFadePanelExtension::backgroundImage_);
}

// These values are what the accessors report. The two sequences below take their times from their
// own literals, so changing a value here doesn't change the animation.
MaskFadePanelExtension::MaskFadePanelExtension() {
    disappearDelay_ = 0.3s;
    appearDuration_ = 0.75s;
    disappearDuration_ = 1s;
}

UIState MaskFadePanelExtension::Prepare() {
    loadingImage_->GetNode().SetLocalScale(Vec3(1));
    coloredLoadingImage_->GetNode().SetLocalScale(Vec3(1));
    if (RectTransform* rect = UiRect()) rect->SetAnchoredPosition({0, 0});
    return UIState::IsInvisible;
}

// Both pictures shrink from 0 to 0.4s, the background fades in from 0 to 0.2s and the coloured
// picture from 0.3 to 0.55s, so `IsVisible` comes at 0.55s. On the first run the pictures are
// already at scale 1 from `Prepare`, and only the fades show.
void MaskFadePanelExtension::Appear(Timing, Timing) {
    Sequence sequence = Begin(UIState::IsAppearing);
    for (const auto& image : {loadingImage_, coloredLoadingImage_}) {
        sequence.Insert(0s, Tween::Scale(&image->GetNode(), 1.f, 0.4s).Ease(Ease::OutSine));
    }
    sequence.Insert(0s, Tween::Fade(backgroundImage_, 1, 0.2s));
    sequence.Insert(0.3s, Tween::Fade(coloredLoadingImage_, 1, 0.25s));
    EndIn(sequence, UIState::IsVisible);
}

void MaskFadePanelExtension::Disappear(Timing, Timing) {
    Sequence sequence = Begin(UIState::IsDisappearing);
    for (const auto& image : {loadingImage_, coloredLoadingImage_}) {
        // Leaves the pictures at scale 40, which is where the next `Appear` shrinks them from.
        sequence.Insert(0.2s, Tween::Scale(&image->GetNode(), kOpenScale, 0.6s).Ease(Ease::InSine));
    }
    sequence.Insert(0.3s, Tween::Fade(coloredLoadingImage_, 0, 0.25s));
    // Starts while the pictures are still growing, which they do until 0.8s, and ends last, at
    // 0.9s. That makes 0.9s the moment of `IsInvisible`.
    sequence.Insert(0.7s, Tween::Fade(backgroundImage_, 0, 0.2s));
    EndIn(sequence, UIState::IsInvisible);
}

}  // namespace Sanavel
