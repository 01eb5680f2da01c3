/*
 * Components that feed a target's position to a material and imitate a phone's safe area during
 * development.
 */
#include "tools/aids/scene_aids.h"

#include "engine/assets/fields.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/render/renderer.h"

namespace Studio {
namespace {

// In shares of the screen.
const Rect kWholeScreen{{0, 0}, {1, 1}};
const Rect kNotchedPhone{{0, 0.042f}, {1, 0.946f}};

}  // namespace

REGISTER_TYPE(Bender);
REGISTER_TYPE(SafeAreaEditorSimulation);

void Bender::Describe(Fields<Bender>& f) {
    f.Optional("target", &Bender::target_);
}

void Bender::OnUpdate() {
    const auto* renderer = GetNode().GetComponent<Renderer>();
    if (target_ && renderer) renderer->SharedMaterial()->SetVector("_BendPosition", Vec4(target_->Position(), 0));
}

bool SafeAreaEditorSimulation::IsTallScreen() {
    // A screen 1080 wide must be higher than 2160, so exactly two to one is not tall.
    return Screen::Height() > 2 * Screen::Width();
}

void SafeAreaEditorSimulation::OnCreate() {
    // Leaving before `isSimulating_` is set means that `OnDestroy` will not touch the safe area.
    if (!Device::IsDevelopment()) return Destroy();
    isSimulating_ = IsTallScreen();
    if (isSimulating_) Screen::SetSafeArea(kNotchedPhone);
}

void SafeAreaEditorSimulation::OnDestroy() {
    if (isSimulating_) Screen::SetSafeArea(kWholeScreen);
}

}  // namespace Studio
