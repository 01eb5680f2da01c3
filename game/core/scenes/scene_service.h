#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/time.h"
#include "engine/di/container.h"
#include "game/core/scenes/scene_order_pair.h"

namespace Sanavel {

class LoadingPanel;

/// The stack of scenes above the main one: game, clinic or lobby, organ, mini-game.
///
/// A slot is a position in load order. Loading into an occupied one first unloads it and everything above it; loading
/// beyond the end appends. A load goes on when its caller is destroyed. A failed one asks the player to retry or quit,
/// and fails its task when they quit.
class SceneService : public Object, public IInitializable {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<SceneOrderPair> PermanentScenes;
        SceneOrderPair MainScene, InitialScene, GameScene, MetaScene;
    };

    SceneService(const Settings& settings, LoadingPanel* loadingPanel);

    void Initialize() override;

    /// The game scene, then the lobby unless it is skipped.
    Task<> LoadInitialScene();
    Task<> LoadScene(std::string sceneName, int sceneOrderIndex, bool showLoading);
    Task<> LoadGameScene(bool showAds = false);
    Task<> LoadMetaScene(bool withGameScene);
    Task<> LoadSceneAsync(std::string sceneName, int sceneOrderIndex);
    /// Behind the loading panel, which stays until the new scene is activated. Ends as the panel starts to go.
    Task<> LoadSceneAsyncWithLoading(std::string sceneName, int sceneOrderIndex);

    bool IsSceneLoading(std::string_view sceneNameOrPath) const;
    bool IsAnySceneLoading() const { return !loadingScenes_.empty(); }
    bool IsSceneOpen(std::string_view sceneNameOrPath) const;
    bool IsSceneValid(std::string_view sceneNameOrPath) const;

    /// Whether the scene being loaded has finished its set-up. Its handler says so; half a second says so too.
    bool IsSceneActivated() const { return isSceneActivated_; }
    void SetSceneActivated(bool activated) { isSceneActivated_ = activated; }

    const std::string& InitialScene() const { return settings_.InitialScene.sceneReference.ScenePath(); }
    const std::vector<Task<>>& LoadingOperations() const { return loadingOperations_; }
    bool SkipMetaScene() const;

    static Task<> WaitUntilAsync(Seconds durationInSeconds, std::function<void()> callBack);

    bool ShouldLoadMetaScene = false;

private:
    Task<> UnloadFrom(int sceneOrderIndex);
    Task<> TrackLoad(std::string sceneName);
    Task<> ShowLoadingPanel();
    static void Finish(const std::string& sceneName);

    const Settings& settings_;
    Handle<LoadingPanel> loadingPanel_;
    std::vector<Task<>> loadingOperations_;
    std::vector<std::string> loadingScenes_;
    std::vector<std::string> activeScenes_;
    bool isSceneActivated_ = false;
    /// Loads that need the panel. The last of them takes it down.
    int coveredLoads_ = 0;
};

}  // namespace Sanavel
