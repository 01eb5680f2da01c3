#pragma once

#include <optional>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class Camera;
class CameraDirector;
class NoiseProfile;
class VirtualCamera;
}  // namespace Engine

namespace Sanavel {

/// Knows the main camera, keeps the interface camera on top of it, and shakes the view.
class CameraService : public Object, public IInitializable {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        const NoiseProfile* noiseSettings = nullptr;
    };

    /// Takes the cameras bound as "UICamera" and "MainSceneCamera".
    CameraService(const Settings& settings, Container& container);

    void Initialize() override { SetOverlayCamera(); }

    Camera* UICamera() const { return uiCamera_.Get(); }
    void SetUICamera(Camera* camera);
    Camera* MainSceneCamera() const { return mainSceneCamera_.Get(); }
    void SetMainSceneCamera(Camera* camera);

    /// The level's camera while a `MainCameraHandler` is enabled, and otherwise the main scene's.
    Camera* GetMainCamera();
    Camera* MainCamera() { return GetMainCamera(); }
    /// None goes back to the main scene's camera.
    void SetMainCamera(Camera* camera);
    CameraDirector* MainCameraDirector();
    void SetMainCameraDirector(CameraDirector* director);
    /// Puts a camera, by default the interface's, into the main camera's overlay stack.
    void SetOverlayCamera(Camera* camera = nullptr, bool clearOverlayCameras = false);

    VirtualCamera* ActiveVirtualCamera() const { return activeVirtualCamera_.Get(); }
    /// Enables it in place of the one that was set before.
    void SetActiveCamera(VirtualCamera* targetVirtualCamera);
    void CloseActiveCamera();

    // No camera means the one that is shown now; no profile means that of the settings.

    /// A shake that fades to nothing.
    void Punch(Seconds duration = 0.5s, VirtualCamera* cam = nullptr, const NoiseProfile* noise = nullptr,
               float amplitude = 2, float frequency = 0.7f);
    void StartShake(VirtualCamera* cam = nullptr, const NoiseProfile* noise = nullptr);
    /// Throws std::logic_error when no shake runs.
    void SetShakeSettings(std::optional<float> amplitudeGain = {}, std::optional<float> frequencyGain = {});
    void StopShake();

private:
    /// Gives the camera its profile. None when there is no camera to shake.
    VirtualCamera* PrepareShake(VirtualCamera* cam, const NoiseProfile* noise);

    const Settings& settings_;
    Handle<Camera> uiCamera_, mainSceneCamera_, mainCamera_;
    Handle<VirtualCamera> activeVirtualCamera_, currentlyShakingCam_;
    Handle<CameraDirector> mainCameraDirector_;
};

/// Makes the camera on its node the main one while it is enabled.
class MainCameraHandler : public Component {
public:
    static void Describe(Fields<MainCameraHandler>& f);

    Camera& GetCamera() const;

private:
    void OnEnable() override { cameraService_->SetMainCamera(&GetCamera()); }
    void OnDisable() override { cameraService_->SetMainCamera(nullptr); }

    CameraService* cameraService_ = nullptr;
};

}  // namespace Sanavel
