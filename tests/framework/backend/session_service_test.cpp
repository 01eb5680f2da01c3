/*
 * Checks how the session service registers, restores, retries and ends a login, and how game
 * requests behave while a login fails. Launch starts the program again on the saved device data,
 * so a second LogIn shows what was kept; the counted server requests show whether an account was
 * restored by a refresh or newly registered. Faults without `times` hold until ClearFaults, and
 * the runtime is stepped through simulated seconds to reach the retries. The request tests at the
 * end collect one outcome for each finished request.
 */
#include "framework/backend/harbex_exception.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/harbex_storage_service.h"
#include "framework/backend/server_request_handler.h"
#include "framework/backend/session_adapters.h"
#include "framework/core/common/yeln_log.h"
#include "tests/framework/backend/backend_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using SessionServiceTest = BackendTest;

TEST_F(SessionServiceTest, RegistersAtTheFirstStartAndRestoresThatAccountAtTheNext) {
    EXPECT_EQ(Sessions().GetHarbexAccountId(), std::nullopt);
    EXPECT_THAT(HarbexSessionService::CurrentUserId(), StartsWith("Local-"));
    // Written before there is an account, so it belongs to the local user. The login has to carry
    // it over into the folder of the new account.
    ASSERT_TRUE(WriteFile(HarbexSessionService::PrefsFilePath(), "mine"));
    ASSERT_TRUE(LogIn());
    const std::string account = Sessions().GetHarbexAccountId().value();
    EXPECT_TRUE(Get<HarbexHandler>().IsLoggedIn());
    EXPECT_EQ(ReadFile(Device::DataPath() / "users" / account / "prefs.json"), "mine");

    Launch();
    // The account is known from the device before any login has run.
    EXPECT_EQ(Sessions().GetHarbexAccountId(), account);
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Session().GetAccountId(), account);
    // One registration for two logins: the second start restored the account. The session count
    // goes on to 2, and no previous customer is noted because the account did not change.
    EXPECT_EQ(Count("register"), 1);
    EXPECT_EQ(Preferences::GetInt("HarbexSessionCount"), 2);
    EXPECT_FALSE(Preferences::HasKey("PreviousCustomerId"));
}

TEST_F(SessionServiceTest, NoPassingTroubleCostsTheAccount) {
    ASSERT_TRUE(LogIn());
    const auto account = Session().GetAccountId();
    // None of these answers means that the saved token is refused. Treating one of them like the
    // 402 tested below would register a new account and lose the player's old one.
    const std::vector<StandIns::BackendFaultRule> faults{
        {.status = 500}, {.status = 503}, {.status = 408}, {.status = 429},         {.status = 302},
        {.status = 401}, {.status = 404}, {.status = 200}, {BackendFault::Garbage}, {BackendFault::CutBody}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fmt::format("{} {}", EnumName(fault.fault), fault.status));
        Launch();
        server.AddFault(fault);
        EXPECT_FALSE(LogIn());
        // Long enough for the retries after 1 and 2 s to meet the fault too, so the account has to
        // survive repeated failures.
        runtime->StepFor(4s);
        server.ClearFaults();
        ASSERT_TRUE(StepUntil([&] { return Get<HarbexHandler>().IsLoggedIn(); }));
        EXPECT_EQ(Session().GetAccountId(), account);
    }
    // The first login and the ten restarts share a single registration.
    EXPECT_EQ(Count("register"), 1);
}

TEST_F(SessionServiceTest, RetriesOnTheBackOffSchedule) {
    server.AddFault({.status = 403});
    LogIn();
    // Pauses in seconds between one registration attempt and the next. The last value is repeated
    // to show that the pause stops growing at 60.
    for (const float expected : {1, 2, 5, 10, 25, 45, 60, 60}) {
        const float start = Time::Now();
        const std::size_t before = Count("register");
        StepUntil([&] { return Count("register") > before; });
        EXPECT_NEAR(Time::Now() - start, expected, 0.1f);
    }
}

