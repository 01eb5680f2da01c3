#include "game/content/tools/opening_hint.h"

#include "engine/async/waits.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/camera/camera_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/hints/tutorial_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kSlideTime = 0.9s;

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
}

void OpeningHint::OnStart() {
    if (delay_ <= 0s) return Show();
    After(this, Delay(delay_), [this] { Show(); });
}

void OpeningHint::Show() {
    const auto& tool = GetNode().Require<ToolHandler>();
    const Vec3 start = tool.PivotTransform().Position();
    const DiseaseHandler* nearest = diseaseService_->GetClosestDisease(tool.GetDiseaseData(), start);
    if (!nearest) return;
    const auto diseases = diseaseService_->GetDiseases(tool.GetDiseaseData());
    diseases_.assign(diseases.begin(), diseases.end());
    if (HasReached(until_)) return;

    const Camera& camera = *cameraService_->GetMainCamera();
    const Vec2 ailment = Canvas::FromScreen(camera.WorldToScreenPoint(nearest->GetNode().Position()));
    if (gesture_ == Gesture::Tap) return hint_.ShowTap(*tutorialService_, ailment);
    if (gesture_ == Gesture::Eight) {
        hint_.ShowEight(*tutorialService_, ailment);
        return;
    }
    const Vec2 from = gesture_ == Gesture::Slide ? ailment : Canvas::FromScreen(camera.WorldToScreenPoint(start));
    if (auto* slide = hint_.ShowSlide(*tutorialService_, from, ailment + slide_)) slide->SetDuration(kSlideTime);
}

void OpeningHint::OnUpdate() {
    if (!hint_.IsShown()) return;
    if (HasReached(until_)) {
        hint_.Dismiss();
    } else if (gesture_ == Gesture::Rub && HasReached(Until::Progress)) {
        gesture_ = Gesture::Eight;
        Show();
    }
}

bool OpeningHint::HasReached(Until until) const {
    return std::ranges::any_of(diseases_, [until](const Handle<DiseaseHandler>& disease) {
        return !disease || disease->IsCompleted() || (until != Until::Cure && disease->CurrentProgress() > 0) ||
               (until == Until::Lock && disease->IsLocked());
    });
}

}  // namespace Sanavel
