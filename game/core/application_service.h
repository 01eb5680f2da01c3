#pragma once

#include <chrono>
#include <string_view>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "game/prelude.h"

namespace Sanavel {

/// The application's run-time options: frame rate, tween capacity, screen sleep, the log filter and low memory.
class ApplicationService : public Object, public IInitializable, public IDisposable {
public:
    /// A filter passes the kinds numbered up to its own.
    enum class LogType { Error, Assert, Warning, Log, Exception };

    static constexpr std::string_view SaveKeyPrefix = "Yeln.ApplicationService.";

    /// For the application to call before any scene runs. Only errors reach the log afterwards.
    static void OnApplicationStart();

    void Initialize() override;
    void Dispose() override;

    /// 30 frames a second on a single-core device with a small screen, and otherwise 60.
    static void SetFrameRate();
    /// Stored, but applied only by the setter.
    static LogType ActiveLogType();
    static void SetActiveLogType(LogType type);

    static bool Android();
    static bool iOS();
    static bool HasInternetReachability();

    /// Each half runs if the framework's settings or its override ask for it. There is no collector to give the time
    /// slice to: memory is freed as soon as it is let go.
    static Task<> CollectGarbage(bool enableUnloadUnusedAssetOverride, bool enableGarbageCollectionOverride,
                                 std::chrono::nanoseconds nanoSeconds);

private:
    void OnLowMemory();
};

}  // namespace Sanavel
