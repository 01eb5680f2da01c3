/*
 * Tests the session client beneath the services: what it sends, which answers it accepts, and how
 * it handles tokens, blocked addresses and disposal. `WireTest` talks to a scripted server that
 * keeps the received requests, so bodies and headers can be compared exactly. `RequestLayerTest`
 * logs in to the local server and adds faults by path, then counts the requests that came. The
 * rate limiter's table and the exception names are tested directly, without a server.
 */
#include "engine/base/encoding.h"
#include "framework/backend/client/app_configuration.h"
#include "framework/backend/client/assets.h"
#include "framework/backend/client/http_rate_limiter_addon.h"
#include "framework/backend/harbex_exception.h"
#include "framework/backend/session_adapters.h"
#include "framework/privacy/tcf/tcf_types.h"
#include "tests/framework/backend/backend_fixture.h"
#include "tests/support/scripted_server.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using Harbex::HarbexRequest;
namespace fs = std::filesystem;

// Lists keys in the order in which the object holds them, so `ElementsAre` checks the order of the
// fields as well as their names.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

/// Against a server with canned answers, signed by `openssl dgst -sha256 -hmac` with the secret "short": the time with
/// that secret padded, the configuration with it as it is.
class WireTest : public BackendTest {
protected:
    // The base constructor has already launched against the local server. The address is read by
    // the next launch only, hence the second one here, on a device of its own.
    WireTest() {
        address = {canned.Url(), "my app", "short"};
        Launch("wired");
    }

