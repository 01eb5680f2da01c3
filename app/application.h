#pragma once

#include <memory>

#include "app/options.h"
#include "engine/base/files.h"
#include "engine/scene/runtime.h"

namespace Engine {
class Window;
}
namespace StandIns {
class BackendServer;
}

namespace App {

/// The whole game on this machine: the runtime with its host, preferences, sound and stand-ins. One at a time, and
/// one per data folder among all processes.
class Application {
public:
    /// Sets everything up and loads nothing yet, so that a caller can still prepare preferences, content or faults.
    /// Throws `std::runtime_error` with a message for the player.
    explicit Application(Options options);
    ~Application();

    /// Loads the first scene of the build. Throws `ContentError`.
    void Start();
    /// Takes the window's events and, unless the application is paused, runs one frame that took `elapsed`.
    void Step(Engine::Seconds elapsed = Engine::Seconds(1.f / 60));
    /// Runs frames in real time, no faster than the target frame rate, until the player quits.
    void Run();

    /// Writes the screen as it is now to a PNG file.
    void Screenshot(const std::filesystem::path& file, int supersampling = 1);

    Engine::Runtime& GetRuntime() { return runtime_; }
    /// Null when offline or with an outside backend.
    StandIns::BackendServer* Backend() { return backend_.get(); }

private:
    void OpenHost();
    void ConnectBackend();

    Options options_;
    /// Outlives everything that writes into the data folder.
    Engine::FolderLock dataDirLock_;
    std::unique_ptr<StandIns::BackendServer> backend_;  ///< Outlives the runtime's last requests.
    Engine::Runtime runtime_;
    Engine::Window* window_ = nullptr;
};

}  // namespace App
