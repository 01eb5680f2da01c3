#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace Sanavel {

class BaseHandTutorial;
class EightSlideHandTutorial;
class SlideHandTutorial;
class TutorialService;

/// A tool's hold on the one hint that it shows. Showing another dismisses the last. Positions are canvas units from
/// the screen's centre, which `Canvas::FromScreen` gives. Without a template for it there is no hint.
class HandHint {
public:
    /// A hand that slides from `from` to `to`, fades, and starts again.
    SlideHandTutorial* ShowSlide(TutorialService& tutorials, Vec2 from, Vec2 to, float rotation = 0);
    /// The same, between two points that are given as shares of the screen's size.
    SlideHandTutorial* ShowSlideAcrossScreen(TutorialService& tutorials, Vec2 from, Vec2 to);
    /// A hand that traces a figure eight.
    EightSlideHandTutorial* ShowEight(TutorialService& tutorials, Vec2 position = {});
    /// `drop` is a share of the screen's height.
    EightSlideHandTutorial* ShowEightBelowCenter(TutorialService& tutorials, float drop);
    void ShowTap(TutorialService& tutorials, Vec2 position);
    /// A bubble with `text`, and no hand.
    void ShowText(TutorialService& tutorials, const std::string& text, Vec2 position);
    void Dismiss();
    void Dismiss(Seconds fade);
    bool IsShown() const { return static_cast<bool>(tutorial_); }

private:
    void Show(BaseHandTutorial& tutorial, Vec2 position);

    Handle<BaseHandTutorial> tutorial_;
};

}  // namespace Sanavel
