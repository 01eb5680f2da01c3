/*
 * Runs the loading screen as one chain of coroutines, started by the start hook. `Run` waits for
 * the framework while its handler's reports move the first half of the bar, then `LoadScene` adds
 * the game's scene beside this one, with a question to the player after each failure. The advert
 * and the fade come after the load, so the screen covers the game until it has settled. Unloading
 * this screen's own scene is the last step.
 */
#include "framework/core/loading/loading_scene_handler.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "framework/core/loading/load_failure.h"
#include "framework/core/loading/progress_bar.h"
#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/core/yeln_framework.h"

namespace YelnGames::Framework {
namespace {

// Where on the bar each stage ends.
constexpr float kFrameworkEnd = 0.5f;
constexpr float kSceneEnd = 0.8f;

constexpr int kSettlingFrames = 10;
constexpr Seconds kAdvertPatience = 5s;
constexpr float kFadePerSecond = 2;
constexpr auto kColdStart = YelnFramework::LaunchKind::ColdStart;

}  // namespace

REGISTER_TYPE(LoadingSceneHandler);

void LoadingSceneHandler::Describe(Fields<LoadingSceneHandler>& f) {
    f.Optional("uiGroup", &LoadingSceneHandler::uiGroup_);
    f.Optional("progressBar", &LoadingSceneHandler::progressBar_);
    f.Required("sceneToLoad", &LoadingSceneHandler::sceneToLoad_);
}

void LoadingSceneHandler::OnCreate() {
    // The fields are optional in the scene data; a missing one is looked up on this node, or for
    // the bar among its children too.
    if (!uiGroup_) uiGroup_ = GetNode().GetComponent<CanvasGroup>();
    if (!progressBar_) progressBar_ = GetNode().GetComponentInChildren<ProgressBar>();
    // Ahead of the start hooks, in which the handler makes its first reports.
    FollowHandler();
}

Task<> LoadingSceneHandler::Run() {
    // A missing handler is accepted in the first pass only. If there is still none a frame later,
    // waiting would never end, so the screen turns to `StartAgain`.
    for (bool isFirstFrame = true; !YelnFramework::IsReady(); isFirstFrame = false) {
        FollowHandler();
        // The injector has made the handler by its start hook; without one the framework could not be made.
        if (!followed_ && !isFirstFrame) co_return co_await StartAgain();
        co_await NextFrame();
    }
    co_await LoadScene();
}

/// In a restart this screen may come up before the old handler has gone.
void LoadingSceneHandler::FollowHandler() {
    // `Run` calls this each frame; a handler already followed ends the call, so the progress event
    // is not subscribed twice.
    if (followed_ || !YelnFramework::frameworkHandler) return;
    followed_ = YelnFramework::frameworkHandler;
    followed_->LoadingProgress().Changed.Subscribe(this, &LoadingSceneHandler::UpdateYelnFrameworkProgress);
}

Task<> LoadingSceneHandler::StartAgain() {
    const bool retry = co_await AskToRetryLoading(this);
    if (!retry) co_return;
    // Single mode replaces the loaded scenes, this one included, so the start runs again from the
    // first scene of the build.
    Scenes::Load(Scenes::BuildList().front(), LoadMode::Single);
}

void LoadingSceneHandler::UpdateYelnFrameworkProgress(float percentage) {
    progressBar_->UpdateProgress(percentage, 0, kFrameworkEnd);
}

Task<> LoadingSceneHandler::LoadScene() {
    while (true) {
        const bool isLoaded = co_await TryLoad();
        if (isLoaded) break;
        const bool retry = co_await AskToRetryLoading(this);
        // After Quit the screen stays up, with no fade or unload, until the application ends.
        if (!retry) co_return;
    }
    // Gives the new scene some frames to begin loading further scenes of its own, which the next
    // loop then waits for.
    co_await DelayFrames(kSettlingFrames);
    while (!std::ranges::all_of(Scenes::Loaded(), &Scene::IsLoaded)) co_await NextFrame();

    if (YelnFramework::WillShowAppOpenAd(kColdStart) && Harbex::Session::GetTime() != 0) co_await ShowColdStartAdvert();
    co_await Hide();
    // Must stay last: it takes down the scene that holds this component.
    Scenes::Unload(&GetNode().GetScene());
}

Task<bool> LoadingSceneHandler::TryLoad() {
    try {
        // Shared, since the load may outlive this screen.
        const auto progress = std::make_shared<float>(0);
        // Additive, so that this screen remains visible and its coroutine goes on while the scene
        // loads.
        const Task<Handle<Scene>> load =
            Scenes::Load(sceneToLoad_, LoadMode::Additive, [progress](float done) { *progress = done; });
        while (!load.IsDone()) {
            progressBar_->UpdateProgress(*progress, kFrameworkEnd, kSceneEnd);
            co_await NextFrame();
        }
        // The task is done by now; awaiting it yields the scene, or passes a failure on to the
        // catch below.
        const Handle<Scene> scene = co_await load;
        // What the game creates from now on must not be unloaded with this screen.
        if (scene && &Scenes::Active() == &GetNode().GetScene()) Scenes::SetActive(*scene);
        co_return true;
    } catch (const std::exception&) {
        // Reported as false rather than thrown, so that `LoadScene` can ask the player and try
        // again.
        LogException(std::current_exception());
        co_return false;
    }
}

Task<> LoadingSceneHandler::ShowColdStartAdvert() {
    try {
        // The advert may not be ready yet. After five seconds the wait is given up and the game
        // opens without it.
        co_await Timeout(WaitUntil([] { return YelnFramework::CanShowAppOpenAd(kColdStart); }), kAdvertPatience);
    } catch (const TimeoutError&) {
        co_return;
    }
    const CompletionSource<> closed;
    // The flag is ignored: the callback ends the wait whatever the outcome was.
    YelnFramework::ShowAppOpenAd(kColdStart, "cold_start", [closed](bool) { closed.SetResult(); });
    co_await closed.GetTask();
}

Task<> LoadingSceneHandler::Hide() {
    while (uiGroup_->Alpha() > 0) {
        // At 2 per second a full alpha of 1 is gone in half a second. Unscaled time keeps the fade
        // moving, and the loop ending, while the game's time scale is 0.
        uiGroup_->SetAlpha(uiGroup_->Alpha() - kFadePerSecond * Time::UnscaledDelta());
        co_await NextFrame();
    }
}

}  // namespace YelnGames::Framework
