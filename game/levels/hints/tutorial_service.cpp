/*
 * Puts hand and text hints on the canvas and takes them away again, holding one current hint at a
 * time in tutorial_. Showing one starts with Dismiss, so the old hint leaves even when no template
 * fits the new one. The new hint is then created, set up and passed to Show, which stores it,
 * places it and makes it appear. TutorialService supplies the instances and logs a missing
 * template.
 */
#include "game/levels/hints/tutorial_service.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "game/levels/hints/hand_hint.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {

void TutorialService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("HandTutorialTemplates", &Settings::handTutorialTemplates);
}

void TutorialService::ReportMissingTemplate() {
    Log::Error(
        "Hand tutorial template can not be found on handTutorialTemplates List. Please add template to list on "
        "TutorialService!");
}

SlideHandTutorial* HandHint::ShowSlide(TutorialService& tutorials, Vec2 from, Vec2 to, float rotation) {
    Dismiss();
    auto* slide = tutorials.Create<SlideHandTutorial>();
    if (!slide) return nullptr;
    // Target, rotation and repeat type are set before Show, because Show makes the hint appear at
    // once.
    slide->SetTo(to);
    slide->SetRotation(rotation);
    slide->SetRepeatType(RepeatType::Restart);
    Show(*slide, from);
    return slide;
}

SlideHandTutorial* HandHint::ShowSlideAcrossScreen(TutorialService& tutorials, Vec2 from, Vec2 to) {
    const Vec2 screen = Canvas::ScreenArea().Size();
    // Both points are fractions of the screen's size: on a 1000 by 2000 area, {0.25, -0.1} becomes
    // {250, -200}.
    return ShowSlide(tutorials, from * screen, to * screen);
}

EightSlideHandTutorial* HandHint::ShowEight(TutorialService& tutorials, Vec2 position) {
    Dismiss();
    auto* eight = tutorials.Create<EightSlideHandTutorial>();
    if (eight) Show(*eight, position);
    return eight;
}

EightSlideHandTutorial* HandHint::ShowEightBelowCenter(TutorialService& tutorials, float drop) {
    // The drop is a share of the screen's height: 0.2 of 2000 gives a y of -400.
    return ShowEight(tutorials, {0, -drop * Canvas::ScreenArea().Size().y});
}

void HandHint::ShowTap(TutorialService& tutorials, Vec2 position) {
    Dismiss();
    if (auto* tap = tutorials.Create<TapHandTutorial>()) Show(*tap, position);
}

void HandHint::ShowText(TutorialService& tutorials, const std::string& text, Vec2 position) {
    Dismiss();
    if (auto* bubble = tutorials.Create<TextTutorial>()) {
        Show(*bubble, position);
        bubble->SetText(text);
    }
}

void HandHint::Show(BaseHandTutorial& tutorial, Vec2 position) {
    tutorial_ = &tutorial;
    tutorial.SetAppearPosition(position);
    tutorial.Appear();
}

void HandHint::Dismiss() {
    // The member is emptied before the hint is told to go, so a second Dismiss finds nothing and
    // does nothing.
    if (const auto tutorial = std::exchange(tutorial_, nullptr)) tutorial->Disappear();
}

void HandHint::Dismiss(Seconds fade) {
    if (const auto tutorial = std::exchange(tutorial_, nullptr)) tutorial->Disappear({}, fade);
}

}  // namespace Sanavel
