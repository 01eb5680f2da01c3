#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log, written to the standard error stream. Any thread may write; listeners run on the writer's thread.
class Log {
public:
    /// Hears every line that passes the filter, for as long as it exists.
    class Listener {
    public:
        explicit Listener(std::function<void(LogLevel, std::string_view)> callback);
        ~Listener();
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

    private:
        friend class Log;
        std::function<void(LogLevel, std::string_view)> callback_;
    };

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, fmt::make_format_args(args...));
    }
    static void Write(LogLevel level, std::string_view message);

    /// Lines below `lowest` are dropped altogether.
    static void SetFilter(LogLevel lowest);
    static LogLevel Filter();
    /// Lines below `lowest` reach the listeners but are not printed. Warning by default.
    static void SetPrinted(LogLevel lowest);

private:
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace Engine
