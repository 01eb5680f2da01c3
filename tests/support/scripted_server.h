#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace Testing {

/// An HTTP server on a free loopback port that answers every GET and POST through one handler, on its own threads.
class ScriptedServer {
public:
    explicit ScriptedServer(const httplib::Server::Handler& handler) {
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", handler).Post(".*", handler);
        url_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~ScriptedServer() { server_.stop(); }

    const std::string& Url() const { return url_; }

private:
    httplib::Server server_;
    std::string url_;
    std::jthread thread_;
};

}  // namespace Testing