TEST_F(SessionServiceTest, ATokenThatTheServerRejectsLeadsToANewAccountWithItsBookkeeping) {
    ASSERT_TRUE(LogIn());
    const std::string oldCustomer = Preferences::GetString("LastCustomerId");
    Launch();
    // Limited to the refresh, so the registration that follows gets through. The rule stays in
    // force, and the single refresh counted below shows that the refused token is not tried again.
    server.AddFault({.pathPart = "refresh", .status = 402});
    LogIn();
    runtime->StepFor(10s);
    EXPECT_TRUE(Get<HarbexHandler>().IsLoggedIn());
    EXPECT_EQ(Count("register"), 2);
    EXPECT_EQ(Count("refresh"), 1);
    EXPECT_EQ(Preferences::GetString("LastUserId"), Session().GetAccountId());
    EXPECT_EQ(Preferences::GetString("PreviousCustomerId"), oldCustomer);
    // The count goes on from the old account's login instead of starting again at 1.
    EXPECT_EQ(Preferences::GetInt("HarbexSessionCount"), 2);
}

TEST_F(SessionServiceTest, AnotherServerNeitherSeesNorReplacesTheToken) {
    ASSERT_TRUE(LogIn());
    const auto account = Session().GetAccountId();
    StandIns::BackendServer other(folder.Path() / "other");
    other.RecordRequests();
    // Launch connects to whatever `address` holds, so it is swapped before the launch and the
    // first server's values are kept for the way back.
    const auto first = std::exchange(address, {other.Url(), other.ClientId(), other.ClientSecret()});
    Launch();
    ASSERT_TRUE(LogIn());
    EXPECT_THAT(other.Requests("refresh"), IsEmpty());

    address = first;
    Launch();
    ASSERT_TRUE(LogIn());
    // The login on the other server must not have overwritten the token saved for this one.
    EXPECT_EQ(Session().GetAccountId(), account);
}

TEST_F(SessionServiceTest, ABanIsRecordedUntilALoginSucceeds) {
    constexpr std::int64_t kUntil = 4'102'444'800'000;
    ASSERT_TRUE(LogIn());
    WriteServerFile("bans.json", Json{{*Session().GetAccountId(), kUntil}}.dump());
    Launch();
    EXPECT_FALSE(LogIn());
    EXPECT_TRUE(Sessions().IsPlayerBanned());
    EXPECT_EQ(Sessions().GetBannedUntil().time_since_epoch().count(), kUntil);

    // Nobody calls LogIn again here: the service's own retries find that the ban is gone, and that
    // success resets the recorded end to the minimum timestamp.
    WriteServerFile("bans.json", "{}");
    ASSERT_TRUE(StepUntil([&] { return Sessions().IsReady(); }));
    EXPECT_FALSE(Sessions().IsPlayerBanned());
    EXPECT_EQ(Sessions().GetBannedUntil(), Harbex::Timestamp::min());
}

