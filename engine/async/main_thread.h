#pragma once

#include <functional>

namespace Engine {

/// How other threads reach the game. What they hand over runs in the next frame's task phase, in order.
class MainThread {
public:
    static bool IsCurrent();
    /// Dropped when no runtime is running.
    static void Post(std::function<void()> work);
    /// Waits until `work` has run, or has been dropped because the runtime ended. On the main thread it runs at once.
    static void Send(std::function<void()> work);

private:
    friend class Runtime;

    static void Open();
    static void Close();
    static void RunPosted();
};

}  // namespace Engine
