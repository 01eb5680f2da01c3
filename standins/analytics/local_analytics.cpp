/*
 * Turns analytics calls into JSON records, each sink appending to a file of its own. The typed
 * methods only name the kind and gather the members; `Write` checks whether the sink is
 * collecting, adds the time and passes the record on. What switches collecting on differs by sink:
 * keys followed by `Initialize`, an explicit call, or construction itself. The app SDK writes
 * nothing and only answers its dependency check.
 */
#include "standins/analytics/local_analytics.h"

#include "engine/async/waits.h"
#include "engine/base/enums.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/host/device.h"

namespace StandIns {

using namespace Engine;

namespace {

// Goes through text, and becomes null if that text does not parse.
Json ToJson(const EventParameters& parameters) {
    return ParseJson(parameters.ToJson()).value_or(Json());
}

template <class T>
Json OrNull(const std::optional<T>& value) {
    // A missing value is written as null, so the member is present in each record.
    return value ? Json(*value) : Json();
}

template <class Sink, class Interface>
void BindSink(Container& container, const char* fileName) {
    // Only the pointer is captured, so the file name must outlive the binding, as the literals
    // passed below do.
    const auto make = [fileName](Container&) {
        return std::make_unique<Sink>(Device::DataPath() / "analytics" / fileName);
    };
    container.Bind<Sink>(make).template As<Interface>();
}

}  // namespace

std::vector<Json> LocalSink::Records() const {
    // Sees records written a moment ago, because each append flushes.
    return file_.Read();
}

void LocalSink::Write(std::string_view kind, const Json& members) {
    if (!isCollecting_) return;
    // Whole milliseconds: 1.5 seconds after the epoch is written as 1500.
    Json record{{"time", Time::UtcNow().time_since_epoch() / 1ms}, {"kind", kind}};
    record.update(members);
    file_.Append(record);
}

void LocalProductAnalytics::SetKeys(Platform platform, std::string_view gameKey, std::string_view secretKey) {
    // One missing key is enough to withdraw a platform, even one that was added before. Keys are
    // only tested for being empty, not kept.
    if (gameKey.empty() || secretKey.empty()) return RemovePlatform(platform);
    platforms_.insert(platform);
}

void LocalProductAnalytics::Initialize() {
    // Decided here alone: platforms added or removed later change nothing until the next
    // `Initialize`, and events sent before the first one are dropped.
    isCollecting_ = !platforms_.empty();
    if (!isCollecting_) Log::Warning("Product analytics have no keys, and stay off.");
}

void LocalProductAnalytics::NewDesignEvent(std::string_view name, std::optional<float> value,
                                           const EventParameters& fields) {
    Write("design", {{"name", name}, {"value", OrNull(value)}, {"fields", ToJson(fields)}});
}

void LocalProductAnalytics::NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                                                std::optional<int> score, const EventParameters& fields) {
    Write("progression", {{"status", EnumName(status)},
                          {"levels", std::vector(levels.begin(), levels.end())},
                          {"score", OrNull(score)},
                          {"fields", ToJson(fields)}});
}

void LocalProductAnalytics::NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                       std::string_view placement, const EventParameters& fields) {
    Write("ad", {{"action", EnumName(action)},
                 {"type", EnumName(type)},
                 {"sdk", adSdkName},
                 {"placement", placement},
                 {"fields", ToJson(fields)}});
}

void LocalAppEvents::LogEvent(std::string_view name, const EventParameters& parameters) {
    Write("event", {{"name", name}, {"parameters", ToJson(parameters)}});
}

void LocalAppEvents::SetUserProperty(std::string_view name, std::string_view value) {
    Write("userProperty", {{"name", name}, {"value", value}});
}

void LocalCrashReporter::SetUserId(std::string_view id) {
    // This sink starts with collecting off, so an id set before `SetCollectionEnabled(true)` is
    // not recorded.
    Write("userId", {{"value", id}});
}

void LocalCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    Write("key", {{"name", key}, {"value", value}});
}

void LocalCrashReporter::LogException(std::string_view message) {
    Write("exception", {{"message", message}});
}

void LocalCrashReporter::Log(std::string_view message) {
    Write("log", {{"message", message}});
}

void LocalAppSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    // The answer is copied now, so a `Script` call before the next frame does not alter a check
    // already under way.
    if (answer_) After(this, NextFrame(), [onChecked, answer = *answer_] { onChecked(answer); });
}

void InstallAnalytics(Container& container) {
    // Each sink needs its own file, since `JsonLinesFile` counts the size by its own writes and
    // would miss those of another.
    BindSink<LocalProductAnalytics, IProductAnalyticsSdk>(container, "product.jsonl");
    BindSink<LocalAppEvents, IAppEventsSdk>(container, "app_events.jsonl");
    BindSink<LocalCrashReporter, ICrashReporter>(container, "crashes.jsonl");
    container.Bind<LocalAppSdk>().As<IAppSdk, IAdNetworkSdk>();
}

}  // namespace StandIns
