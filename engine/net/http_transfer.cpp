/*
 * Carries one HTTP request through a libcurl easy handle. Prepare checks the address and the
 * headers and configures the handle; while the transfer runs, libcurl calls OnHeader and OnBody,
 * which fill the response or the download's file; Finish then turns libcurl's result into a status
 * or an error. Any step can fail through Refuse, and once an error is recorded the status stays 0.
 */
#include "engine/net/http_transfer.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fmt/format.h>

#include "engine/base/strings.h"

namespace Engine {
namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusPartialContent = 206;

// The table is indexed by the enum's value, so its order has to follow that of HttpMethod.
const char* MethodName(HttpMethod method) {
    constexpr const char* kNames[] = {"GET", "POST", "PUT", "DELETE"};
    return kNames[static_cast<int>(method)];
}

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    // libcurl allocates the text, and the returned string copies it before `release` frees it. A
    // part that the address lacks leaves the pointer null and gives an empty string.
    const std::unique_ptr<char, decltype(&curl_free)> release(text, curl_free);
    return text ? text : "";
}

bool IsLoopback(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    }
    return host == "[::1]" || EqualsIgnoringCase(host, "localhost");
}

/// Parses `text` into `url`. None when a request may go there, else why not.
std::optional<std::string> ParseAddress(const std::string& text, CURLU& url) {
    // The check for NUL has to come first: c_str() ends at one, so libcurl would judge only the
    // part before it.
    if (!HttpHeaders::IsSafe(text) || curl_url_set(&url, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return "The address is malformed";
    }
    const std::string scheme = UrlPart(&url, CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(UrlPart(&url, CURLUPART_HOST)))) {
        return "Only HTTPS is allowed, or plain HTTP to this device";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AddressRefusal(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    return ParseAddress(url, *parsed);
}

void HttpHeaders::Set(std::string name, std::string value) {
    // A replaced line moves to the end of the order. As OnHeader stores lines through here too,
    // the last of several equally named lines in an answer is the one kept.
    std::erase_if(lines_, [&](const Line& line) { return EqualsIgnoringCase(line.first, name); });
    lines_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    const auto found =
        std::ranges::find_if(lines_, [&](const Line& line) { return EqualsIgnoringCase(line.first, name); });
    return found == lines_.end() ? std::nullopt : std::optional(found->second);
}

bool HttpHeaders::IsSafe(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void InitializeCurl() {
    // A static local is initialised once even when threads race to it, so later calls do nothing.
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)) {}

CURL* HttpTransfer::Prepare() {
    // The handle must exist before the address and headers are set, as both put options on it. It
    // then keeps pointers into this object, which has to stay alive and in place until the
    // transfer is over.
    handle_.reset(curl_easy_init());
    if (!SetAddress() || !SetHeaders()) {
        return nullptr;
    }
    CURL* handle = handle_.get();
    // Without this, libcurl may use signals for its timeouts, which does not go with a process of
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, MethodName(request_.method));
    if (request_.method == HttpMethod::Post || request_.method == HttpMethod::Put || !request_.body.empty()) {
        // POST and PUT take this path even with an empty body, so that a length of 0 is sent. The
        // explicit size lets the body hold NULs, and libcurl reads the bytes from request_ without
        // copying them.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request_.body.data());
    }
    const long timeout = static_cast<long>(request_.timeout.count());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    if (request_.downloadTo.empty()) {
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    } else {
        // Ends the download when it stays below 1 byte a second for the whole time. That time is
        // in full seconds and rounded up: 1500 ms gives 2, and 500 ms gives 1 rather than 0, which
        // would turn the check off.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(std::chrono::ceil<std::chrono::seconds>(request_.timeout).count()));
    }
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    return handle;
}

void HttpTransfer::Finish(CURLcode result) {
    if (result != CURLE_OK) {
        // When a callback has refused the answer, libcurl reports only a write error here; the
        // more exact reason recorded earlier stands.
        Refuse(curl_easy_strerror(result));
    } else if (GoesToFile() && !file_.is_open()) {
        OpenFile();  // An empty body still has to leave its file.
    }
    if (file_.is_open()) {
        file_.close();
        // Closing writes out what is still buffered, so a full disk may show only now.
        if (file_.fail()) {
            Refuse("The download could not be written");
        }
    }
    if (response_.error.empty()) {
        response_.status = Status();
    } else {
        response_.body.clear();
    }
}

bool HttpTransfer::Refuse(std::string reason) {
    if (response_.error.empty()) {
        response_.error = std::move(reason);
    }
    return false;
}

bool HttpTransfer::SetAddress() {
    // The parsed form is what libcurl is given, so the host that was checked is the host that is called.
    url_.reset(curl_url());
    if (auto refusal = ParseAddress(request_.url, *url_)) {
        return Refuse(std::move(*refusal));
    }
    if (IsLoopback(UrlPart(url_.get(), CURLUPART_HOST))) {
        curl_easy_setopt(handle_.get(), CURLOPT_PROXY, "");
    }
    // libcurl keeps the pointer, which is why the parsed address is a member and not a local.
    curl_easy_setopt(handle_.get(), CURLOPT_CURLU, url_.get());
    return true;
}

bool HttpTransfer::SetHeaders() {
    const auto append = [this](const std::string& line) {
        // The list is released before the append, because the call returns its head again and
        // reset would otherwise free the list it had just been given.
        headerList_.reset(curl_slist_append(headerList_.release(), line.c_str()));
    };
    for (const auto& [name, value] : request_.headers.Lines()) {
        if (!HttpHeaders::IsSafe(name) || !HttpHeaders::IsSafe(value)) {
            return Refuse("A header holds a line break or a NUL");
        }
        append(name + ": " + value);
    }
    append("Expect:");  // Saves the round trip that libcurl makes before a long body.
    curl_easy_setopt(handle_.get(), CURLOPT_HTTPHEADER, headerList_.get());
    return true;
}

int HttpTransfer::Status() const {
    long status = 0;
    curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

bool HttpTransfer::GoesToFile() const {
    // Other answers, such as a 404 with its error page, go to the response's body and leave an
    // existing file as it is. The status comes from the handle, since response_.status is not set
    // before Finish.
    return !request_.downloadTo.empty() && (Status() == kStatusOk || Status() == kStatusPartialContent);
}

bool HttpTransfer::OpenFile() {
    const bool resumes = Status() == kStatusPartialContent;
    if (resumes) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(request_.downloadTo, missing);
        fileSize_ = missing ? 0 : size;
        const std::string range = response_.headers.Find("Content-Range").value_or("");
        // With 1000 bytes on disk the range must begin "bytes 1000-"; the dash keeps 10000 from
        // matching. A missing file counts as 0 bytes, so only an answer from the very start fits.
        if (!range.starts_with(fmt::format("bytes {}-", fileSize_.load()))) {
            return Refuse("The answer does not continue the file");
        }
    }
    file_.open(request_.downloadTo, std::ios::binary | (resumes ? std::ios::app : std::ios::trunc));
    return file_.is_open() || Refuse("The download's file could not be opened");
}

bool HttpTransfer::Receive(std::string_view bytes) {
    if (!GoesToFile()) {
        // A download's limit is the size of its file, which says nothing about the length of an error page.
        const std::uint64_t limit =
            request_.downloadTo.empty() ? request_.maxBodySize : HttpRequest::kDefaultMaxBodySize;
        response_.body.append(bytes);
        return response_.body.size() <= limit || Refuse("The answer is too long");
    }
    // Opening waits for the first bytes because the status and Content-Range, which decide between
    // appending and replacing, are known by then.
    if (!file_.is_open() && !OpenFile()) {
        return false;
    }
    // Checked before the write, so the file is not written past the limit. A resumed part counts
    // towards it.
    if (fileSize_ + bytes.size() > request_.maxBodySize) {
        return Refuse("The answer is too long");
    }
    file_.write(bytes.data(), std::ssize(bytes));
    fileSize_ += bytes.size();
    return file_.good() || Refuse("The download could not be written");
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, HttpTransfer* self) {
    const std::string_view line(data, size * count);
    // The status line and the blank line at the end normally have no colon and are passed over.
    // Splitting at the first colon keeps later ones in the value, as in a Location with a full
    // address.
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        self->response_.headers.Set(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }
    return line.size();
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, HttpTransfer* self) {
    // Any count other than the one handed in makes libcurl end the transfer, so 0 carries a
    // refusal on to Finish.
    return self->Receive({data, size * count}) ? size * count : 0;
}

}  // namespace Engine
