/*
 * Checks the storage and asset services against the fixture's backend, with relaunches, several
 * devices and planted faults. Storage tests write values through the service, change them behind
 * its back in the server's database or from another device, and record each conflict with both
 * sides. Asset tests compare downloads with the server's files and plant partial files to see how
 * a download resumes. After each Launch a test has to connect again before it can use the server,
 * because the login and the service's Init belong to one run of the program.
 */
#include "engine/storage/database.h"
#include "framework/backend/harbex_assets_service.h"
#include "framework/backend/harbex_storage_service.h"
#include "tests/framework/backend/backend_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using enum Harbex::Storage::ErrorCode;
using enum Harbex::Storage::UploadMode;
namespace fs = std::filesystem;

class StorageTest : public BackendTest {
protected:
    StorageTest() { Connect(); }

    void Connect() {
        LogIn();
        Await(Storage().Init());
    }
    // Looked up at every call and never kept, because tests relaunch the program between calls.
    HarbexStorageService& Storage() { return Get<HarbexStorageService>(); }

    /// A conflict is resolved by `resolution`.
    template <class T>
    StoragePayload<T> Set(const std::string& key, T value, Harbex::Storage::UploadMode mode = ModeRaw) {
        // Notes each conflict as "local against remote", for instance "20 against 10". A key that
        // is gone on the server has no remote value and is noted as "nothing".
        const auto onConflict = [this](const std::string&, const std::string& local,
                                       const std::optional<std::string>& remote) {
            conflicts.push_back(local + " against " + remote.value_or("nothing"));
            return resolution;
        };
        return Await(Storage().Set<T>(key, value, onConflict, mode));
    }
    // Bypasses the client, which still remembers its own last write and so meets the change as a
    // conflict.
    void EditServersData(std::string_view sql) { Database(folder.Path() / "server/backend.db").Run(sql); }

    std::string resolution;
    std::vector<std::string> conflicts;
};

TEST_F(StorageTest, ValuesComeBackInBothModesAndOwnWritesNeverConflict) {
    // The text holds characters that mean something in a form body (space, &, + and %) and one
    // outside ASCII, so a missing escape changes the value that comes back.
    const std::vector<std::string> value(2000, "gems & ü+%");
    EXPECT_EQ(Set("my key1", value, ModeRaw).ErrorCode, NoError);
    // Decoded, the key is [my]/[client]/my_20key1, with the space written as _20. Go by the bodies
    // and not by the names of the modes: ModeRaw sends an encoded value marked SDKv1, while
    // ModeCompressed sends readable text marked SDKv2.
    EXPECT_THAT(server.Requests("state").back().body,
                AllOf(StartsWith("key=%5Bmy%5D%2F%5Bclient%5D%2Fmy_20key1&value=XQAAAQ"),
                      EndsWith("&encoding=SDKv1&force=false")));
    EXPECT_EQ(Await(Storage().Get<std::vector<std::string>>("my key1")).Payload, value);

    Launch();
    Connect();
    EXPECT_EQ(Set("my key1", value, ModeCompressed).ErrorCode, NoError);
    // The hash is sent even though the program was started again, so knowledge of the last write
    // is kept on the device. This is what keeps an own write from counting as a conflict.
    EXPECT_THAT(server.Requests("state").back().body, AllOf(HasSubstr("gems"), HasSubstr("&encoding=SDKv2&hash=")));
    EXPECT_EQ(Await(Storage().Get<std::vector<std::string>>("my key1")).Payload, value);
    EXPECT_THAT(conflicts, IsEmpty());
}

TEST_F(StorageTest, AConflictStoresAndAnswersTheResolvedValue) {
    Set("gems", 10);
    // The tablet starts with a copy of the first device's data, yet its write is not taken for an
    // own one: 20 meets 10, and the resolved 30 is stored.
    LaunchOnCopyOfDevice("tablet");
    Connect();
    resolution = "30";
    const auto stored = Set("gems", 20);
    EXPECT_EQ(stored.ErrorCode, NoError);
    // The caller gets the resolved value back, not the 20 that it passed in.
    EXPECT_EQ(stored.Payload, 30);

    Launch();
    Connect();
    // The next write brings 11 against the stored 30 and ends as 41.
    resolution = "41";
    Set("gems", 11);
    EXPECT_EQ(Await(Storage().Get<int>("gems")).Payload, 41);
    EXPECT_THAT(conflicts, ElementsAre("20 against 10", "11 against 30"));
}

