#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "game/core/audio/sound_service.h"
#include "game/core/panels/base_panel.h"

namespace Sanavel {

/// Plays an interface sound as the panel on its node begins to appear, and another as it begins to go. An empty name
/// is silent.
class PanelSounds : public Component {
public:
    static void Describe(Fields<PanelSounds>& f) {
        f.Inject(&PanelSounds::soundService_);
        f.Optional("appearSound", &PanelSounds::appearSound_);
        f.Optional("disappearSound", &PanelSounds::disappearSound_);
    }

private:
    void OnCreate() override {
        GetNode().Require<BasePanel>().OnUIStateChanged().Subscribe(this, [this](UIState state) { OnState(state); });
    }

    void OnState(UIState state) {
        const UIState previous = std::exchange(state_, state);
        if (state == previous) return;
        if (state == UIState::IsAppearing) Play(appearSound_);
        if (state == UIState::IsDisappearing && previous != UIState::IsInvisible) Play(disappearSound_);
    }

    void Play(const std::string& name) const {
        if (!name.empty()) soundService_->Play(name);
    }

    SoundService* soundService_ = nullptr;
    std::string appearSound_ = SoundType::Common::PopupAppear;
    std::string disappearSound_ = SoundType::Common::PopupDisappear;
    UIState state_ = UIState::IsInvisible;
};

REGISTER_TYPE(PanelSounds);

}  // namespace Sanavel
