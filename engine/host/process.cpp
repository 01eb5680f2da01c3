/*
 * Runs child programs and reads this process's processor time and its memory figures from Linux's
 * status file.
 */
#include "engine/host/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

namespace Engine {
namespace {

double MegabytesInStatus(std::string_view label) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        // The file counts in kilobytes, so 2048 after the label gives 2. A missing file or label
        // gives 0.
        if (double kilobytes = 0; word == label && status >> kilobytes) return kilobytes / 1024;
    }
    return 0;
}

}  // namespace

bool RunProgram(std::vector<std::string> arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // A zero status means a normal exit with code 0; another code or death by a signal counts as
    // failure.
    return posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double ResidentMegabytes() {
    return MegabytesInStatus("VmRSS:");
}

double PeakResidentMegabytes() {
    return MegabytesInStatus("VmHWM:");
}

}  // namespace Engine
