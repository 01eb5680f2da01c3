/*
 * Keeps the device's state in one static object that the accessors share. Links and clipboard text
 * are recorded there and passed to SDL only when the desktop is in use, so both can be observed
 * without one. Quitting only sets a flag and a code to be read later.
 */
#include "engine/host/device.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace Engine {
namespace {

constexpr int kDefaultFrameRate = 60;

struct DeviceState {
    DeviceFacts facts;
    bool useDesktop = false;
    int targetFrameRate = kDefaultFrameRate;
    bool keepsScreenAwake = false;
    bool isQuitting = false;
    int exitCode = 0;
    std::string lastOpenedUrl;
    std::string clipboard;
    Event<> lowMemory;
    Event<const std::string&> linkActivated;
    Event<const std::string&> linkOpened;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool IsWebLink(std::string_view url) {
    const std::string lower = ToLower(url);
    // The scheme is matched in lower case, so capitals pass. Control characters are refused,
    // including a null, which would cut the link short at `c_str()`.
    return (lower.starts_with("http://") || lower.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
}

}  // namespace

void Device::Reset(DeviceFacts facts, bool useDesktop) {
    // Members not listed take their defaults again: the frame rate returns to 60 and a pending
    // quit is cleared.
    State() = {std::move(facts), useDesktop};
}

const DeviceFacts& Device::Facts() {
    return State().facts;
}

void Device::SetNetworkReachability(Reachability reachability) {
    State().facts.reachability = reachability;
}

int Device::TargetFrameRate() {
    return State().targetFrameRate;
}

void Device::SetTargetFrameRate(int framesPerSecond) {
    // Zero or less selects the default: -1 gives 60, while 30 stays 30.
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

bool Device::KeepsScreenAwake() {
    return State().keepsScreenAwake;
}

void Device::SetKeepsScreenAwake(bool awake) {
    State().keepsScreenAwake = awake;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Warning("Only http and https links are opened.");
        return false;
    }
    // Recorded before the desktop is tried, so a link that fails to open is still the last one.
    // The stored string also supplies the terminating null that SDL needs and a view does not
    // promise.
    State().lastOpenedUrl = url;
    if (State().useDesktop && SDL_OpenURL(State().lastOpenedUrl.c_str()) != 0) {
        Log::Warning("The link could not be opened: {}", SDL_GetError());
        return false;
    }
    // A copy, since a listener may open another link.
    State().linkOpened.Fire(std::string(url));
    return true;
}

const std::string& Device::LastOpenedUrl() {
    return State().lastOpenedUrl;
}

std::string Device::Clipboard() {
    if (!State().useDesktop) return State().clipboard;
    // SDL allocates this text, so `SDL_free` has to release it, after the result has been copied.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Device::SetClipboard(std::string_view text) {
    State().clipboard = text;
    if (State().useDesktop) SDL_SetClipboardText(State().clipboard.c_str());
}

void Device::Quit(int exitCode) {
    State().isQuitting = true;
    // The last call wins: quitting with 1 and then 0 leaves 0.
    State().exitCode = exitCode;
}

int Device::ExitCode() {
    return State().exitCode;
}

bool Device::IsQuitting() {
    return State().isQuitting;
}

Event<>& Device::LowMemory() {
    return State().lowMemory;
}

Event<const std::string&>& Device::LinkActivated() {
    return State().linkActivated;
}

Event<const std::string&>& Device::LinkOpened() {
    return State().linkOpened;
}

}  // namespace Engine