TEST_F(SessionServiceTest, ARetryOnALoggedInSessionIsRefusedByTheClientAndCountsNoLogin) {
    // One combination of RetryLogin's flags. In these cases `force` alone decides whether the
    // client's session is still logged in afterwards.
    struct Case {
        bool force;
        bool forceFetchAssets;
        bool staysLoggedIn;
    };
    for (const Case& retry : {Case{true, false, false}, Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(fmt::format("force {} forceFetchAssets {}", retry.force, retry.forceFetchAssets));
        Launch();
        ASSERT_TRUE(LogIn());
        const int logins = Preferences::GetInt("HarbexSessionCount");
        const std::size_t sent = server.Requests("sessions").size();
        int refusals = 0;
        const Object listener;
        YelnLog::OnLog.Subscribe(&listener, [&](std::string_view, std::string_view line) {
            if (line.ends_with("restore failed: ErrorSessionAlreadyInitialized")) ++refusals;
        });

        Await(Sessions().RetryLogin(retry.force, retry.forceFetchAssets));
        runtime->StepFor(10s);
        // Pauses of 1, 2 and 5 s put the retries at 1, 3 and 8 s, all within the 10 s stepped. The
        // next pause is 10 s and ends at about 18 s, so a fifth refusal can't be counted.
        EXPECT_EQ(refusals, 4) << "at once, then after 1, 2 and 5 s";
        EXPECT_EQ(Get<HarbexHandler>().IsSessionLoggedIn(), retry.staysLoggedIn);
        EXPECT_TRUE(Sessions().IsReady());
        EXPECT_EQ(Preferences::GetInt("HarbexSessionCount"), logins);
        // No request went out, so the refusals came from the client itself. The service stays
        // ready and the session count is unchanged, even where the client's session was logged
        // out.
        EXPECT_EQ(server.Requests("sessions").size(), sent);
    }
}

TEST_F(SessionServiceTest, AskingForAMissingSessionMakesOneAndWaitsForALoginStartedElsewhere) {
    EXPECT_THROW(Sessions().Get(), Harbex::InvalidOperationError);
    // Asking creates the adapter and logs an error but starts no login. The first caller therefore
    // waits until somebody else starts one, and the ten seconds below show that no session request
    // is sent meanwhile.
    const Task<ISessionAdapter*> first = Sessions().GetAsync();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Harbex session is null")));
    runtime->StepFor(10s);
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(Count("sessions"), 0);
    const Task<ISessionAdapter*> second = Sessions().GetAsync();
    ASSERT_TRUE(second.IsDone()) << "an adapter that exists is answered, logged in or not";
    EXPECT_EQ(second.Result(), &Sessions().Get());

    Sessions().StartLogin();
    EXPECT_EQ(Await(first), &Sessions().Get());
    EXPECT_TRUE(Sessions().IsReady());
}

TEST_F(SessionServiceTest, DisposalDuringALoginCancelsItsWaitersAndAllowsAnother) {
    const Task<> firstOutcome = Sessions().Init();
    const Task<> attempt = Sessions().RetryLogin(false, false);
    // Both tasks are still open here. The waiter on Init is cancelled at once, while the retry's
    // status is read only after the next login, which must not be blocked by the old attempt.
    Sessions().Dispose();
    EXPECT_EQ(firstOutcome.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(LogIn());
    EXPECT_EQ(attempt.Status(), TaskStatus::Cancelled);
}

TEST_F(SessionServiceTest, CleanUpEndsTheServicesAndReloadBringsThemBack) {
    ASSERT_TRUE(LogIn());
    auto& storage = Get<HarbexStorageService>();
    Await(storage.Init());
    // Deliberately not awaited, so the read is still under way when the clean-up comes and has to
    // end as cancelled.
    const Task<> read = storage.Get<int>("key");
    Get<HarbexHandler>().CleanUp();
    EXPECT_THROW(Await(read), OperationCancelled);
    EXPECT_FALSE(Sessions().IsReady());
    // A read started after the clean-up is answered with an error code, unlike the one that was
    // interrupted.
    EXPECT_EQ(Await(storage.Get<int>("key")).ErrorCode, Harbex::Storage::ErrorCode::ErrorNetworkFailure);

    Await(Get<HarbexHandler>().Reload());
    EXPECT_EQ(Await(storage.Get<int>("key")).ErrorCode, Harbex::Storage::ErrorCode::ErrorNoSuchKey);
    // Reload logs its own line and then cleans up once more, which gives the third entry.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Harbex handle clean up.", "Harbex handle reload.", "Harbex handle clean up."));
}

TEST_F(SessionServiceTest, ALoginNetworkLeadsToItsPlayer) {
    const Harbex::NetworkCredentials credentials{Harbex::NetworkProvider::ProviderDummy, "doctor"};
    const auto progress = [&] {
        // Starts as Error so that a callback that never comes can't pass for an answer. If the
        // service asks which progress to keep, the remote one is chosen.
        CloudProgress result = CloudProgress::Error;
        Await(Sessions().CheckForExistingProgress(
            credentials, [&](CloudProgress found) { result = found; },
            [](auto choice) { choice.SetResult(CloudProgress::Remote); }));
        return result;
    };
    ASSERT_TRUE(LogIn());
    const std::string account = *Session().GetAccountId();
    EXPECT_EQ(progress(), CloudProgress::NotFound);

    Harbex::Player& player = *Session().GetCurrentPlayer();
    const Harbex::PlayerData data{
        {{"name", "Ada"}}, {{"pin", "1"}}, Harbex::PlayerData::GenderType::Female, "1990-01-01"};
    Await(Bridge(player, [&](auto... callbacks) { player.AddNetwork(credentials, callbacks...); }));
    Await(Bridge(player, [&](auto... callbacks) { player.SetData(data, callbacks...); }));
    EXPECT_TRUE(Sessions().IsNetworkConnected(credentials.Provider));
    EXPECT_EQ(progress(), CloudProgress::Remote);
    const auto found =
        Await(SessionExtensions::FindPlayersAsync(Session(), Harbex::Session::IdType::DummyId, {"doctor", "nobody"}));
    // The unknown id is left out without failing the search. The result is keyed by account id,
    // not by the id on the network.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.at(account).PublicData, data.Public);

    // This session is given only the network credentials, so reaching the same public and private
    // data proves that they lead to the player. After the network is removed, the same login finds
    // nobody.
    const auto second = SessionAdapterFactory().CreateSession(*settings);
    Await(SessionExtensions::LoginAsync(*second, credentials));
    EXPECT_EQ(second->GetCurrentPlayer()->GetData(), data);

    Await(Sessions().RemoveNetwork(credentials.Provider));
    EXPECT_FALSE(Sessions().IsAnyNetworkConnected());
    const auto third = SessionAdapterFactory().CreateSession(*settings);
    EXPECT_THAT([&] { Await(SessionExtensions::LoginAsync(*third, credentials)); },
                ThrowsMessage<HarbexException<Harbex::Session::ErrorCode>>(StrEq("ErrorPlayerNotFound")));
}

class ServerRequestTest : public BackendTest {
protected:
    // Each finished request adds one entry to `outcomes`, so their order is the order of
    // completion. The callback captures `this`, so the fixture has to outlive the request.
    Task<> Run(RequestType type) {
        return Get<ServerRequestHandler>().Run<PlayerPublicStateResponse>(
            std::make_shared<RequestPublicPlayerProgress>("id"),
            [this](GameRequestError error, const auto&) { outcomes.push_back(error); }, type, 3s);
    }

    std::vector<GameRequestError> outcomes;
};

TEST_F(ServerRequestTest, AnOptionalRequestReportsAFailedLoginAndAConfigurationThatNeverComes) {
    Sessions().Init();
    // The single fault fails only the first login attempt. The first request reports that failure,
    // the second gets past the login but runs out of time on the configuration, and the third no
    // longer waits and succeeds at once.
    server.AddFault({.status = 403, .times = 1});
    Await(Run(RequestType::Optional));
    Await(Run(RequestType::Optional));
    EXPECT_TRUE(Run(RequestType::Optional).IsDone());
    EXPECT_THAT(outcomes,
                ElementsAre(GameRequestError::HarbexError, GameRequestError::TimeoutError, GameRequestError::NoError));
}

TEST_F(ServerRequestTest, AMandatoryRequestPausesBetweenPassesUntilItGetsThrough) {
    Sessions().Init();
    server.AddFault({.status = 403});
    const Task<> request = Run(RequestType::Mandatory);
    runtime->StepFor(5s);
    EXPECT_THAT(outcomes, IsEmpty());
    // The fault holds for all five seconds. The loose bound leaves room for the pauses of the
    // schedule but catches a request that tries again at every step.
    EXPECT_LT(Count("register"), 20);
    server.ClearFaults();
    Await(request);
    EXPECT_THAT(outcomes, ElementsAre(GameRequestError::NoError));
}

}  // namespace
}  // namespace YelnGames::Framework
