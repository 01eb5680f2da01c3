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
namespace {

/// Of the way from the screen's centre to its bottom: above the banner, and below most of the work.
constexpr float kTextDrop = 0.62f;
/// Of each way of a stroke that rubs.
constexpr Seconds kStrokeTime = 0.4s;

}  // namespace

REGISTER_TYPE(OpeningHint);

void OpeningHint::Describe(Fields<OpeningHint>& f) {
    f.Inject(&OpeningHint::tutorialService_);
    f.Inject(&OpeningHint::diseaseService_);
    f.Inject(&OpeningHint::cameraService_);
    f.Optional("gesture", &OpeningHint::gesture_);
    f.Optional("slide", &OpeningHint::slide_);
    f.Optional("until", &OpeningHint::until_);
    f.Optional("delay", &OpeningHint::delay_);
    f.Optional("text", &OpeningHint::text_);
    f.Optional("from", &OpeningHint::from_);
    f.Optional("duration", &OpeningHint::duration_);
    f.Optional("reach", &OpeningHint::reach_);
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
    const Vec2 ailment = Canvas::FromScreen(camera.WorldToScreenPoint(nearest->HintPoint()));
    if (gesture_ == Gesture::Tap) return hint_.ShowTap(*tutorialService_, ailment);
    if (gesture_ == Gesture::Eight) {
        hint_.ShowEight(*tutorialService_, ailment);
        return;
    }
    if (gesture_ == Gesture::Stroke) {
        if (auto* stroke = hint_.ShowSlide(*tutorialService_, ailment - slide_ / 2.f, ailment + slide_ / 2.f)) {
            stroke->SetRepeatType(RepeatType::PingPong);
            stroke->SetDuration(kStrokeTime);
        }
        return;
    }
    // Shown again, it brings the tool back first, and then shows the slide from where it has locked.
    const bool isBack = (isAgain_ || gesture_ == Gesture::Pull) && IsToolLocked();
    const Vec2 from =
        gesture_ == Gesture::Slide || isBack ? ailment : Canvas::FromScreen(camera.WorldToScreenPoint(start));
    const bool isApproachOnly = ((isAgain_ || gesture_ == Gesture::Pull) && !isBack) || gesture_ == Gesture::Rub;
    const Vec2 to = isApproachOnly ? ailment : ailment + slide_;
    if (auto* slide = hint_.ShowSlide(*tutorialService_, from, to)) slide->SetDuration(duration_);
}

void OpeningHint::OnUpdate() {
    FollowWithText();
    const LockChange change = TrackLock();
    if (gesture_ == Gesture::Pull) return UpdatePull(change);
    const bool isTouching = InputManager::ScreenTouchingRegardless();
    // The way to the tool's hold hides under the finger that takes the tool, and comes back when that finger lifts
    // short of the aim: a hand drawn beside the tool in use looks like a second tool. What a hold brings is meant for
    // the finger that holds.
    const bool isWayIn = (gesture_ == Gesture::Approach || gesture_ == Gesture::Slide) && !isFollowUp_;
    if (isTouching && isWayIn && hint_.IsShown()) {
        hint_.Dismiss();
        isAgainOnLift_ = true;
    }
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
    } else if (gesture_ == Gesture::Rub && (HasReached(Until::Progress) || HasToolArrived())) {
        gesture_ = Gesture::Stroke;
        Show();
    }
}

void OpeningHint::ShowFollowUp() {
    Show();
    isFollowUp_ = true;
}

void OpeningHint::FollowWithText() {
    if (text_.empty()) return;
    if (!hint_.IsShown()) return textHint_.Dismiss();
    if (!textHint_.IsShown()) textHint_.ShowText(*tutorialService_, text_, {0, Canvas::ScreenArea().min.y * kTextDrop});
}

bool OpeningHint::HasToolArrived() const {
    const Node& pivot = GetNode().Require<ToolHandler>().PivotTransform();
    return std::ranges::any_of(diseases_, [&](const Handle<DiseaseHandler>& disease) {
        if (!disease) return false;
        const Vec2 offset = pivot.InverseTransformDirection(disease->HintPoint() - pivot.Position());
        return glm::length(offset) < reach_;
    });
}

void OpeningHint::UpdatePull(LockChange change) {
    if (change == LockChange::LetGo) return hint_.Dismiss();
    if (change != LockChange::Locked) return;
    hint_.Dismiss();
    if (locks_++ > 0) Show();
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
