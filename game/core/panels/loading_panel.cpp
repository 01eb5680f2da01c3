#include "game/core/panels/loading_panel.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"

namespace Sanavel {
namespace {

constexpr float kPulseScale = 0.52f;
constexpr Seconds kPulseDuration = 0.7s;

}  // namespace

REGISTER_TYPE(LoadingPanel);

void LoadingPanel::Describe(Fields<LoadingPanel>& f) {
    f.Base<BasePanel>();
    f.Required("logo", &LoadingPanel::logo_);
}

void LoadingPanel::PreAppear() {
    BringToFront();
    // A second pulse would start from the middle of the first, and leave the logo at that size.
    if (Tween::IsTweening(this)) return;
    Tween::Scale(logo_, kPulseScale, kPulseDuration)
        .Ease(Ease::InOutSine)
        .Loops(Tween::kForever, LoopType::Yoyo)
        .Id(this);
}

void LoadingPanel::PostDisappear() {
    BringToFront();
    StopPulsing();
}

void LoadingPanel::BringToFront() {
    GetNode().SetSiblingIndex(std::numeric_limits<int>::max());
}

void LoadingPanel::StopPulsing() {
    Tween::RestartAll(this);
    Tween::KillAll(this);
}

}  // namespace Sanavel
