/*
 * Fades skill gauges in and out, flashes their warnings, times holds and keeps the register of
 * gauges. A gauge announces itself when it is injected; the service files it under its class and
 * hides it, and later swaps the active gauge on request. Both fades carry the gauge as their id,
 * so starting one stops the other.
 */
#include "game/levels/gauges/indicator_base.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/signals.h"
#include "game/levels/gauges/indicator_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kFadeIn = 0.3s;
constexpr Seconds kFadeOut = 0.7s;
constexpr Seconds kWarnShake = 0.3s;
constexpr Seconds kWarnFlash = 0.2s;

}  // namespace

void IndicatorBase::Describe(Fields<IndicatorBase>& f) {
    f.Optional("indicatorType", &IndicatorBase::indicatorType_);
    f.Required("target", &IndicatorBase::target_);
    f.Required("pointer", &IndicatorBase::pointer_);
    f.Required("uiGroup", &IndicatorBase::uiGroup_);
    f.Required("pointerImage", &IndicatorBase::pointerImage_);
    f.Optional("warnColor", &IndicatorBase::warnColor_);
    f.Inject(&IndicatorBase::Construct);
}

void IndicatorBase::Construct(SignalBus& signalBus) {
    // `IndicatorService` must have subscribed by now, or it will never know this gauge.
    signalBus.Fire(IndicatorCreated{this});
}

void IndicatorBase::Show() {
    OnShowBegin.Fire();
    Tween::KillAll(this);
    // Alpha drops to zero before the node is activated, so the gauge cannot flash up at its old
    // opacity.
    uiGroup_->SetAlpha(0);
    GetNode().SetActive(true);
    SetRandomTarget();
    GetNode().SetLocalScale(Vec3(1));
    Tween::Fade(uiGroup_, 1, kFadeIn).Ease(Ease::OutSine).Id(this).OnComplete([this] { OnShowEnd.Fire(); });
}

void IndicatorBase::Hide() {
    OnHideBegin.Fire();
    Tween::KillAll(this);
    // Only the opacity changes here; the node stays active.
    Tween::Fade(uiGroup_, 0, kFadeOut).Ease(Ease::InExpo).Id(this).OnComplete([this] { OnHideEnd.Fire(); });
}

void IndicatorBase::SetFailWarn() {
    Tween::ShakeRotation(pointer_, kWarnShake, {.strength = {0, 0, 10}, .vibrato = 90});
    for (const Handle<Image>& image : {pointerImage_, background_}) {
        // Two yoyo loops go to the warning color and back, 0.4 s in all. A warning that begins
        // during another starts from a tinted color, so the end sets the default color outright.
        Tween::Property(image, &Image::GetColor, &Image::SetColor, warnColor_, kWarnFlash)
            .Loops(2, LoopType::Yoyo)
            .OnComplete([image] { image->SetColor({}); });
    }
}

float IndicatorBase::AngleOffTarget() const {
    // The difference is not wrapped: angles of 350 and 10 are 340 apart.
    return std::abs(target_->LocalEulerAngles().z - pointer_->LocalEulerAngles().z);
}

void HoldTimer::Advance(float rate) {
    // Calls at 1, 1.5 and 2 s with a rate of 2 add 0, 1 and 1. Time between `Stop` and the next
    // call is left out.
    if (std::exchange(timeStarted, true)) currentTime += (Time::Now() - lastStartTime) * rate;
    lastStartTime = Time::Now();
}

IndicatorService::IndicatorService(SignalBus& signalBus) {
    signalBus.Subscribe<IndicatorCreated>(this, [this](const IndicatorCreated& signal) {
        IndicatorBase& indicator = *signal.Indicator;
        // `typeid` of the reference gives the gauge's actual class, so looking up a base class
        // finds nothing. A second gauge of the same class does not replace the first, but is still
        // hidden.
        indicators_.try_emplace(typeid(indicator), &indicator);
        indicator.Hide();
    });
}

IndicatorBase* IndicatorService::Find(const std::type_info& type) const {
    const auto found = indicators_.find(type);
    return found == indicators_.end() ? nullptr : found->second.Get();
}

void IndicatorService::Show(IndicatorBase* indicator) {
    // An unknown class leaves the current gauge up, and asking for the active one does not restart
    // its fade.
    if (!indicator || activeIndicator_ == indicator) return;
    // Must precede the assignment below, because it empties `activeIndicator_`.
    HideIndicator();
    indicator->Show();
    activeIndicator_ = indicator;
}

void IndicatorService::HideIndicator() {
    // Emptied before `Hide` runs, so an `OnHideBegin` listener that calls back here finds nothing
    // left to hide.
    if (const auto indicator = std::exchange(activeIndicator_, nullptr)) indicator->Hide();
}

}  // namespace Sanavel