TEST_F(StorageTest, AKeyDeletedOnTheServerStaysDeletedOrIsRestoredAsTheCallerSays) {
    // The answer "5" writes the key again and the other one leaves it deleted. Set reports NoError
    // for both, so only the read afterwards tells them apart.
    for (const auto& [answer, expected] : {std::pair("5", NoError), std::pair("", ErrorNoSuchKey)}) {
        Set("gems", 1);
        EditServersData("DELETE FROM states");
        resolution = answer;
        EXPECT_EQ(Set("gems", 2).ErrorCode, NoError);
        EXPECT_EQ(Await(Storage().Get<int>("gems")).ErrorCode, expected);
    }
    // The client has accepted the deletion, so this write raises no third conflict.
    Set("gems", 3);
    EXPECT_THAT(conflicts, ElementsAre("2 against nothing", "2 against nothing"));
}

TEST_F(StorageTest, TheCallbackFormsReportEachOutcomeOnce) {
    Harbex::Storage client(Session(), Harbex::Storage::Scope::ScopeRawKeys);
    std::vector<std::string> calls;
    const auto onValue = [&](const std::string& key, const std::string& value) { calls.push_back(key + "=" + value); };
    const auto onError = [&](const std::string& key, auto code) {
        calls.push_back(key + " " + Harbex::CodeName(code));
    };
    // The conflict handler's text would turn up in `calls` if it were ever asked.
    client.Set(
        "a b", "1", onValue, onError, [](auto&&...) { return "conflict"; }, ModeRaw);
    // These forms return nothing to wait for, so the test steps a whole second, which would also
    // bring out a callback made twice.
    runtime->StepFor(1s);
    for (const char* key : {"a b", "other"}) {
        client.Get(key, onValue, onError);
        runtime->StepFor(1s);
    }
    EXPECT_THAT(calls, ElementsAre("a b=1", "a b=1", "other ErrorNoSuchKey"));
}

TEST_F(StorageTest, ReadsOneKeyOfSeveralAccounts) {
    const std::string first = *Session().GetAccountId();
    Set("score", 1, ModeRaw);
    Launch("friend");
    Connect();
    const std::string second = *Session().GetAccountId();
    Set("score", 2, ModeCompressed);
    // The two values were written in different modes and are read in one request. The unknown
    // account simply has no entry.
    EXPECT_THAT(Await(Storage().Get<int>({first, second, "nobody"}, "score")).Payload,
                UnorderedElementsAre(Pair(first, 1), Pair(second, 2)));
}

TEST_F(StorageTest, FailuresComeBackAsCodesAndMisuseAsExceptions) {
    Set("key", std::string("text"));
    // A value of the wrong type is an exception, not an error code, as are an empty key and a
    // missing conflict handler.
    EXPECT_ANY_THROW(Await(Storage().Get<int>("key")));
    EXPECT_THROW(Await(Storage().Get<int>("")), std::invalid_argument);
    EXPECT_THROW(Await(Storage().Set<int>("key", 1, nullptr, ModeRaw)), std::invalid_argument);

    // Each fault has to give the same code for reading and for writing. The rules are cleared
    // after each case so that they don't pile up.
    const std::pair<StandIns::BackendFaultRule, Harbex::Storage::ErrorCode> cases[] = {
        {{.status = 400}, ErrorMalformedRequest},
        {{BackendFault::Garbage}, ErrorServiceNotAvailable},
        {{BackendFault::CutBody}, ErrorNetworkFailure}};
    for (const auto& [fault, code] : cases) {
        server.AddFault(fault);
        EXPECT_EQ(Await(Storage().Get<int>("key")).ErrorCode, code);
        EXPECT_EQ(Set("other", 1).ErrorCode, code);
        server.ClearFaults();
    }
    // Changes only the value and leaves the rest of the row, so what is stored can no longer be
    // decoded.
    EditServersData("UPDATE states SET value = 'AAAA'");
    EXPECT_EQ(Await(Storage().Get<int>("key")).ErrorCode, ErrorUndecodableCompressedData);
}

