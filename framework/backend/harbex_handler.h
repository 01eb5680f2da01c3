#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/di/container.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Holds the backend client's life cycle and the two login flags.
class HarbexHandler : public Object, public ITickable, public IDisposable {
public:
    explicit HarbexHandler(Container& container) : container_(container) {}

    void Init();
    void Tick() override;
    void Dispose() override {}
    virtual void OnApplicationPaused(bool paused);

    bool IsLoggedIn() const { return isLoggedIn_ && !isLoginInProgress_; }
    bool IsSessionLoggedIn() const { return isLoggedIn_; }
    bool IsLoginInProgress() const { return isLoginInProgress_; }
    // For the session service alone.
    void SetIsLoggedIn(bool isLoggedIn) { isLoggedIn_ = isLoggedIn; }
    void SetIsLoginInProgress(bool isInProgress) { isLoginInProgress_ = isInProgress; }

    void RestartFromSplashScreen() const { RestartFromSplashScreenAction.Fire(); }

    /// Disposes every backend service that is bound.
    void CleanUp();
    /// Cleans up, logs in again and, at the login's first outcome, starts the services anew.
    Task<> Reload();

    /// Asks for the whole application to restart from its first scene.
    Event<> RestartFromSplashScreenAction;

private:
    Container& container_;
    bool isLoginInProgress_ = false;
    bool isLoggedIn_ = false;
};

}  // namespace YelnGames::Framework
