#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/prelude.h"

namespace Harbex {

/// The server that this installation talks to.
struct ServerSettings {
    /// Without a trailing slash.
    std::string Url;
    /// When not empty, these two take the place of the credentials in the framework's settings.
    std::string ClientId;
    std::string ClientSecret;
};

struct NativeDialog {
    std::string Title;
    std::string Body;
    /// The main one first.
    std::vector<std::string> Buttons;
};

/// Draws the client's own dialogs: the terms of service and the erasure notice.
class INativeDialogPresenter {
public:
    virtual ~INativeDialogPresenter() = default;

    /// Shows a modal dialog that only its buttons close, then calls `onButton` with the index of the one pressed.
    virtual void Show(const NativeDialog& dialog, std::function<void(std::size_t)> onButton) = 0;
};

/// The backend client's entry. Main thread only, like the whole client.
class Application {
public:
    /// Set by whoever starts the application, before `Initialize`.
    static void SetServer(ServerSettings server);
    static const ServerSettings& Server();

    static void SetDialogPresenter(std::shared_ptr<INativeDialogPresenter> presenter);

    /// Reads the keys that protect the client's files, and makes them at the first start. Throws
    /// `std::runtime_error` when they or the registries are there but cannot be read: new ones would lose the
    /// player's account.
    static void LoadKeys();
    /// Makes the data folder, the hidden object that drives the client, and the device's ids. Once per run.
    static void Initialize();
    /// The hidden object hears of frames, pauses and resumes by itself, so these three have nothing to do.
    static void Update() {}
    static void Activate() {}
    static void Suspend() {}

    /// Where the registries and the downloaded assets are kept.
    static std::filesystem::path DataFolder();
};

/// Shows web pages. Only "http" and "https" addresses are opened.
class Browser {
public:
    enum class State { Shown, Hidden };
    using StateCallback = std::function<void(State)>;

    /// Reports `Shown`, then `Hidden` when the player is back. A page that cannot be opened reports `Hidden` alone.
    static void Open(const std::string& url, StateCallback callback);
};

}  // namespace Harbex
