#include "framework/core/loading/progress_bar.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"

namespace YelnGames::Framework {

REGISTER_TYPE(ProgressBar);
REGISTER_TYPE(ProgressBarShineEffect);

void ProgressBar::Describe(Fields<ProgressBar>& f) {
    f.Required("filler", &ProgressBar::filler_);
    f.Optional("fillDuration", &ProgressBar::fillDuration_);
}

void ProgressBar::UpdateProgress(float percentage, float begin, float end) {
    startingFillAmount_ = filler_->FillAmount();
    currentFillAmount_ = Clamp01(begin + Clamp01(percentage) * (end - begin));
    timer_ = 0s;
}

void ProgressBar::OnUpdate() {
    if (!timer_) return;
    *timer_ += Seconds(Time::Delta());
    if (*timer_ < fillDuration_) {
        filler_->SetFillAmount(Lerp(startingFillAmount_, currentFillAmount_, *timer_ / fillDuration_));
    } else {
        filler_->SetFillAmount(currentFillAmount_);
        timer_.reset();
    }
}

void ProgressBarShineEffect::Describe(Fields<ProgressBarShineEffect>& f) {
    f.Optional("start", &ProgressBarShineEffect::start_);
    f.Optional("end", &ProgressBarShineEffect::end_);
    f.Optional("traverseDuration", &ProgressBarShineEffect::traverseDuration_);
    f.Optional("loopDelay", &ProgressBarShineEffect::loopDelay_);
    f.Check(f.Self().traverseDuration_ > 0s, "traverseDuration", "must be above 0");
}

Task<> ProgressBarShineEffect::Shine() {
    RectTransform& uiRect = GetNode().Require<RectTransform>();
    const float y = uiRect.AnchoredPosition().y;
    while (true) {
        for (Seconds timer = 0s; timer < traverseDuration_;) {
            timer += Seconds(Time::Delta());
            uiRect.SetAnchoredPosition({Lerp(start_, end_, Clamp01(timer / traverseDuration_)), y});
            co_await NextFrame();
        }
        co_await Delay(loopDelay_);
    }
}

}  // namespace YelnGames::Framework
