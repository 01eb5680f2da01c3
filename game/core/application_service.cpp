/*
 * Sets up the device at start, keeps the log filter and answers questions about the platform.
 * OnApplicationStart limits the log before Initialize sets the frame rate, reserves tweens and
 * subscribes to low memory. Dispose ends that subscription, which would otherwise outlast this
 * object. A low-memory signal leads to CollectGarbage, the same routine that callers can run
 * directly.
 */
#include "game/core/application_service.h"

#include "engine/assets/assets.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween_system.h"
#include "framework/core/yeln_framework.h"

namespace Sanavel {
namespace {

using LogType = ApplicationService::LogType;

const std::string kLogTypeKey = std::string(ApplicationService::SaveKeyPrefix) + ".ActiveLogType";
constexpr int kTweenCapacity = 250;
constexpr int kSequenceCapacity = 100;
constexpr int kFrameRate = 60;
constexpr int kLowEndFrameRate = 30;
constexpr int kLowEndScreenWidth = 600;

// Relies on the order of LogType: Log and Exception both let Info through, while Error and Assert
// both leave only errors.
void SetLogFilter(LogType type) {
    using enum Engine::LogLevel;
    Log::SetFilter(type >= LogType::Log ? Info : type == LogType::Warning ? Warning : Error);
}

}  // namespace

void ApplicationService::OnApplicationStart() {
    SetLogFilter(LogType::Error);
}

void ApplicationService::Initialize() {
    SetFrameRate();
    Runtime::Use<TweenSystem>().Reserve(kTweenCapacity + kSequenceCapacity);
    Device::SetKeepsScreenAwake(true);
    Device::LowMemory().Subscribe(this, &ApplicationService::OnLowMemory);
}

void ApplicationService::Dispose() {
    Device::LowMemory().Unsubscribe(this);
}

// Both conditions must hold: a device with several cores gets 60 even at a width of 600, and so
// does a single core at 601.
void ApplicationService::SetFrameRate() {
    const bool isLowEnd = Device::Facts().processorCount == 1 && Screen::Width() <= kLowEndScreenWidth;
    Device::SetTargetFrameRate(isLowEnd ? kLowEndFrameRate : kFrameRate);
}

// Stored as a number, so reordering LogType would change the meaning of saved settings. Log is the
// answer when nothing is stored.
LogType ApplicationService::ActiveLogType() {
    return static_cast<LogType>(Preferences::GetInt(kLogTypeKey, static_cast<int>(LogType::Log)));
}

void ApplicationService::SetActiveLogType(LogType type) {
    SetLogFilter(type);
    Preferences::SetInt(kLogTypeKey, static_cast<int>(type));
}

bool ApplicationService::Android() {
    return Device::Facts().platform == Platform::Android;
}

bool ApplicationService::iOS() {
    return Device::Facts().platform == Platform::Ios;
}

bool ApplicationService::HasInternetReachability() {
    return Device::NetworkReachability() != Reachability::Offline;
}

// The overrides can only add work: passing false does not switch off what the settings ask for.
Task<> ApplicationService::CollectGarbage(bool enableUnloadUnusedAssetOverride, bool enableGarbageCollectionOverride,
                                          std::chrono::nanoseconds /*nanoSeconds*/) {
    const YelnFrameworkSettings& settings = YelnFramework::Settings();
    const bool unloads = settings.EnableUnloadUnusedAsset() || enableUnloadUnusedAssetOverride;
    const bool collects = settings.EnableGarbageCollection() || enableGarbageCollectionOverride;
    if (unloads) {
        // What was destroyed in this frame holds on to its assets until the frame ends.
        co_await NextFrame();
        Assets::ReleaseUnused();
        Log::Info("Unused assets unloaded...");
    }
    if (collects) Log::Info("Garbage collection started...");
}

void ApplicationService::OnLowMemory() {
    Log::Info("Low memory exception: Crash averted! Collection garbage...");
    // The error is built only to be reported and is never thrown.
    YelnFramework::TrackCrash(std::runtime_error("Low memory exception: Crash averted!"));
    // With both overrides false, the settings alone decide what is released.
    CollectGarbage(false, false, 1000ns);
}

}  // namespace Sanavel
