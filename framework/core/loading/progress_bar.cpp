/*
 * Moves a loading bar smoothly towards its latest target and sweeps a shine across it. Each
 * progress update replaces the running fill with a new one, so a single coroutine writes the fill
 * at a time. The shine runs by itself, in a loop without end.
 */
#include "framework/core/loading/progress_bar.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"

namespace YelnGames::Framework {

REGISTER_TYPE(ProgressBar);
REGISTER_TYPE(ProgressBarShineEffect);

void ProgressBar::Describe(Fields<ProgressBar>& f) {
    f.Required("filler", &ProgressBar::filler_);
    f.Optional("fillDuration", &ProgressBar::fillDuration_);
    // `Fill` divides by the duration.
    f.Check(f.Self().fillDuration_ > 0s, "fillDuration", "must be above 0");
}

void ProgressBar::UpdateProgress(float percentage, float begin, float end) {
    // Half of the stretch from 0.5 to 0.8 gives 0.5 + 0.5 * 0.3 = 0.65.
    currentFillAmount_ = Clamp01(begin + Clamp01(percentage) * (end - begin));
    // Renewing the source stops the older fill, which would otherwise go on writing its own values
    // to the image.
    Fill(Renew(fill_));
}

Task<> ProgressBar::Fill(std::stop_token stop) {
    // Starts from what is shown, not from the former target, so an interrupted fill goes on
    // without a jump.
    const float startingFillAmount = filler_->FillAmount();
    for (Seconds timer = 0s; timer <= fillDuration_; timer += Seconds(Time::Delta())) {
        filler_->SetFillAmount(Lerp(startingFillAmount, currentFillAmount_, timer / fillDuration_));
        co_await NextFrame(stop);
    }
    // The last pass of the loop may fall short of the target; this lands on it exactly.
    filler_->SetFillAmount(currentFillAmount_);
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
            // The timer can overshoot the duration in its last frame; the clamp then puts the
            // shine exactly at `end_`. With the defaults, 0.375 s is halfway and gives x = 0.
            uiRect.SetAnchoredPosition({Lerp(start_, end_, Clamp01(timer / traverseDuration_)), y});
            co_await NextFrame();
        }
        co_await Delay(loopDelay_);
    }
}

}  // namespace YelnGames::Framework
