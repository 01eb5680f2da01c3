/*
 * Chooses a view among the enabled virtual cameras and gives it to each enabled director's node
 * and to the `Camera` beside it. Cameras and directors list themselves in one shared system when
 * enabled and leave it when disabled. In the late phase the system calls `Direct`, which picks the
 * camera, builds its shot, blends from the previous shot if needed, and adds the shake last.
 */
#include "engine/render/virtual_camera.h"

#include "engine/assets/fields.h"
#include "engine/scene/runtime.h"

namespace Engine {

struct VirtualCameraSystem : System {
    static VirtualCameraSystem& Get() { return Runtime::Use<VirtualCameraSystem>(); }

    void Run(Phase phase) override {
        if (phase != Phase::Late) return;
        for (CameraDirector* director : directors) director->Direct();
    }

    std::vector<VirtualCamera*> cameras;  ///< The latest last.
    std::vector<CameraDirector*> directors;
};

namespace {

/// Two waves for each axis, of periods that never line up. From -1 to 1.
Vec3 Tremble(float cycles, float offset) {
    // The weights below, 0.65 and 0.35, add up to 1 and so bound the result. `offset` shifts each
    // axis by a different amount, and lets position and rotation tremble out of step on the same
    // phase.
    const Vec3 angle = 2 * kPi * cycles * Vec3(1, 0.83f, 0.67f) + offset * Vec3(1, 2, 3);
    return 0.65f * glm::sin(angle) + 0.35f * glm::sin(angle * 0.43f + offset);
}

}  // namespace

REGISTER_TYPE(NoiseProfile);
REGISTER_TYPE(VirtualCamera);
REGISTER_TYPE(CameraDirector);

void NoiseProfile::Describe(Fields<NoiseProfile>& f) {
    f.Optional("positionAmplitude", &NoiseProfile::positionAmplitude);
    f.Optional("rotationAmplitude", &NoiseProfile::rotationAmplitude);
    f.Optional("frequency", &NoiseProfile::frequency);
}

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
    DescribeLens(f, f.Self().lens_);
    f.Optional("priority", &VirtualCamera::priority_);
    f.Optional("lookAt", &VirtualCamera::lookAt_);
}

void VirtualCamera::SetPriority(int priority) {
    if (std::exchange(priority_, priority) == priority) return;
    auto& cameras = VirtualCameraSystem::Get().cameras;
    // A listed camera moves to the end, which makes it win ties. A disabled one is not listed: it
    // only stores the priority and joins the end when enabled.
    if (std::erase(cameras, this) > 0) cameras.push_back(this);
}

void VirtualCamera::SetLookAt(Node* target) {
    lookAt_ = target;
}

void VirtualCamera::OnEnable() {
    VirtualCameraSystem::Get().cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(VirtualCameraSystem::Get().cameras, this);
}

void CameraDirector::Describe(Fields<CameraDirector>& f) {
    f.Optional("blendTime", &CameraDirector::blendTime_);
}

VirtualCamera* CameraDirector::ActiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCameraSystem::Get().cameras) {
        // `>=` lets the later of two equals win: of priorities 10, 20, 20 the third camera is
        // taken.
        if (!best || camera->priority_ >= best->priority_) best = camera;
    }
    return best;
}

void CameraDirector::OnEnable() {
    // Forgetting the live camera makes the first shot after enabling a cut, not a blend from an
    // old pose.
    live_ = nullptr;
    VirtualCameraSystem::Get().directors.push_back(this);
}

void CameraDirector::OnDisable() {
    std::erase(VirtualCameraSystem::Get().directors, this);
}

void CameraDirector::Direct() {
    VirtualCamera* wanted = ActiveVirtualCamera();
    if (live_ != wanted) {
        // Infinity is never below the blend time, so it means a cut. Zero starts a blend, which
        // needs both an old and a new camera.
        blendElapsed_ = live_ && wanted ? 0 : kInfinity;
        // The last shot before shaking. If a blend is interrupted, this is the mixture it had
        // reached, so the next blend starts there without a jump.
        blendFrom_ = steady_;
        live_ = wanted;
    }
    if (!wanted) return;

    Shot shot{wanted->GetNode().Position(), wanted->GetNode().Rotation(), wanted->lens_};
    if (const Node* target = wanted->lookAt_.Get()) shot.lookAt = target->Position();
    shot.rotation = shot.RotationAt(shot.position);

    blendElapsed_ += Time::Delta();
    if (IsBlending()) {
        // Eases in and out: 0.25 s into a blend of 1 s, t is about 0.16.
        const float t = glm::smoothstep(0.f, blendTime_.count(), blendElapsed_);
        const Lens& from = blendFrom_.lens;
        const Vec3 position = Lerp(blendFrom_.position, shot.position, t);
        // Both rotations are taken from the blended position, so each shot's target is aimed at
        // from where the camera really is.
        shot = {position, Slerp(blendFrom_.RotationAt(position), shot.RotationAt(position), t),
                Lens{Lerp(from.fieldOfView, shot.lens.fieldOfView, t), Lerp(from.nearClip, shot.lens.nearClip, t),
                     Lerp(from.farClip, shot.lens.farClip, t)}};
    }
    // Stored before the shake, or the tremble of one frame would become the start of the next
    // blend.
    steady_ = shot;
    Shake(shot, wanted->noise_);

    GetNode().SetPosition(shot.position);
    GetNode().SetRotation(shot.rotation);
    if (auto* camera = GetNode().GetComponent<Camera>()) camera->GetLens() = shot.lens;
}

void CameraDirector::Shake(Shot& shot, const NoiseChannel& noise) {
    if (!noise.profile) return;
    // The phase is accumulated, so a change of frequency or gain alters the speed from here on
    // without a jump in the wave.
    noisePhase_ += Time::Delta() * noise.profile->frequency * noise.frequencyGain;
    shot.position += shot.rotation * (Tremble(noisePhase_, 1) * noise.profile->positionAmplitude * noise.amplitudeGain);
    shot.rotation *= Euler(Tremble(noisePhase_, 2) * noise.profile->rotationAmplitude * noise.amplitudeGain);
}

}  // namespace Engine
