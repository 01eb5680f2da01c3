#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace Engine {

enum class Platform { Android, Ios };
enum class Reachability { Offline, Cellular, LocalNetwork };

/// What the game knows of the device and of its own installation. The defaults suit a test.
struct DeviceFacts {
    std::string productName = "Sanavel";
    std::string identifier = "com.yelngames.sanavel";
    std::string version = SANAVEL_VERSION;
    Platform platform = Platform::Android;
    std::string model = "Desktop";
    std::string osName = "Android";
    std::string osVersion = "13";
    /// Made up once for each data folder. Empty when there is none.
    std::string uniqueId;
    int processorCount = 4;
    /// Where the game may keep files.
    std::filesystem::path dataPath;
    /// The link that started the application, or empty.
    std::string launchLink;
    /// Started with --dev.
    bool development = false;
    Reachability reachability = Reachability::LocalNetwork;
};

/// The device and the application's life on it. Main thread only.
class Device {
public:
    /// Starts afresh with these facts. With `useDesktop` links and the clipboard reach the real desktop; otherwise
    /// they go no further than `LastOpenedUrl` and `Clipboard`.
    static void Reset(DeviceFacts facts = {}, bool useDesktop = false);

    static const DeviceFacts& Facts();
    static const std::string& Version() { return Facts().version; }
    static const std::filesystem::path& DataPath() { return Facts().dataPath; }
    static bool IsDevelopment() { return Facts().development; }
    static Reachability NetworkReachability() { return Facts().reachability; }
    static void SetNetworkReachability(Reachability reachability);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool KeepsScreenAwake();
    static void SetKeepsScreenAwake(bool awake);

    /// Opens an http or https link in the browser, never through a shell. Any other is refused with a warning.
    static bool OpenUrl(std::string_view url);
    /// Each link that `OpenUrl` handed on. Whether a browser took it, the desktop does not tell.
    static Event<const std::string&>& LinkOpened();
    static const std::string& LastOpenedUrl();
    static std::string Clipboard();
    static void SetClipboard(std::string_view text);

    /// Ends the application after this frame.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static int ExitCode();

    static Event<>& LowMemory();
    /// A link that arrives while the application runs.
    static Event<const std::string&>& LinkActivated();
};

}  // namespace Engine
