#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/async/task.h"
#include "standins/consent/consent_store.h"

namespace Engine {
class Container;
}

namespace StandIns {

/// A consent library for which every adult player lives where consent is required. Its state belongs to the main
/// thread; its own thread does nothing but call the listeners.
class LocalConsentLibrary : public Engine::Object, public Engine::IConsentLibrary {
public:
    explicit LocalConsentLibrary(ConsentStore& store) : store_(store) {}

    void SetLoggingEnabled(bool enabled) override { isLogging_ = enabled; }
    void SetDebugSettings(bool isChild, bool isConsentLocation, bool clearData) override;
    void ClearDebugSettings() override { debug_ = {}; }
    void Initialize(bool isChild, Listener listener) override;
    void ShowDialog(bool isOptionsDialog, Listener listener) override;
    bool IsDialogRequired() const override;
    bool IsOptionsDialogRequired() const override { return consentApplies_.value_or(false); }
    int GetStatus() const override;

private:
    struct DebugSettings {
        bool isChild = false;
        bool isConsentLocation = true;
        bool clearData = false;
    };

    void OpenDialog(bool isOptionsDialog, const Listener& listener);
    void Succeed(const Listener& listener);
    void Fail(const Listener& listener, int error, std::string message);
    void RunOnOwnThread(std::function<void()> call);
    Engine::Task<> KeepPaceWithThread();
    void RunCalls(const std::stop_token& stop);

    ConsentStore& store_;
    DebugSettings debug_;
    /// None before the initialisation.
    std::optional<bool> consentApplies_;
    bool isDialogShowing_ = false;
    bool isLogging_ = false;

    std::mutex mutex_;
    std::condition_variable_any callsChanged_;
    std::deque<std::function<void()>> calls_;  ///< The first may be running. Guarded by `mutex_`.
    std::jthread thread_;                      ///< Last, so that it ends first.
};

/// Binds the library and its store under their own classes and their interfaces.
void InstallConsent(Engine::Container& container);

}  // namespace StandIns
