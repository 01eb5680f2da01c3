/*
 * Loads and unloads scenes as a stack: `activeScenes_` holds them in slot order, and a load into
 * an occupied slot first unloads that slot and those above it. `LoadScene` leads to
 * `LoadSceneAsync`, directly or under the loading panel, and from there through `UnloadFrom`,
 * `TrackLoad` and `Finish`. `loadingScenes_` names the loads in progress, so that a second load of
 * the same name is turned away.
 */
#include "game/core/scenes/scene_service.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "framework/core/loading/load_failure.h"
#include "framework/core/yeln_framework.h"
#include "game/core/panels/loading_panel.h"

namespace Sanavel {
namespace {

/// A scene that never reports itself ready counts as ready this long after its load began.
constexpr Seconds kActivationLimit = 0.5s;

void ReportAlreadyLoading(const std::string& sceneName) {
    Log::Info("{} is already loading!", sceneName);
}

/// Waits for the work to end in any way, so that the caller can tidy up before it passes the outcome on.
Task<> Settled(const Task<>& work) {
    const CompletionSource<> settled;
    work.State()->OnDone([settled] { settled.SetResult(); });
    return settled.GetTask();
}

}  // namespace

void SceneService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("PermanentScenes", &Settings::PermanentScenes);
    f.Required("MainScene", &Settings::MainScene);
    f.Optional("InitialScene", &Settings::InitialScene);
    f.Required("GameScene", &Settings::GameScene);
    f.Optional("MetaScene", &Settings::MetaScene);
}

SceneService::SceneService(const Settings& settings, LoadingPanel* loadingPanel)
    : settings_(settings), loadingPanel_(loadingPanel) {}

void SceneService::Initialize() {
    LoadInitialScene();
}

Task<> SceneService::LoadInitialScene() {
    // Recorded without a load, to fill slot 0. Otherwise the next scene would land there and later
    // slot indexes would no longer match the stack.
    activeScenes_.push_back(settings_.MainScene.sceneReference.ScenePath());
    return SkipMetaScene() ? LoadGameScene() : LoadMetaScene(true);
}

Task<> SceneService::LoadScene(std::string sceneName, int sceneOrderIndex, bool showLoading) {
    if (IsSceneLoading(sceneName)) {
        ReportAlreadyLoading(sceneName);
        return {};
    }
    return showLoading ? LoadSceneAsyncWithLoading(sceneName, sceneOrderIndex)
                       : LoadSceneAsync(sceneName, sceneOrderIndex);
}

Task<> SceneService::LoadGameScene(bool /*showAds*/) {
    return LoadScene(settings_.GameScene.sceneReference.ScenePath(), settings_.GameScene.orderIndex, true);
}

Task<> SceneService::LoadMetaScene(bool withGameScene) {
    if (withGameScene) co_await LoadGameScene();
    co_await LoadScene(settings_.MetaScene.sceneReference.ScenePath(), settings_.MetaScene.orderIndex, true);
}

Task<> SceneService::LoadSceneAsync(std::string sceneName, int sceneOrderIndex) {
    co_await UnloadFrom(sceneOrderIndex);
    // Checked again here, since another load of this scene can begin while the unloading is
    // suspended.
    if (IsSceneValid(sceneName) && !IsSceneLoading(sceneName)) {
        co_await TrackLoad(sceneName);
        while (IsAnySceneLoading()) co_await NextFrame();
        Finish(sceneName);
        co_return;
    }

    if (IsSceneLoading(sceneName)) {
        ReportAlreadyLoading(sceneName);
    } else {
        Log::Error("{} is not a valid scene!", sceneName);
    }
    // Nothing will load on this path, so the flag is set to release the wait in
    // `LoadSceneAsyncWithLoading`, and the topmost remaining scene becomes the active one.
    isSceneActivated_ = true;
    if (!activeScenes_.empty()) Finish(activeScenes_.back());
}