    Json login{{"accessToken", "access"},      {"accessTokenExpiresIn", 3600},
               {"refreshToken", "refresh"},    {"player", Json{{"id", "player"}}},
               {"timeSeconds", 1'700'000'000}, {"timeSignature", "jB7OsT1mepRpjgMczd3kgiihubYm1eKybRJ5L85Kw40"}};
    std::mutex mutex;
    std::vector<httplib::Request> received;
    // The handler runs on the server's thread, hence the lock. The server is declared after the
    // members it uses, so it is destroyed before them.
    Testing::ScriptedServer canned{[this](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        received.push_back(request);
        const Json configuration{{"configuration", "eyJhIjoxfQ"},
                                 {"signature", "3YZ9Lcg7UA57ItvYre6jBhgp45IN7eHwiKFJoCwZxOg"}};
        response.set_content((request.path.ends_with("config") ? configuration : login).dump(), "application/json");
    }};
};

TEST_F(WireTest, SendsTheAgreedAddressesBodiesAndHeadersAndAcceptsReferenceSignatures) {
    ASSERT_TRUE(LogIn());
    Harbex::AppConfiguration client(Session());
    Session().SetProfileField("level", 3);
    using Details = Harbex::AppConfiguration::ConfigurationDetails;
    EXPECT_EQ(
        Await(Bridge<Details>(client, [&](auto... callbacks) { client.FetchDetailed(callbacks...); })).Configuration,
        R"({"a":1})");

    // Exactly two requests are expected: the registration and then the configuration.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].target, "/session/1/apps/my%20app/sessions/register");
    EXPECT_FALSE(received[0].has_header("Quarn-App-Env"));
    const Json body = Json::parse(received[0].body);
    EXPECT_THAT(KeysOf(body), ElementsAre("env", "signature", "includeSdkConfiguration"));
    const Json environment = Json::parse(FromBase64(body["env"].get<std::string>()).value());
    EXPECT_THAT(KeysOf(environment["device"]),
                ElementsAre("deviceType", "os", "osVersion", "id", "utcOffset", "locale"));
    EXPECT_THAT(KeysOf(environment["app"]), ElementsAre("appId", "version", "distributionChannel", "harbexSdkVersion",
                                                        "installationId", "buildId"));
    // The device id is sent as 40 upper-case hexadecimal digits.
    EXPECT_THAT(environment["device"]["id"].get<std::string>(), MatchesRegex("[0-9A-F]{40}"));

    EXPECT_EQ(received[1].target, "/appconfig/1/apps/my%20app/config");
    // The profile field set above travels as a variable of the app.
    EXPECT_EQ(received[1].body, R"({"request":{"variables":{"app":{"level":3}}}})");
    EXPECT_EQ(received[1].get_header_value("Quarn-Access-Token"), "access");
    EXPECT_THAT(KeysOf(Json::parse(FromBase64(received[1].get_header_value("Quarn-App-Env")).value())),
                ElementsAre("deviceType", "clientVersion", "os", "osVersion", "distChannel", "locale",
                            "utcOffsetInSeconds", "installationId", "buildId"));
}

TEST_F(WireTest, TheServersTimeCountsOnlyWhenSignedAndIgnoresTheDeviceClock) {
    EXPECT_EQ(Harbex::Session::GetTime(), 0);
    ASSERT_TRUE(LogIn());
    // Moving the device clock by a day must not count, while the 2.5 s of running do. They are cut
    // to whole seconds, which gives 1'700'000'002.
    Time::Skip(24h);
    runtime->StepFor(2.5s);
    EXPECT_EQ(Harbex::Session::GetTime(), 1'700'000'002);

    // The signature still belongs to the old time. The login goes through, but the time is not
    // taken and reads 0, as before any login.
    login["timeSeconds"] = 1'800'000'000;
    Launch("wired");
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Harbex::Session::GetTime(), 0);
}

TEST_F(WireTest, RefusesLoginAnswersThatCouldSteerAHeaderOrAPath) {
    const Json good = login;
    // The length of 3 is given because a plain literal would end at the zero byte. The last change
    // leaves the player without an id.
    for (const Json& change : {Json{{"accessToken", "a\r\nX: y"}}, Json{{"refreshToken", std::string("a\0b", 3)}},
                               Json{{"player", Json{{"id", "../escape"}}}}, Json{{"player", Json::object()}}}) {
        // Starts from the good answer each time, so that one change alone explains the refusal.
        login = good;
        login.update(change);
        Launch("wired");
        EXPECT_FALSE(LogIn()) << change;
        // A refused answer must not leave a session on disk that a later run would pick up.
        EXPECT_FALSE(Harbex::Session::HasRestorableSession()) << change;
    }
}

TEST_F(WireTest, ReadsARegistryEncryptedByOpensslAndTakesOneWithAnotherKeyAsEmpty) {
    const std::string vector = "0123456789abcdef0123456789abcdef";
    const fs::path device = folder.Path() / "seeded";
    ASSERT_TRUE(WriteFile(device / "client_keys.json",
                          Json{{"sessionRegistry", vector + vector}, {"initializationVector", vector}}.dump()));
    ASSERT_TRUE(WriteFile(device / "Harbex/harbex.registry",
                          FromBase64("A62b1blFphQEyhLW//eFT3Ear4HmUTSey2VrOZNh/Gec+wTG3KCAIvwMIYdxTm0W").value()));
    Launch("seeded");
    ASSERT_TRUE(LogIn());
    // The refresh token from the seeded registry goes out with the login, which proves that the
    // file was decrypted.
    EXPECT_EQ(Json::parse(received.back().body)["refreshToken"], "kept");
    // The test wrote the key file with default permissions, so the client has to narrow them
    // itself.
    EXPECT_EQ(fs::status(device / "client_keys.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // With the key file gone the old registry cannot be read. It counts as empty and the launch
    // still succeeds.
    fs::remove(device / "client_keys.json");
    Launch("seeded");
    EXPECT_FALSE(Harbex::Session::HasRestorableSession());
}

class RequestLayerTest : public BackendTest {
protected:
    RequestLayerTest() { LogIn(); }

    // Sends one request whose address stays the same while its query varies. It can be cancelled
    // through `stop`.
    Task<HttpResponse> Ask(const std::string& query = "1") {
        HarbexRequest::Builder request(Session().GetParams(), "erasure", "1", "player");
        return Session().SendHarbexRequestAsync(HttpMethod::Get, request.AddQueryParam("q", query).Build(),
                                                stop.get_token());
    }

    std::stop_source stop;
};

TEST_F(RequestLayerTest, ARefusedTokenIsRefreshedOnceAndTheRequestSentOnceMore) {
    server.AddFault({.pathPart = "erasure", .status = 401, .times = 1});
    EXPECT_EQ(Await(Ask()).status, 200);
    // This fault has no limit. The first round costs two requests and one refresh and ends in 200.
    // The second costs the same but hands back the second 401 and does not try again, which makes
    // 4 and 2.
    server.AddFault({.pathPart = "erasure", .status = 401});
    EXPECT_EQ(Await(Ask()).status, 401);
    EXPECT_EQ(Count("erasure"), 4);
    EXPECT_EQ(Count("refresh"), 2);
}

TEST_F(RequestLayerTest, RequestsWithAnExpiredTokenShareOneRefresh) {
    const std::string expired = Session().GetAccessToken().Token;
    Time::Skip(2h);
    // Both are sent before either is awaited, so they meet the expired token at the same time.
    const auto first = Ask(), second = Ask();
    EXPECT_EQ(Await(first).status, 200);
    EXPECT_EQ(Await(second).status, 200);
    EXPECT_EQ(Count("refresh"), 1);
    for (const auto& request : server.Requests("erasure")) EXPECT_NE(request.headers.at("quarn-access-token"), expired);
}

TEST_F(RequestLayerTest, AFailedRefreshIsANetworkFailureOrA401) {
    Time::Skip(2h);
    // A broken answer to the refresh throws as a network failure would. A refusal, as below, comes
    // back as a response with a fixed body. The request itself is sent in neither case.
    server.AddFault({.fault = BackendFault::CutBody, .pathPart = "refresh", .times = 1});
    EXPECT_THROW(Await(Ask()), Harbex::RequestError);
    server.AddFault({.pathPart = "refresh", .status = 403});
    EXPECT_EQ(Await(Ask()).body, "Failed to update access token");
    EXPECT_EQ(Count("erasure"), 0);
}

TEST_F(RequestLayerTest, AServerErrorBlocksTheAddressWhateverItsQuery) {
    server.AddFault({.status = 503, .times = 1});
    EXPECT_EQ(Await(Ask("a")).status, 503);
    // Another query does not get round the block, which the 503 put on the address. After one
    // second the address is free again.
    EXPECT_THAT([&] { Await(Ask("b")); },
                ThrowsMessage<Harbex::RequestError>(StrEq("Request rate-limited, try again later!")));
    runtime->StepFor(1s);
    EXPECT_EQ(Await(Ask("c")).status, 200);
}

TEST_F(RequestLayerTest, CancellationAndDisposalEndWaitsAndSilenceCallbacks) {
    const Task<> cancelled = Ask();
    // Puts a fresh source in place of the one being stopped, so the later calls of `Ask` do not
    // start out cancelled.
    std::exchange(stop, {}).request_stop();
    EXPECT_THROW(Await(cancelled), OperationCancelled);

    const Task<> orphaned = Ask();
    const Task<> bridged = SessionExtensions::FindPlayersAsync(Session(), Harbex::Session::IdType::PlayerId, {"x"});
    // Neither callback may run once the session is disposed of, not even the one for errors.
    Session().FindPlayer(
        {.Credentials = "x"}, [](const auto&) { ADD_FAILURE(); }, [](auto) { ADD_FAILURE(); });
    Session().Dispose();
    runtime->StepFor(1s);
    EXPECT_EQ(orphaned.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(bridged.Status(), TaskStatus::Cancelled);
    // After disposal the call throws at once and returns no task.
    EXPECT_THAT([&] { Ask(); }, ThrowsMessage<Harbex::ObjectDisposedError>(HasSubstr("Session")));
}

TEST(HttpRateLimiterAddon, DoublesTheBlockUpToItsCapUntilAnotherAnswerComes) {
    Harbex::HttpRateLimiterAddon table;
    // At time 100 the first error blocks until 101, the second until 102 and the fourth until 108.
    // The repeated 64 shows that the block stops growing.
    for (const int seconds : {1, 2, 4, 8, 16, 32, 64, 64}) {
        table.Record("a", 500, 100);
        EXPECT_FALSE(table.Allows("a", 99 + seconds));
        EXPECT_TRUE(table.Allows("a", 100 + seconds));
    }
    EXPECT_TRUE(table.Allows("b", 100));
    // An answer other than a server error lifts the block at once, even a 404.
    table.Record("a", 404, 100);
    EXPECT_TRUE(table.Allows("a", 100));
}

TEST(HarbexException, IsNamedAfterItsCodeUnlessGivenAMessage) {
    using Code = Harbex::Session::ErrorCode;
    EXPECT_STREQ(HarbexException(Code::ErrorBanned).what(), "ErrorBanned");
    // A value without a name is shown as its number. An empty message, as in the next line, counts
    // as given and is not replaced by the name.
    EXPECT_STREQ(HarbexException(static_cast<Code>(99)).what(), "99");
    EXPECT_STREQ(HarbexException(Code::ErrorBanned, "").what(), "");
}

// Holds when `HarbexException` accepts the code type, so that a refusal can be tested without
// breaking the build.
template <class Code>
concept Carried = requires {
    typename HarbexException<Code>;
};
enum class UnlistedCode { Failed };
static_assert(!Carried<UnlistedCode>, "A code whose members may lack names is refused when built.");

TEST(HarbexException, NamesEveryMemberOfItsCodeWhateverItsValue) {
    EXPECT_STREQ(HarbexException(Harbex::TcfConsent::ErrorCode::Native).what(), "Native");
    EXPECT_STREQ(HarbexException(Harbex::TcfConsent::ErrorCode::DialogAlreadyShowing).what(), "DialogAlreadyShowing");
    EXPECT_STREQ(HarbexException(Harbex::Assets::ErrorCode::ErrorOther).what(), "ErrorOther");
    EXPECT_STREQ(HarbexException(Harbex::Assets::ErrorCode{-99}).what(), "-99");
}

TEST_F(RequestLayerTest, AnAttachedSessionAsksItsOwnerForTheNextToken) {
    Harbex::Session attached(Session().GetParams());
    // Attaching needs a callback for renewal, so without one it is refused.
    EXPECT_THROW(attached.Attach("{}"), Harbex::InvalidOperationError);
    // An attached session does not refresh its token itself but asks here, and the answer comes as
    // another call of `Attach`.
    attached.SetAttachRequestedCallback([&] {
        attached.Attach(DumpJson({{"accessToken", Session().GetAccessToken().Token}, {"accessTokenExpiresIn", 60}}));
    });
    // The server refuses this token although it has not expired by its own account. The callback
    // supplies a good one and the request is repeated, hence two requests and no refresh.
    attached.Attach(R"({"accessToken": "stale", "accessTokenExpiresIn": 60})");

    const HarbexRequest request = HarbexRequest::Builder(attached.GetParams(), "erasure", "1", "player").Build();
    EXPECT_EQ(Await(attached.SendHarbexRequestAsync(HttpMethod::Get, request)).status, 200);
    EXPECT_EQ(Count("erasure"), 2);
    EXPECT_EQ(Count("refresh"), 0);
}

}  // namespace
}  // namespace YelnGames::Framework
