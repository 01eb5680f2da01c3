#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

// The only code that touches the platform's app SDK and the two components on it. Until `AppSdkBootstrap::Init` has
// succeeded both drop every call. A component's failure becomes a warning.
namespace YelnGames::Framework {

class AppEventsWrapper {
public:
    static bool IsInitialized();

    /// Parameters travel as text, with keys cut to 40 characters and values to 100.
    static void LogAppEvent(const std::string& key, const EventParameters& parameters);
    static void LogAppEvent(const std::string& key);
    static void SetSceneView(const std::string& sceneName);
    static void SetUserProperty(const std::string& name, const std::string& value);
    /// The same for a value that must stay out of the log.
    static void SetPrivateUserProperty(const std::string& name, const std::string& value);
    static void SetConsent(bool consent);
    static void ListenTokenReceived(std::function<void(std::string_view)> handler);
};

class CrashReportWrapper {
public:
    static bool IsInitialized();
    static void Init();

    /// With consent, the advertising identifier becomes the reporter's user id when it arrives.
    static void InitKeys(bool consent);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetLevelKey(const std::string& levelNumber) { SetCustomKey("levelNumber", levelNumber); }
    static void SetLevelIdKey(const std::string& levelId) { SetCustomKey("levelId", levelId); }
    static void LogException(const std::exception& exception);
    static void Log(const std::string& message);
};

class AppSdkBootstrap {
public:
    static bool IsInitialized();
    /// Checks the app SDK and switches the other two wrappers on. True when this call did so.
    static Task<bool> Init();
};

}  // namespace YelnGames::Framework
