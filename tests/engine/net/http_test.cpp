/*
 * Sends requests to a scripted server on this machine and steps the runtime until the answers
 * arrive. The handler runs on the server's threads and chooses its answer by path, while the tests
 * read results on the main thread, so what both touch is an atomic counter and a promise. The
 * promise lets a handler hang for as long as a case needs and must be fulfilled before the server
 * is destroyed.
 */
#include "engine/net/http.h"

#include <atomic>
#include <future>

#include "engine/base/files.h"
#include "engine/host/device.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_server.h"

namespace Engine {
namespace {

using testing::HasSubstr;

class HttpTest : public Testing::RuntimeTest {
protected:
    // Runs before the members are destroyed, and so frees any handler still waiting before the
    // server shuts down.
    ~HttpTest() override { release.set_value(); }

    HttpResponse Fetch(const HttpRequest& request) {
        const Task<HttpResponse> task = Http::SendAsync(request);
        // Even a request refused on the spot must report in a later step, never within the call.
        EXPECT_FALSE(task.IsDone());
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        ++served;
        // A shared future, unlike a plain one, lets several handlers wait at once.
        if (request.path == "/hang") released.wait();
        if (request.path == "/moved") return response.set_redirect("/file");
        if (request.path == "/missing") response.status = 404;
        response.set_header("X-Seen", request.get_header_value("X-Sent"));
        response.set_content(request.method == "POST" ? request.body : "0123456789", "text/plain");
    }

    std::atomic<int> served = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    // Declared last and therefore destroyed first, because its handler uses the members above.
    Testing::ScriptedServer server{[this](const auto& request, auto& response) { Answer(request, response); }};
};

TEST_F(HttpTest, CarriesHeadersAndBinaryBodiesAndFollowsNoRedirection) {
    // The explicit length keeps the zero byte in the body. The header is later found under another
    // case.
    HttpRequest request{.method = HttpMethod::Post, .url = server.Url() + "/echo", .body = std::string("a\0b", 3)};
    request.headers.Set("X-Sent", "hello");
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, request.body);
    EXPECT_EQ(response.headers.Find("x-seen"), "hello");
    EXPECT_EQ(Http::SendBlocking(request).body, request.body);
    // The answer 302 itself is returned. Had the redirection been followed, the status would be
    // 200.
    EXPECT_EQ(Fetch({.url = server.Url() + "/moved"}).status, 302);
}

TEST_F(HttpTest, RefusesUnsafeRequestsBeforeTheyLeave) {
    // Plain HTTP is accepted for this machine only. The second address merely begins like the
    // local one, and in the third the part before the @ is a user name, so the host is
    // example.com.
    for (const char* url : {"http://example.com/", "http://127.0.0.1.example.com/", "http://127.0.0.1@example.com/",
                            "file:///etc/passwd", "ftp://127.0.0.1/"}) {
        EXPECT_THAT(Fetch({.url = url}).error, HasSubstr("Only HTTPS")) << url;
    }
    HttpRequest smuggler{.url = server.Url()};
    // Sent as it is, the line break would end this header and start another.
    smuggler.headers.Set("X-Sent", "a\r\nX-Other: b");
    EXPECT_THAT(Fetch(smuggler).error, HasSubstr("line break"));
    Device::SetNetworkReachability(Reachability::Offline);
    EXPECT_THAT(Fetch({.url = server.Url()}).error, HasSubstr("offline"));
    Device::SetNetworkReachability(Reachability::LocalNetwork);
    // Proves that the refusals came before any connection, not from the server's answer.
    EXPECT_EQ(served, 0);
}

TEST_F(HttpTest, GivesUpOnSilenceAndOnOverlongAnswers) {
    EXPECT_THAT(Fetch({.url = server.Url() + "/hang", .timeout = 50ms}).error, HasSubstr("Timeout"));
    // The body has ten bytes, one more than allowed.
    EXPECT_THAT(Fetch({.url = server.Url(), .maxBodySize = 9}).error, HasSubstr("too long"));
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    std::stop_source stop;
    Http::SetSteppedPatience(0ms);
    Http::Send(
        {.url = server.Url() + "/hang"}, [](HttpResponse) { ADD_FAILURE(); }, stop.get_token());
    const Task<> awaited = Http::SendAsync({.url = server.Url() + "/hang"}, stop.get_token());
    // Gives both requests time to get under way, so that running ones are cancelled. The second
    // wait would expose a late callback.
    runtime.StepFor(1s);
    stop.request_stop();
    runtime.StepFor(1s);
    EXPECT_EQ(awaited.Status(), TaskStatus::Cancelled);
}

TEST_F(HttpTest, ADownloadAppendsOnlyWhatContinuesItsFile) {
    struct Case {
        const char* path;
        const char* range;
        const char* expected;
    };
    const TemporaryFolder folder;
    // The file already holds three bytes. A part that starts at byte 3 is appended, and an answer
    // without a range replaces the file. A part from byte 5 would leave a gap, and the body of a
    // 404 is no content, so both leave the file as it was.
    for (const auto& [path, range, expected] :
         {Case{"/file", "bytes=3-9", "abc3456789"}, Case{"/file", "", "0123456789"}, Case{"/file", "bytes=5-9", "abc"},
          Case{"/missing", "", "abc"}}) {
        HttpRequest request{.url = server.Url() + path, .downloadTo = folder.Path() / "part"};
        ASSERT_TRUE(WriteFile(request.downloadTo, "abc"));
        if (*range) request.headers.Set("Range", range);
        Fetch(request);
        EXPECT_EQ(ReadFile(request.downloadTo), expected) << path << " " << range;
    }
}

TEST(HttpInRealTime, AHangingRequestHoldsUpNoFrame) {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future();
    const Testing::ScriptedServer server([&](const auto&, auto&) { released.wait(); });
    Runtime runtime(Runtime::Options{});
    const Task<> request = Http::SendAsync({.url = server.Url()});
    const double start = Time::Realtime();
    runtime.StepFor(5s);
    // Five seconds of game time must pass in under two real ones, although the server never
    // answers.
    EXPECT_LT(Time::Realtime() - start, 2);
    EXPECT_FALSE(request.IsDone());
    // Has to come before the server's destructor, whose handler may still be waiting. The checks
    // above do not return on failure, so this line is always reached.
    release.set_value();
}

}  // namespace
}  // namespace Engine
