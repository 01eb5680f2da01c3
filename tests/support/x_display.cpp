/*
 * Acts on the display's windows from outside, with clicks through xdotool and close requests
 * through Xlib.
 */
#include "tests/support/x_display.h"

#include <X11/Xlib.h>

#include <memory>
#include <span>

namespace Testing {

void XDisplay::Click(glm::ivec2 point) const {
    // Waiting for the exit code lets xdotool finish; the temporary's destructor would otherwise
    // kill it at once.
    ChildProcess({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"},
                 {{"DISPLAY", name_}})
        .ExitCode();
}

void XDisplay::CloseWindows() const {
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(name_.c_str()), XCloseDisplay);
    Window root = 0, parent = 0;
    Window* windows = nullptr;
    unsigned count = 0;
    XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &windows, &count);
    for (const Window window : std::span(windows, count)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
        // This only queues the event. Closing the display at the end of the scope sends what is
        // still in the buffer.
        XSendEvent(display.get(), window, False, NoEventMask, &event);
    }
    XFree(windows);
}

}  // namespace Testing
