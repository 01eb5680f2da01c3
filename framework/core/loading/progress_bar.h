#pragma once

#include <stop_token>

#include "engine/async/task.h"
#include "engine/ui/image.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// A bar that never jumps: it eases from wherever it is to the latest value.
class ProgressBar : public Component {
public:
    static void Describe(Fields<ProgressBar>& f);

    /// Shows `percentage`, from 0 to 1, of the stretch of the bar between `begin` and `end`.
    void UpdateProgress(float percentage, float begin, float end);

protected:
    void OnCreate() override { filler_->SetFillAmount(0); }

private:
    /// Moves the fill to `currentFillAmount_` over `fillDuration_`, from the frame after the call on.
    Task<> Fill(std::stop_token stop);

    Handle<Image> filler_;
    Seconds fillDuration_ = 0.2s;
    float currentFillAmount_ = 0;
    /// Stops the fill in progress.
    std::stop_source fill_;
};

/// Sweeps its rectangle over the bar, again and again.
class ProgressBarShineEffect : public Component {
public:
    static void Describe(Fields<ProgressBarShineEffect>& f);

protected:
    void OnStart() override { Shine(); }

private:
    Task<> Shine();

    /// Anchored x.
    float start_ = -320;
    float end_ = 320;
    Seconds traverseDuration_ = 0.75s;
    Seconds loopDelay_ = 0.15s;
};

}  // namespace YelnGames::Framework
