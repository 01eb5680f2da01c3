#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "framework/prelude.h"

namespace Engine {
class CanvasGroup;
}

namespace YelnGames::Framework {

class ProgressBar;
class YelnFrameworkHandler;

/// The screen that the player sees while the framework starts. It then loads the game's first scene, may show the
/// cold-start advert, fades out and unloads its own scene.
class LoadingSceneHandler : public Component {
public:
    static void Describe(Fields<LoadingSceneHandler>& f);

protected:
    void OnCreate() override;
    void OnStart() override { Run(); }

private:
    Task<> Run();
    void FollowHandler();
    void UpdateYelnFrameworkProgress(float percentage);
    Task<> LoadScene();
    /// False when the scene could not be loaded.
    Task<bool> TryLoad();
    /// When the framework could not be made: quits, or loads the first scene again.
    Task<> StartAgain();
    Task<> ShowColdStartAdvert();
    Task<> Hide();

    Handle<CanvasGroup> uiGroup_;
    Handle<ProgressBar> progressBar_;
    std::string sceneToLoad_;
    Handle<YelnFrameworkHandler> followed_;
};

}  // namespace YelnGames::Framework
