#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "engine/net/http_message.h"

namespace Engine {

/// One request as libcurl carries it out. Private to the HTTP layer. Used by one thread at a time, except `FileSize`.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// The handle to run, or none when the request is refused; `TakeResponse` then gives the reason.
    CURL* Prepare();
    /// Records libcurl's verdict and closes the download's file.
    void Finish(CURLcode result);
    /// Fails the request; the first reason counts. Answers false, for callers that are to fail with it.
    bool Refuse(std::string reason);
    HttpResponse TakeResponse() { return std::move(response_); }

    /// Bytes in the download's file so far, a resumed part included. Safe on any thread.
    std::uint64_t FileSize() const { return fileSize_; }

private:
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, HttpTransfer* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, HttpTransfer* self);

    bool SetAddress();
    bool SetHeaders();
    int Status() const;
    bool GoesToFile() const;
    bool OpenFile();
    bool Receive(std::string_view bytes);

    HttpRequest request_;
    HttpResponse response_;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url_{nullptr, curl_url_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{nullptr, curl_easy_cleanup};
    std::ofstream file_;
    std::atomic<std::uint64_t> fileSize_ = 0;
};

/// Why a request to `url` is refused before it is sent, or none when it is not.
std::optional<std::string> AddressRefusal(const std::string& url);

/// Sets libcurl up, once per process. Call it before any other use of the library.
void InitializeCurl();

}  // namespace Engine