Task<> SceneService::LoadSceneAsyncWithLoading(std::string sceneName, int sceneOrderIndex) {
    ++coveredLoads_;
    co_await ShowLoadingPanel();
    isSceneActivated_ = false;
    After(this, Delay(kActivationLimit), [this] { isSceneActivated_ = true; });

    const Task<> load = LoadSceneAsync(sceneName, sceneOrderIndex);
    // Awaiting the load directly would throw on failure and skip the count below, leaving the
    // panel up. The last line passes the failure on instead.
    co_await Settled(load);
    co_await WaitUntil([this] { return isSceneActivated_; });
    // With two overlapping loads the count goes from 2 to 1 to 0, and the last one to end hides
    // the panel.
    if (--coveredLoads_ == 0 && loadingPanel_) loadingPanel_->Disappear();
    co_await load;
}

bool SceneService::IsSceneLoading(std::string_view sceneNameOrPath) const {
    return std::ranges::count(loadingScenes_, sceneNameOrPath) > 0;
}

bool SceneService::IsSceneOpen(std::string_view sceneNameOrPath) const {
    return Scenes::Find(sceneNameOrPath);
}

bool SceneService::IsSceneValid(std::string_view sceneNameOrPath) const {
    return std::ranges::any_of(Scenes::BuildList(), [sceneNameOrPath](const std::string& listed) {
        const std::filesystem::path path = std::filesystem::path(listed).replace_extension();
        return sceneNameOrPath == listed || sceneNameOrPath == path.string() ||
               sceneNameOrPath == path.filename().string();
    });
}

bool SceneService::SkipMetaScene() const {
    return YelnFramework::Settings().SkipMetaScene();
}

Task<> SceneService::WaitUntilAsync(Seconds durationInSeconds, std::function<void()> callBack) {
    co_await Delay(durationInSeconds);
    if (callBack) callBack();
}

Task<> SceneService::UnloadFrom(int sceneOrderIndex) {
    // A negative index becomes a huge one here and so unloads nothing, like a slot above the top.
    const auto slot = static_cast<std::size_t>(sceneOrderIndex);
    if (slot >= activeScenes_.size() || !IsSceneOpen(activeScenes_[slot])) co_return;
    // The topmost goes first: with three scenes and slot 1, slot 2 is unloaded, then slot 1, and
    // slot 0 stays.
    while (activeScenes_.size() > slot) {
        const Handle<Scene> scene = Scenes::Find(activeScenes_.back());
        activeScenes_.pop_back();
        co_await Scenes::Unload(scene);
    }
}

Task<> SceneService::TrackLoad(std::string sceneName) {
    loadingScenes_.push_back(sceneName);
    Task<> operation;
    while (true) {
        operation = Scenes::Load(sceneName);
        loadingOperations_.push_back(operation);
        co_await Settled(operation);
        std::erase_if(loadingOperations_, std::mem_fn(&Task<>::IsDone));
        if (operation.Status() != TaskStatus::Failed) break;
        // A damaged file: the player may try again, and the scene is still loading meanwhile.
        try {
            // Throws the stored failure again, so that the handler has a current exception to log.
            operation.State()->ThrowUnlessSucceeded();
        } catch (const std::exception&) {
            LogException(std::current_exception());
        }
        const bool retry = co_await YelnGames::Framework::AskToRetryLoading(this);
        if (!retry) break;
    }
    // Cleared before the await, which throws after a refused retry. A name left behind would make
    // later loads of this scene be turned away as already loading. The push below is reached only
    // when the load succeeded.
    std::erase(loadingScenes_, sceneName);
    co_await operation;
    activeScenes_.push_back(sceneName);
}

Task<> SceneService::ShowLoadingPanel() {
    // The panel is looked at anew each frame and asked to appear again if it has begun to hide.
    // With no panel the loop ends at once.
    while (loadingPanel_ && !loadingPanel_->IsVisible()) {
        if (loadingPanel_->GetUIState() != UIState::IsAppearing) loadingPanel_->Appear();
        co_await NextFrame();
    }
}

void SceneService::Finish(const std::string& sceneName) {
    // A scene that is not found is passed over, but unused assets are released all the same.
    if (Scene* scene = Scenes::Find(sceneName)) Scenes::SetActive(*scene);
    Assets::ReleaseUnused();
    Log::Info("SceneService: UnloadUnusedAssets");
}

}  // namespace Sanavel
