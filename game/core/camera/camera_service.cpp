/*
 * Decides which camera draws the view, keeps the interface camera in that camera's overlay stack,
 * and shakes virtual cameras through their noise channel. The main camera is filled in on demand
 * and falls back to the main scene's camera. A level's camera replaces it through
 * MainCameraHandler, and the overlay is then added again because the stack belongs to the camera.
 * Shakes without a given target go to the virtual camera that the main camera's director shows.
 */
#include "game/core/camera/camera_service.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/render/virtual_camera.h"

namespace Sanavel {
namespace {

constexpr auto kNoShake = "There is no active shaking cam";

/// Ends with the camera.
Task<> FadeShake(VirtualCamera& cam, Seconds duration, float amplitude, float frequency) {
    NoiseChannel& channel = cam.Noise();
    for (float elapsed = 0; elapsed < duration.count();) {
        elapsed += Time::Delta();
        // Time is added before the strength is worked out, and the clamp makes the last step
        // exactly 0. With 0.5 s and an amplitude of 2, the gain at 0.25 s is 1. A duration of zero
        // skips the loop, and so the division.
        const float strength = 1 - Clamp01(elapsed / duration.count());
        channel.amplitudeGain = amplitude * strength;
        channel.frequencyGain = frequency * strength;
        co_await NextFrame();
    }
    // Taking the profile away is what ends the noise. The gains go back to the values passed in,
    // not to zero.
    channel = {nullptr, amplitude, frequency};
}

}  // namespace

REGISTER_TYPE(MainCameraHandler);

void CameraService::Settings::Describe(Fields<Settings>& f) {
    f.Required("noiseSettings", &Settings::noiseSettings);
}

// The settings are kept by reference, so they must outlive the service.
CameraService::CameraService(const Settings& settings, Container& container)
    : settings_(settings),
      uiCamera_(&container.Resolve<Camera>("UICamera")),
      mainSceneCamera_(&container.Resolve<Camera>("MainSceneCamera")) {}

void CameraService::SetUICamera(Camera* camera) {
    uiCamera_ = camera;
}

void CameraService::SetMainSceneCamera(Camera* camera) {
    mainSceneCamera_ = camera;
}

Camera* CameraService::GetMainCamera() {
    // Falls back to the main scene's camera and switches its node on, since SetMainCamera may have
    // switched it off. The result is null when neither camera is set.
    if (!mainCamera_ && mainSceneCamera_) {
        mainSceneCamera_->GetNode().SetActive(true);
        mainCamera_ = mainSceneCamera_;
    }
    return mainCamera_.Get();
}

void CameraService::SetMainCamera(Camera* camera) {
    if (mainSceneCamera_) {
        // The main scene's camera is active just when no other camera is given, so the two do not
        // draw together.
        mainSceneCamera_->GetNode().SetActive(!camera);
        mainCamera_ = camera ? camera : mainSceneCamera_.Get();
    }
    SetOverlayCamera(UICamera(), true);
}

CameraDirector* CameraService::MainCameraDirector() {
    // The call to GetMainCamera() in the condition also fills mainCamera_, which the next line
    // relies on.
    if (!mainCameraDirector_ && GetMainCamera())
        mainCameraDirector_ = mainCamera_->GetNode().GetComponent<CameraDirector>();
    return mainCameraDirector_.Get();
}

void CameraService::SetMainCameraDirector(CameraDirector* director) {
    mainCameraDirector_ = director;
}

void CameraService::SetOverlayCamera(Camera* camera, bool clearOverlayCameras) {
    if (!GetMainCamera()) return;
    std::vector<Handle<Camera>>& stack = mainCamera_->OverlayStack();
    if (clearOverlayCameras) stack.clear();
    const Handle<Camera> overlay = camera ? camera : UICamera();
    // The count keeps a camera from being stacked twice when this is called again without
    // clearing.
    if (overlay && std::ranges::count(stack, overlay) == 0) stack.push_back(overlay);
}

void CameraService::SetActiveCamera(VirtualCamera* targetVirtualCamera) {
    if (!targetVirtualCamera) return;
    // The old camera is disabled before the new one is enabled. In the other order, setting the
    // same camera again would leave it off.
    CloseActiveCamera();
    targetVirtualCamera->SetEnabled(true);
    activeVirtualCamera_ = targetVirtualCamera;
}

void CameraService::CloseActiveCamera() {
    if (activeVirtualCamera_) activeVirtualCamera_->SetEnabled(false);
}

void CameraService::Punch(Seconds duration, VirtualCamera* cam, const NoiseProfile* noise, float amplitude,
                          float frequency) {
    // The target is not stored as the shaking camera, so a punch alone gives SetShakeSettings
    // nothing to act on.
    if (VirtualCamera* target = PrepareShake(cam, noise)) FadeShake(*target, duration, amplitude, frequency);
}

void CameraService::StartShake(VirtualCamera* cam, const NoiseProfile* noise) {
    // One shaking camera is remembered at a time, so the earlier one must lose its profile before
    // it is replaced. The test spares StopShake its log line.
    if (currentlyShakingCam_) StopShake();
    currentlyShakingCam_ = PrepareShake(cam, noise);
    if (currentlyShakingCam_) SetShakeSettings(1, 1);
}

void CameraService::SetShakeSettings(std::optional<float> amplitudeGain, std::optional<float> frequencyGain) {
    if (!currentlyShakingCam_) throw std::logic_error(kNoShake);
    NoiseChannel& channel = currentlyShakingCam_->Noise();
    channel.amplitudeGain = amplitudeGain.value_or(channel.amplitudeGain);
    channel.frequencyGain = frequencyGain.value_or(channel.frequencyGain);
}

void CameraService::StopShake() {
    if (const Handle<VirtualCamera> cam = std::exchange(currentlyShakingCam_, nullptr)) {
        cam->Noise().profile = nullptr;
    } else {
        Log::Write(LogLevel::Info, kNoShake);
    }
}

VirtualCamera* CameraService::PrepareShake(VirtualCamera* cam, const NoiseProfile* noise) {
    // MainCameraDirector() fills the handle that is used right after it. With no director or no
    // shown camera the result is null, and the callers then skip the shake.
    if (!cam && MainCameraDirector()) cam = mainCameraDirector_->ActiveVirtualCamera();
    if (cam) cam->Noise().profile = noise ? noise : settings_.noiseSettings;
    return cam;
}

void MainCameraHandler::Describe(Fields<MainCameraHandler>& f) {
    f.Inject(&MainCameraHandler::cameraService_);
}

Camera& MainCameraHandler::GetCamera() const {
    return GetNode().Require<Camera>();
}

}  // namespace Sanavel
