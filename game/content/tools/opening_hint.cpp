#include "game/content/tools/opening_hint.h"

#include "engine/async/waits.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/hints/tutorial_service.h"
#include "game/levels/tools/tool_handler_base.h"

namespace Sanavel {
REGISTER_TYPE(OpeningHint);

void OpeningHint::Describe(Fields<OpeningHint>& f) {
    f.Inject(&OpeningHint::tutorialService_);
    f.Inject(&OpeningHint::diseaseService_);
    f.Inject(&OpeningHint::cameraService_);
    f.Optional("gesture", &OpeningHint::gesture_);
    f.Optional("slide", &OpeningHint::slide_);
    f.Optional("until", &OpeningHint::until_);
    f.Optional("delay", &OpeningHint::delay_);
    f.Optional("from", &OpeningHint::from_);
    f.Optional("duration", &OpeningHint::duration_);
}

void OpeningHint::OnStart() {
    if (delay_ <= 0s) return Show();
    After(this, Delay(delay_), [this] { Show(); });
}

void OpeningHint::Show() {
    isFollowUp_ = false;
    const auto& tool = GetNode().Require<ToolHandler>();
    const Vec3 start = (from_ ? *from_ : tool.PivotTransform()).Position();
    const DiseaseHandler* nearest = diseaseService_->GetClosestDisease(tool.GetDiseaseData(), start);
    if (!nearest) return;
    const auto diseases = diseaseService_->GetDiseases(tool.GetDiseaseData());
    diseases_.assign(diseases.begin(), diseases.end());
    if (gesture_ != Gesture::Pull && HasReached(until_)) return;

    const Camera& camera = *cameraService_->GetMainCamera();
    const Vec2 ailment = Canvas::FromScreen(camera.WorldToScreenPoint(nearest->GetNode().Position()));
    if (gesture_ == Gesture::Tap) return hint_.ShowTap(*tutorialService_, ailment);
    if (gesture_ == Gesture::Eight) {
        hint_.ShowEight(*tutorialService_, ailment);
        return;
    }
    // Shown again, it brings the tool back first, and then shows the slide from where it has locked.
    const bool isBack = (isAgain_ || gesture_ == Gesture::Pull) && IsToolLocked();
    const Vec2 from =
        gesture_ == Gesture::Slide || isBack ? ailment : Canvas::FromScreen(camera.WorldToScreenPoint(start));
    const bool isApproachOnly = (isAgain_ || gesture_ == Gesture::Pull) && !isBack;
    const Vec2 to = isApproachOnly ? ailment : ailment + slide_;
    if (auto* slide = hint_.ShowSlide(*tutorialService_, from, to)) slide->SetDuration(duration_);
}

void OpeningHint::OnUpdate() {
    const LockChange change = TrackLock();
    const bool isTouching = InputManager::ScreenTouchingRegardless();
    // The way to the tool's first hold hides under the finger that takes the tool, and comes back when that finger
    // lifts short of the aim: a hand drawn beside the tool in use looks like a second tool. What a hold brings is
    // meant for the finger that holds, and a tap is shown on the ailment, where the finger has yet to come.
    if (isTouching && hint_.IsShown() && !isFollowUp_ && gesture_ != Gesture::Tap) {
        hint_.Dismiss();
        isAgainOnLift_ = true;
    }
    if (gesture_ == Gesture::Pull) return UpdatePull(change);
    if (isAgainOnLift_ && !isTouching) {
        isAgainOnLift_ = false;
        isAgain_ = true;
        Show();
    } else if (isAgainOnLift_ && change == LockChange::Locked) {
        // The finger that took the way away has made the hold.
        isAgainOnLift_ = false;
        isAgain_ = true;
        return ShowFollowUp();
    }
    if (!hint_.IsShown()) return;
    if (HasReached(until_)) {
        hint_.Dismiss();
    } else if (change == LockChange::LetGo) {
        // What it shows lies behind the tool now.
        hint_.Dismiss();
        isAgainOnLift_ = true;
    } else if (change == LockChange::Locked && isAgain_) {
        ShowFollowUp();
    } else if (gesture_ == Gesture::Rub && HasReached(Until::Progress)) {
        gesture_ = Gesture::Eight;
        ShowFollowUp();
    }
}

void OpeningHint::UpdatePull(LockChange change) {
    if (change == LockChange::LetGo || change == LockChange::Locked) {
        isAgainOnLift_ = false;
        hint_.Dismiss();
        if (change == LockChange::Locked && locks_++ > 0) ShowFollowUp();
    } else if (isAgainOnLift_ && !InputManager::ScreenTouchingRegardless()) {
        isAgainOnLift_ = false;
        Show();
    }
}

void OpeningHint::ShowFollowUp() {
    Show();
    isFollowUp_ = true;
}

bool OpeningHint::IsToolLocked() const {
    const auto* tool = GetNode().GetComponent<ToolHandlerBase>();
    return tool && tool->LockedDisease();
}

OpeningHint::LockChange OpeningHint::TrackLock() {
    const bool isLocked = IsToolLocked();
    if (std::exchange(wasLocked_, isLocked) == isLocked) return LockChange::None;
    return isLocked ? LockChange::Locked : LockChange::LetGo;
}

bool OpeningHint::HasReached(Until until) const {
    return std::ranges::any_of(diseases_, [until](const Handle<DiseaseHandler>& disease) {
        return !disease || disease->IsCompleted() || (until != Until::Cure && disease->CurrentProgress() > 0) ||
               (until == Until::Lock && disease->IsLocked());
    });
}

}  // namespace Sanavel