class AssetsTest : public BackendTest {
protected:
    AssetsTest() {
        // Running numbers strung together to at least 200,000 bytes. The text does not repeat
        // itself, so a part written at the wrong place shows up in the comparison.
        for (int i = 0; content.size() < 200'000; ++i) content += std::to_string(i);
        WriteServerFile("assets/big one.bin", content);
        WriteServerFile("assets/empty", "");
        Connect();
    }

    void Connect() {
        LogIn();
        Assets().Init();
        // Init only starts the fetch of the catalog, so the wait is needed before anything is
        // loaded.
        EXPECT_TRUE(StepUntil([&] { return Assets().IsMetaDataFetched(); }));
    }
    HarbexAssetsService& Assets() { return Get<HarbexAssetsService>(); }
    bool LoadBig() { return Await(Assets().Load({"big one.bin"}, {}, {}, {})); }
    // Without a finished download there is no path, and the result is nullopt.
    std::optional<std::string> Downloaded() { return ReadFile(Assets().GetPath("big one.bin").value_or("")); }
    // Has to match the place where the service keeps an unfinished download; otherwise the planted
    // files below would go unnoticed and the resume tests would prove nothing.
    fs::path Partial() const { return Device::DataPath() / "Harbex/assets_service/big one.bin.tmp"; }

    std::string content;
};

TEST_F(AssetsTest, DownloadsEachFileOnceWithoutTheTokenAndFindsItOffline) {
    EXPECT_EQ(Assets().GetPath("big one.bin"), std::nullopt);
    Harbex::TextMap paths;
    double fraction = 0;
    // Started first and left running, so LoadAll meets a download of the same file under way. Both
    // succeed, yet the file is requested once.
    const Task<bool> rival = Assets().Load({"big one.bin"}, {}, {}, {});
    EXPECT_TRUE(Await(
        Assets().LoadAll([&](const auto& loaded) { paths = loaded; }, {},
                         [&](const auto&, const auto&, double total, double loaded) { fraction = loaded / total; })));
    EXPECT_TRUE(Await(rival));
    EXPECT_EQ(fraction, 1);
    EXPECT_EQ(ReadFile(paths.at("empty")), "");
    ASSERT_EQ(Count("cdn/big"), 1);
    EXPECT_FALSE(server.Requests("cdn/big").front().headers.contains("quarn-access-token"));

    // No Connect follows, so names, sizes and the file itself come from the device. Load still
    // answers false offline, and GetPath knows only names from the catalog.
    Launch();
    EXPECT_THAT(Assets().GetNames(), ElementsAre("big one.bin", "empty"));
    EXPECT_EQ(Assets().GetMetaData().at("big one.bin").Size, std::ssize(content));
    EXPECT_TRUE(Downloaded() == content);
    EXPECT_FALSE(LoadBig());
    EXPECT_EQ(Assets().GetPath("../harbex.registry"), std::nullopt);
}

TEST_F(AssetsTest, ABrokenDownloadResumesWhereItEnded) {
    server.AddFault({.fault = BackendFault::CutBody, .pathPart = "cdn", .times = 1});
    EXPECT_FALSE(LoadBig());
    EXPECT_EQ(Downloaded(), std::nullopt);
    Launch();
    Connect();
    EXPECT_TRUE(LoadBig());
    // Half of the body had arrived. For a file of N bytes the range runs from N / 2 to N - 1,
    // since the end of a byte range is inclusive. The relaunch shows that the progress is read
    // from the partial file.
    EXPECT_EQ(server.Requests("cdn").back().headers.at("range"),
              fmt::format("bytes={}-{}", content.size() / 2, content.size() - 1));
    EXPECT_TRUE(Downloaded() == content);
}

TEST_F(AssetsTest, WhateverThePartialFileHoldsTheResultIsTheCatalogs) {
    // The three cases are wrong bytes of a shorter length, more bytes than the file has, and a
    // complete file that was never put in place.
    for (const std::string& partial : {std::string("of an older version"), content + "too long", content}) {
        ASSERT_TRUE(WriteFile(Partial(), partial));
        EXPECT_TRUE(LoadBig());
        EXPECT_TRUE(Downloaded() == content);
        fs::remove(Assets().GetPath("big one.bin").value());
    }
    ASSERT_TRUE(WriteFile(Partial(), content.substr(0, 10)));
    // The server now answers the request for the rest with the whole file. The ten bytes at hand
    // must be replaced, not added to, and a second request must not be needed.
    server.AddFault({BackendFault::IgnoreRange});
    const std::size_t before = Count("cdn");
    EXPECT_TRUE(LoadBig());
    EXPECT_EQ(Count("cdn"), before + 1);
    EXPECT_TRUE(Downloaded() == content);
}

TEST_F(AssetsTest, AWrongOrUnknownFileIsReportedMissing) {
    using Code = Harbex::Assets::ErrorCode;
    MockFunction<void(const std::vector<std::string>&, const std::vector<std::string>&, Code, const std::string&)>
        onError;
    // One unknown name makes the whole load fail, but only that name is listed as missing.
    EXPECT_CALL(onError, Call(_, ElementsAre("../x"), Code::ErrorAssetNotFound, "Assets not found"));
    EXPECT_FALSE(Await(Assets().Load({"empty", "../x"}, {}, onError.AsStdFunction(), {})));

    // The garbage has this file's size, so only the digest tells them apart.
    WriteServerFile("assets/big one.bin", "123456");
    server.AddFault({.fault = BackendFault::Garbage, .pathPart = "cdn"});
    EXPECT_CALL(onError, Call(_, ElementsAre("big one.bin"), Code::ErrorOther, HasSubstr("does not match")));
    EXPECT_FALSE(Await(Assets().Load({"big one.bin"}, {}, onError.AsStdFunction(), {})));
    EXPECT_EQ(Downloaded(), std::nullopt);
    // The rejected bytes must not stay behind, or the next attempt would resume from them.
    EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(AssetsTest, ACancelledWaitLeavesTheDownloadRunning) {
    std::stop_source stop;
    bool succeeded = false;
    const Task<bool> load = Assets().LoadAll([&](const auto&) { succeeded = true; }, {}, {}, stop.get_token());
    // The token ends only the caller's wait. The download goes on and still calls the success
    // callback, so whatever that callback captures has to live until then.
    stop.request_stop();
    EXPECT_THROW(Await(load), OperationCancelled);
    EXPECT_TRUE(StepUntil([&] { return succeeded; }));
}

TEST_F(AssetsTest, ObsoleteFilesGoOncePerVersionAndNeverOnAGarbledCatalog) {
    const auto relaunch = [&](const char* version) {
        Launch();
        // Changes the version but keeps the data path, as an update of the installed program does.
        Device::Reset({.version = version, .dataPath = Device::DataPath()});
        Connect();
    };
    ASSERT_TRUE(LoadBig());
    server.AddFault({.fault = BackendFault::Garbage, .pathPart = "assetcatalog", .times = 2});
    relaunch("2.0");
    EXPECT_NE(Downloaded(), std::nullopt);

    // Version 2.0 has already done its clean-up when the file leaves the server, so a second start
    // of 2.0 keeps the download and only 3.0 deletes it.
    fs::remove(folder.Path() / "server/assets/big one.bin");
    relaunch("2.0");
    EXPECT_NE(Downloaded(), std::nullopt);
    relaunch("3.0");
    EXPECT_EQ(Downloaded(), std::nullopt);
}

}  // namespace
}  // namespace YelnGames::Framework
