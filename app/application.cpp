#include "app/application.h"

#include <algorithm>
#include <array>
#include <random>
#include <thread>

#include "app/save_notice.h"
#include "app/stand_ins.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/haptic_device.h"
#include "engine/base/crypto.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/host/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/application.h"
#include "game/core/application_service.h"
#include "standins/backend/backend_server.h"
#include "tools/console/debug_console.h"

namespace App {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPausedPatience = 250ms;

// A folder that the caller names wins. Otherwise XDG_DATA_HOME=/data gives /data/sanavel, and
// without it HOME=/home/me gives /home/me/.local/share/sanavel.
Options WithDataDir(Options options) {
    if (!options.dataDir.empty()) return options;
    // An unset variable comes back as an empty path, which is not absolute, so it falls through to
    // HOME just as a relative one does.
    if (const fs::path dataHome = Environment("XDG_DATA_HOME"); dataHome.is_absolute()) {
        options.dataDir = dataHome / "sanavel";
    } else if (const fs::path home = Environment("HOME"); !home.empty()) {
        options.dataDir = home / ".local/share/sanavel";
    } else {
        throw std::runtime_error("There is no home folder to save the game in. Name a folder with --data-dir.");
    }
    return options;
}

std::runtime_error CannotSave(const fs::path& dataDir) {
    return std::runtime_error(fmt::format(
        "The game cannot save in {}. Make that folder writable, or name another with --data-dir.", dataDir.string()));
}

/// The files that only a folder that this game has saved in holds.
constexpr std::array<std::string_view, 3> kSaveFiles{"preferences.db", "lock", "device-id"};

/// A folder that holds other files but no save of this game is someone else's, and the game would scatter its own
/// files among them.
void RefuseAnotherFolder(const fs::path& dataDir) {
    // With the error code, a folder that does not exist yet yields no entries instead of an
    // exception. It passes as empty, and HoldDataDir creates it.
    std::error_code failure;
    bool isEmpty = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, failure)) {
        // One known name is enough: notes.txt beside preferences.db passes, while notes.txt alone
        // is refused.
        if (std::ranges::find(kSaveFiles, entry.path().filename().string()) != kSaveFiles.end()) return;
        isEmpty = false;
    }
    if (isEmpty) return;
    throw std::runtime_error(fmt::format(
        "{} holds other files and no saved game. Name an empty or a new folder with --data-dir.", dataDir.string()));
}

/// Two copies of the game on one folder would each overwrite what the other saved.
FolderLock HoldDataDir(const fs::path& dataDir) {
    // This has to look before the game puts anything there, since a single file named in
    // kSaveFiles makes any folder pass.
    RefuseAnotherFolder(dataDir);
    std::optional<FolderLock> lock;
    try {
        fs::create_directories(dataDir);
        lock = FolderLock::TryTake(dataDir);
    } catch (const std::system_error&) {
        throw CannotSave(dataDir);
    }
    if (!lock) {
        throw std::runtime_error(
            fmt::format("Another copy of the game is using {}. Close it, or name another folder with --data-dir.",
                        dataDir.string()));
    }
    // `*lock` is an lvalue inside the optional, so without the move this return would ask for a
    // copy of the lock.
    return std::move(*lock);
}

/// Writing it at every start also proves that the folder can be written. A folder that holds a game already is played
/// on when it takes nothing now, as on a full disk: the save store then tells the player, in the game.
std::string KeepDeviceId(const fs::path& dataDir) {
    const fs::path file = dataDir / "device-id";
    // A missing file and an empty one count alike: both lead to a new id.
    std::string id = ReadFile(file).value_or("");
    const bool isKnown = !id.empty();
    if (!isKnown) id = Crypto::NewGuid();
    if (!WriteFile(file, id)) {
        if (!isKnown) throw CannotSave(dataDir);
        Log::Warning("The game cannot write in {}.", dataDir.string());
    }
    return id;
}

}  // namespace

