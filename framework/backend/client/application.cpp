#include "framework/backend/client/application.h"

#include "engine/async/waits.h"
#include "engine/base/culture.h"
#include "engine/host/device.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/backend/client/client_state.h"

namespace Harbex {
namespace {

/// Drives the client from the engine's hooks.
class ClientDriver : public Component {
protected:
    void OnUpdate() override { ClientState::Get().events.Process(); }
    void OnApplicationPause(bool paused) override { ClientState::Get().pauseChanged.Fire(paused); }
};

/// A refresh token belongs to the server that issued it. When the application is pointed at another one, the token is
/// put by: the newcomer never sees it, and the account is still there when the first server is back.
void SelectSessionOf(const std::string& clientId) {
    RegistryAccessor registry(RegistryAccessor::Registry::Session);
    const std::string issuer = Wire::Text(registry.Root(), "issuer");
    if (clientId.empty() || issuer == clientId) return;
    if (!issuer.empty()) {
        Json leaving = registry.Section("session");
        Json& others = registry.Section("otherSessions");
        Json returning = others.value(clientId, Json::object());
        others.erase(clientId);
        others[issuer] = std::move(leaving);
        registry.Root()["session"] = std::move(returning);
    }
    registry.Root()["issuer"] = clientId;
    registry.Commit();
}

/// The browser is a program of its own, which tells nothing. A resume or a touch shows that the player is back.
Task<> WaitForPlayersReturn() {
    const Object listener;
    bool hasResumed = false;
    ClientState::Get().pauseChanged.Subscribe(&listener, [&hasResumed](bool paused) { hasResumed = !paused; });
    const auto isBack = [&hasResumed] {
        return hasResumed || std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::phase) > 0;
    };
    co_await WaitUntil(isBack);
}

Task<> Browse(std::string url, Browser::StateCallback callback) {
    if (Device::OpenUrl(url)) {
        ClientState::Get().events.Post([callback] { callback(Browser::State::Shown); });
        co_await WaitForPlayersReturn();
    }
    ClientState::Get().events.Post([callback] { callback(Browser::State::Hidden); });
}

}  // namespace

void EventQueue::Post(std::function<void()> action, Seconds delay, std::stop_token validity) {
    entries_.push_back({std::move(action), Time::Realtime() + delay.count(), std::move(validity)});
}

void EventQueue::Process() {
    const double now = Time::Realtime();
    std::erase_if(entries_, [](const Entry& entry) { return entry.validity.stop_requested(); });
    const auto firstDue =
        std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& entry) { return entry.due > now; });
    const std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDue, entries_.end());
    for (const Entry& entry : due) {
        if (!entry.validity.stop_requested()) Guarded(entry.action);
    }
}

std::filesystem::path ClientState::PersistentPath() {
    if (!Device::DataPath().empty()) return Device::DataPath();
    return (scratchFolder_ ? *scratchFolder_ : scratchFolder_.emplace()).Path();
}

const ClientKeys& ClientState::Keys() {
    if (!keys_) keys_ = ClientKeys::LoadOrCreate(PersistentPath() / "client_keys.json");
    return *keys_;
}

void WriteLog(LogLevel level, std::string_view tag, std::string_view message) {
    Log::Write(level, fmt::format("[Harbex/{}]: {}", tag, message));
}

std::string LocaleOrDefault(const std::string& locale) {
    return locale.empty() ? Culture::Current().Name() : locale;
}

void Application::SetServer(ServerSettings server) {
    while (server.Url.ends_with('/')) server.Url.pop_back();
    ClientState::Get().server = std::move(server);
}

const ServerSettings& Application::Server() {
    return ClientState::Get().server;
}

void Application::SetDialogPresenter(std::shared_ptr<INativeDialogPresenter> presenter) {
    ClientState::Get().dialogPresenter = std::move(presenter);
}

void Application::LoadKeys() {
    ClientState::Get().Keys();
    RegistryAccessor::RequireReadable();
}

void Application::Initialize() {
    ClientState& state = ClientState::Get();
    if (state.deviceIds) return;
    std::error_code reportedAtFirstWrite;
    std::filesystem::create_directories(DataFolder(), reportedAtFirstWrite);
    Node& node = Node::Create("Harbex SDK");
    Scenes::KeepAcrossLoads(node);
    node.AddComponent<ClientDriver>();
    state.deviceIds = DeviceIds::LoadOrCreate();
    SelectSessionOf(state.server.ClientId);
}

std::filesystem::path Application::DataFolder() {
    return ClientState::Get().PersistentPath() / "Harbex";
}

void Browser::Open(const std::string& url, StateCallback callback) {
    RequireCallbacks(callback);
    Application::Initialize();
    Browse(url, std::move(callback));
}

}  // namespace Harbex
