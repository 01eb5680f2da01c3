#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Engine {
class Animator;
}

namespace Sanavel {

class CameraService;
class SoundComponent;

/// The sound, camera punch and haptic of a cure, for the kinds whose tool makes none. An ailment's "onComplete" calls
/// it: "Celebrate".
class CureEffect : public Component {
public:
    static void Describe(Fields<CureEffect>& f);

    void Celebrate();

private:
    CameraService* cameraService_ = nullptr;
    Handle<SoundComponent> sound_;
    Seconds punch_ = 0.2s;
};

/// Scrubs the "progress" of the animator on its node by the progress of the ailment on or above it.
class ProgressAnimator : public Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Handle<Animator> animator_;
    Handle<DiseaseHandler> disease_;
};

/// Fades the renderer on its node out as the ailment on or above it progresses.
class ProgressFade : public Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Handle<MeshRenderer> renderer_;
    Handle<DiseaseHandler> disease_;
};

}  // namespace Sanavel