// The order of the members matters: the lock needs the folder that WithDataDir has filled in, and
// the body writes there only after the lock is taken.
Application::Application(Options options)
    : options_(WithDataDir(std::move(options))),
      dataDirLock_(HoldDataDir(options_.dataDir)),
      runtime_({options_.steppedClock, options_.seed.value_or(std::random_device()())}) {
    Device::Reset({.uniqueId = KeepDeviceId(options_.dataDir),
                   .processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
                   .dataPath = options_.dataDir,
                   .launchLink = options_.link,
                   .development = options_.dev,
                   .reachability = options_.offline ? Reachability::Offline : Reachability::LocalNetwork},
                  !options_.headless);
    Preferences::Open(options_.dataDir / "preferences.db");
    try {
        Harbex::Application::LoadKeys();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("{}. Make it readable, or name another folder with --data-dir.", error.what()));
    }
    OpenHost();
    ConnectBackend();
    InstallStandIns(runtime_.RootContainer(), options_);
}

// The members are destroyed after this body in reverse order of declaration: the runtime, the
// backend, then the lock. Moving a declaration in the header changes that.
Application::~Application() {
    Log::SetFilter(LogLevel::Info);
}

void Application::OpenHost() {
    const glm::ivec2 size = options_.size.value_or(glm::ivec2(Screen::kDefaultWidth, Screen::kDefaultHeight));
    // The size is set without a window too, since screenshots can still be taken then.
    Screen::SetSize(size.x, size.y);
    if (options_.headless) return;

    // Only the default size may shrink to fit the desktop; a size that was asked for is kept.
    // Without a window the pointer stays null, which Step tests.
    window_ = &RenderSystem::Get().OpenWindow(
        {.title = Device::Facts().productName, .size = size, .fitDesktop = !options_.size});
    AudioSystem::UseLoudspeakers();
    HapticDevice::UseMotor();
}

void Application::ConnectBackend() {
    if (options_.offline) return;
    if (!options_.backendUrl.empty()) {
        Harbex::Application::SetServer({options_.backendUrl, options_.clientId, options_.clientSecret});
        return;
    }
    try {
        // If the constructor throws, backend_ stays null and no server is set, so the failure
        // costs the backend but not the game.
        backend_ = std::make_unique<StandIns::BackendServer>(options_.dataDir / "backend",
                                                             StandIns::BackendServer::kAnyFreePort, options_.seed);
        Harbex::Application::SetServer({backend_->Url(), backend_->ClientId(), backend_->ClientSecret()});
    } catch (const std::exception& error) {
        Log::Warning("The local backend could not start, so the game goes on without one: {}", error.what());
    }
}

void Application::Start() {
    if (!options_.dev) Sanavel::ApplicationService::OnApplicationStart();
    Studio::DebugConsoleInitializer::Initialize();
    Scenes::LoadNow(Scenes::BuildList().front());
    SaveNotice::Install();
}

void Application::Step(Seconds elapsed) {
    if (window_) window_->PumpEvents(runtime_.IsPaused() ? kPausedPatience : 0ms);
    // Asked again rather than remembered from the line above, because the events just pumped may
    // have paused or resumed the game.
    if (!runtime_.IsPaused()) runtime_.Step(elapsed);
}

void Application::Run() {
    // `previous` moves on at each pass, paused or not, so a long pause does not reach the next
    // frame as one huge step. `due` is when the next pass may begin.
    auto previous = Clock::now(), due = previous;
    while (!Device::IsQuitting()) {
        const auto now = Clock::now();
        Step(now - std::exchange(previous, now));

        // After a slow frame the pace starts afresh, so no burst of short frames follows.
        due = std::max(due + std::chrono::nanoseconds(1s) / Device::TargetFrameRate(), Clock::now());
        // At a target of 60 the period is 16,666,666 ns. A frame done in 10 ms leaves about 6.7 ms
        // to sleep here, while one that took 50 ms sets `due` to the present and does not sleep.
        std::this_thread::sleep_until(due);
    }
}

void Application::Screenshot(const fs::path& file, int supersampling) {
    RenderSystem::Get().Capture(supersampling).SavePng(file);
}

}  // namespace App
