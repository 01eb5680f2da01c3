/*
 * Runs a real server on a temporary folder and checks its answers over plain HTTP, then what it
 * keeps in that folder and what it refuses to share. The fixture writes the credentials before it
 * constructs the server, which takes its secret from them. Session sends a signed body to the
 * session endpoints, and the access token in its answer opens the calls made through Post. A
 * restart is played by resetting the server and constructing it again on the same folder.
 */
#include "standins/backend/backend_server.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/json.h"

// Talks to the server without the game's client. The signatures come from `openssl dgst -sha256 -hmac`.
namespace StandIns {
namespace {

using Engine::Json;
namespace fs = std::filesystem;

/// "abc" signed with "short" padded to 32 characters, and with "short" as it is.
constexpr char kPaddedSignature[] = "lAzOpX8i7WDSFV-I0_UfcLmzEVjk05Ivj8Lbxj4oIbk";
constexpr char kUnpaddedSignature[] = "5RksvLL-1v6O1gSY9DuRMvxiWV5QZAridBEmC2Z50v0";

class BackendServerTest : public testing::Test {
protected:
    struct Answer {
        int status;
        Json json;
    };

    BackendServerTest() {
        Write("credentials.json", R"({"clientId": "app", "clientSecret": "short"})");
        server.emplace(folder.Path());
    }

    void Write(const char* file, std::string_view text) { ASSERT_TRUE(Engine::WriteFile(folder.Path() / file, text)); }

    // Without a token the header is still sent, but empty.
    Answer Post(const std::string& path, const std::string& body, const std::string& token = {}) {
        const httplib::Headers headers{{"Quarn-Access-Token", token}, {"Quarn-App-Env", "e30="}};
        const auto result = httplib::Client(server->Url()).Post(path, headers, body, "application/json");
        return {result->status, Engine::ParseJson(result->body).value_or(Json())};
    }

    Answer Session(const std::string& endpoint, Json body = Json::object()) {
        body.emplace("env", "abc");
        // An emplace leaves a key that is already there alone, so a caller can pass its own
        // signature and this one is only the default.
        body.emplace("signature", kPaddedSignature);
        return Post("/session/1/apps/app/sessions/" + endpoint, body.dump());
    }

    Engine::TemporaryFolder folder;
    std::optional<BackendServer> server;
};

// The server is given the bare secret and has to pad it itself to check a login, so a signature
// made with the unpadded one gets 401.
TEST_F(BackendServerTest, ChecksLoginsWithThePaddedSecretAndSignsConfigurationsWithThePlainOne) {
    EXPECT_EQ(Session("register", {{"signature", kUnpaddedSignature}}).status, 401);
    const Answer login = Session("register");
    ASSERT_EQ(login.status, 200);

    // The server is already running, so the file has to be read after its start.
    Write("config.json", R"({"a": 1})");
    const Answer config =
        Post("/appconfig/1/apps/app/config", R"({"request": {"variables": {"app": {}}}})", login.json["accessToken"]);
    EXPECT_EQ(config.json["configuration"], "eyJhIjoxfQ");
    EXPECT_EQ(config.json["signature"], "3YZ9Lcg7UA57ItvYre6jBhgp45IN7eHwiKFJoCwZxOg");
}

TEST_F(BackendServerTest, RefusesStrangersAndMalformedCalls) {
    const Json me = Session("register").json;
    const std::string token = me["accessToken"];
    const std::string mine = me["player"]["id"];
    const std::string other = Session("register").json["player"]["id"];
    const auto events = [](const std::string& app, const std::string& player) {
        return "/analytics/1/apps/" + app + "/players/" + player + "/events";
    };
    const std::string none = R"({"events": []})";

    // This call is accepted, and each one below spoils a single part of it: the player, the app,
    // the token or the body.
    EXPECT_EQ(Post(events("app", mine), none, token).status, 200);
    EXPECT_EQ(Post(events("app", other), none, token).status, 403);
    EXPECT_EQ(Post(events("another", mine), none, token).status, 403);
    EXPECT_EQ(Post(events("app", mine), none).status, 401);
    EXPECT_EQ(Post(events("app", mine), none, me["refreshToken"]).status, 401);
    EXPECT_EQ(Post(events("app", mine), "[", token).status, 400);
    EXPECT_EQ(Post(events("app", mine), R"({"events": [7]})", token).status, 400);
    // The signature is right here, so the wrong kind of token gives 422 and not 401.
    EXPECT_EQ(Session("refresh", {{"refreshToken", token}}).status, 422);
}

TEST_F(BackendServerTest, KeepsAccountsAcrossRestartsWithoutKeepingTheirTokens) {
    const Json first = Session("register").json;
    // The first server has to be gone before another can open the same folder.
    server.reset();
    EXPECT_THAT(Engine::ReadFile(folder.Path() / "backend.db").value(),
                testing::Not(testing::HasSubstr(first["refreshToken"])));
    server.emplace(folder.Path());
    // The old token still leads to the same player, although its text is not in the database file.
    EXPECT_EQ(Session("refresh", {{"refreshToken", first["refreshToken"]}}).json["player"], first["player"]);
}

TEST_F(BackendServerTest, ServesRangesOfAssetsAndNothingOutsideTheirFolder) {
    Write("assets/a.bin", "0123456789");
    httplib::Client client(server->Url());
    // The ten bytes have offsets 0 to 9. A range that ends beyond them is cut, so 7-99 gives three
    // bytes, while one that starts at 10 has nothing to give.
    const auto part = client.Get("/cdn/a.bin", {{"Range", "bytes=7-99"}});
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "789");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 7-9/10");
    EXPECT_EQ(client.Get("/cdn/a.bin", {{"Range", "bytes=10-"}})->status, 416);
    // Decoded, %2F is a slash and the path leads to the credentials beside the assets folder. That
    // file exists, so the 404 is not for want of it.
    EXPECT_EQ(client.Get("/cdn/..%2Fcredentials.json")->status, 404);
}

TEST(BackendServer, MakesItsOwnSecretAndLetsNoSecondServerShareItsPortOrItsFolder) {
    const Engine::TemporaryFolder one, two, three;
    const BackendServer first(one.Path()), second(two.Path());
    EXPECT_NE(first.ClientSecret(), second.ClientSecret());
    EXPECT_EQ(fs::status(one.Path() / "credentials.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Folder three is unused, so only the port can clash here; the next server names no port, so
    // only its folder can.
    EXPECT_THAT([&] { BackendServer(three.Path(), first.Port()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Cannot listen")));
    EXPECT_THAT([&] { BackendServer{two.Path()}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(two.Path().string())));
}

}  // namespace
}  // namespace StandIns
