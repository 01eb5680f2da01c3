/*
 * Runs the backend from the command line until SIGINT or SIGTERM arrives. The main thread only
 * starts the server and then sleeps in `sigwait`; leaving the `try` block destroys the server, and
 * a failure to start ends the process with exit code 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "standins/backend/backend_server.h"

int main(int argc, char** argv) {
    CLI::App command("The local backend of Sanavel, on loopback only. It runs until it is interrupted.");
    std::string folder;
    int port = StandIns::BackendServer::kAnyFreePort;
    command.add_option("--data-dir", folder, "Where accounts, credentials and the editable files are kept")->required();
    command.add_option("--port", port, "The port to listen on; a free one by default")->check(CLI::Range(0, 65535));
    CLI11_PARSE(command, argc, argv);

    // Blocked before the server's threads start, so that they inherit the mask and only `sigwait` sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const StandIns::BackendServer server(folder, port);
        fmt::print("Listening on {}\nThe client id and secret are in {}/credentials.json\n", server.Url(), folder);
        // Output to a pipe is buffered in full, so without the flush a parent process would not
        // see the address while the server runs.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "sanavel-backend: {}\n", error.what());
        return 1;
    }
}
