#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/errors.h"

namespace Testing {

/// A process whose standard output the test reads. It is killed with this object.
class ChildProcess {
public:
    /// Runs `work` in a copy of this process, which must have no other threads.
    explicit ChildProcess(const std::function<void()>& work) {
        int ends[2];
        std::fflush(nullptr);
        if (pipe(ends) != 0 || (id_ = fork()) < 0) throw std::runtime_error("A process cannot be started.");
        if (id_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            Engine::Guarded(work);
            _exit(1);
        }
        close(ends[1]);
        output_ = ends[0];
    }
    explicit ChildProcess(std::vector<std::string> command, const std::map<std::string, std::string>& environment = {})
        : ChildProcess([&] {
              for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
              std::vector<char*> arguments;
              for (std::string& word : command) arguments.push_back(word.data());
              arguments.push_back(nullptr);
              execvp(arguments[0], arguments.data());
          }) {}
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() {
        Kill();
        close(output_);
    }

    /// None at the end of the output. An unfinished line does not count.
    std::optional<std::string> ReadLine() {
        std::string line;
        for (char c = 0; read(output_, &c, 1) == 1; line += c) {
            if (c == '\n') return line;
        }
        return std::nullopt;
    }
    void Kill(int signal = SIGKILL) {
        if (!status_) kill(id_, signal);
        ExitCode();
    }
    /// Waits for the end. None when a signal caused it.
    std::optional<int> ExitCode() {
        if (!status_) waitpid(id_, &status_.emplace(), 0);
        return WIFEXITED(*status_) ? std::optional(WEXITSTATUS(*status_)) : std::nullopt;
    }

private:
    pid_t id_ = 0;
    int output_ = -1;
    std::optional<int> status_;
};

}  // namespace Testing
