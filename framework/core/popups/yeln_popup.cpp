#include "framework/core/popups/yeln_popup.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace YelnGames::Framework {
namespace {

constexpr Seconds kFadeDuration = 0.2s;

}  // namespace

void YelnPopup::Describe(Fields<YelnPopup>& f) {
    f.Inject(&YelnPopup::signalBus_);
    f.Optional("background", &YelnPopup::background_);
    f.Optional("popupContent", &YelnPopup::popupContent_);
    f.Action("Close", &YelnPopup::Close);
}

void YelnPopup::OnLoaded() {
    if (!popupContent_) popupContent_ = &GetNode();
    if (background_) authoredAlpha_ = background_->Alpha();
}

void YelnPopup::OnStart() {
    if (!wasShown_) OnFadeUpdate(0);
    Init();
}

void YelnPopup::Show(Seconds animationDuration) {
    wasShown_ = true;
    Animate(animationDuration, [this](float share) { popupContent_->SetLocalScale(Vec3(EaseOutBack(0, 1, share))); });
    Animate(kFadeDuration, [this](float share) { OnFadeUpdate(EaseOutSine(0, authoredAlpha_, share)); });
}

Task<> YelnPopup::Animate(Seconds duration, std::function<void(float)> apply) {
    for (float elapsed = 0; elapsed < duration.count(); elapsed += Time::Delta()) {
        apply(elapsed / duration.count());
        co_await NextFrame();
    }
    apply(1);
}

void YelnPopup::Close() {
    signalBus_->Fire(YelnPopupOnCloseSignal{this});
    GetNode().DestroyNow();
}

void YelnPopup::OnFadeUpdate(float newAlpha) {
    if (background_) background_->SetAlpha(newAlpha);
}

float YelnPopup::EaseOutBack(float start, float end, float value) {
    return start + (end - start) * EvaluateEase(Ease::OutBack, value);
}

float YelnPopup::EaseOutSine(float start, float end, float value) {
    return start + (end - start) * EvaluateEase(Ease::OutSine, value);
}

}  // namespace YelnGames::Framework
