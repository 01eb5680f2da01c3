/*
 * Tests the services that fetch content for the game: configuration, analytics, live-ops calendar
 * and player messages. Files written for the local server decide its answers, and faults make it
 * fail on chosen paths. Most tests log in and then initialise the service, as several of these
 * depend on a session. Another `Launch` on the same device shows what was kept on disk, and
 * services must be resolved again after it because the former container is gone.
 */
#include "engine/net/http.h"
#include "framework/backend/client/analytics.h"
#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_exception.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/harbex_live_ops_calendar.h"
#include "framework/backend/harbex_player_comm_service.h"
#include "tests/framework/backend/backend_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using enum HarbexAppConfiguration::AppConfigStatus;

class ConfigurationTest : public BackendTest {
protected:
    HarbexAppConfiguration& Configuration() { return Get<HarbexAppConfiguration>(); }

    /// A new run up to the end of its configuration step.
    void Start() {
        Launch();
        LogIn();
        Configure();
    }
    void Configure() {
        // Subscribed before `Init`, since the values are announced while it runs. `announced`
        // belongs to the fixture and keeps growing over several launches.
        Configuration().OnConfigSet.Subscribe(&listener, [this](const Json& values) { announced.push_back(values); });
        Await(Configuration().Init());
    }

    Object listener;
    std::vector<Json> announced;
};

TEST_F(ConfigurationTest, TheServersFileAndItsRulesSetTheSettings) {
    // The values arrive in loose forms: 3.0 becomes the integer 3, an object is stored as its JSON
    // text, and null leaves the default in place. A key without a setting can still be read by its
    // name.
    WriteServerFile("config.json", R"({"incomeIncrease": 40.5, "popupVIPStartLevel": 3.0, "rewardMultiplier": true,
                                       "activeGameSetup": {"id": "x"}, "activeTitleSetup": null, "unknown": 1})");
    WriteServerFile("rules.json",
                    R"([{"id": "payers", "when": {"pays": true}, "configuration": {"intervalPortfolio": 99}},
                                      {"id": "others", "when": {"pays": false}, "configuration": {"incomeIncrease": 1}}])");
    LogIn();
    // The profile holds the text "true" and still matches the rule's boolean. Only "payers"
    // applies, so `IncomeIncrease` stays at 40.5 and is not set to 1.
    Session().SetProfileField("pays", "true");
    std::vector<std::string> rules;
    Configuration().OnRulesFetched.Subscribe(&listener, [&](const auto& ids) { rules = ids; });
    Await(Configuration().Init());

    EXPECT_EQ(Configuration().CurrentAppConfigStatus(), Fetched);
    EXPECT_THAT(rules, ElementsAre("payers"));
    EXPECT_EQ(settings->IncomeIncrease(), 40.5);
    EXPECT_EQ(settings->PopupVIPStartLevel(), 3);
    EXPECT_TRUE(settings->RewardMultiplier());
    EXPECT_EQ(settings->IntervalPortfolio(), 99);
    EXPECT_EQ(settings->ActiveGameSetup(), R"({"id":"x"})");
    EXPECT_EQ(settings->ActiveTitleSetup(), "default");
    EXPECT_EQ(Configuration().TryGetValue<int>("unknown"), 1);
}

TEST_F(ConfigurationTest, TheLastGoodConfigurationStandsInForEveryBadAnswer) {
    // The login is refused too and nothing is stored yet, so the status is `None`. One null value
    // is still announced, so listeners are not left waiting.
    server.AddFault({.status = 403});
    Start();
    EXPECT_EQ(Configuration().CurrentAppConfigStatus(), None);
    EXPECT_THAT(announced, ElementsAre(Json()));
    server.ClearFaults();

    WriteServerFile("config.json", R"({"incomeIncrease": 40})");
    Start();
    // The hash has to be the same when the values come from the cache, which shows that it belongs
    // to the configuration and not to the run.
    const std::int32_t hash = Configuration().ConfigHash();
    const auto expectCached = [&] {
        Start();
        EXPECT_EQ(Configuration().CurrentAppConfigStatus(), Cached);
        EXPECT_EQ(settings->IncomeIncrease(), 40);
        EXPECT_EQ(Configuration().ConfigHash(), hash);
        server.ClearFaults();
    };
    // Valid JSON, but a list is not a configuration and must not replace the stored one.
    WriteServerFile("config.json", "[1]");
    expectCached();
    // A value that no check expects, so that accepting one of the bad answers below would show up.
    WriteServerFile("config.json", R"({"incomeIncrease": 999})");
    for (const auto fault :
         {BackendFault::WrongSignature, BackendFault::Garbage, BackendFault::CutBody, BackendFault::Status}) {
        SCOPED_TRACE(EnumName(fault));
        server.AddFault({fault, "config"});
        expectCached();
    }
}

TEST_F(ConfigurationTest, AnAnswerAfterTheTimeLimitStillReplacesTheCachedValues) {
    WriteServerFile("config.json", R"({"incomeIncrease": 40})");
    Start();
    WriteServerFile("config.json", R"({"incomeIncrease": 50})");
    // The fault is added after a good run has filled the cache and affects only the configuration,
    // so the login still works.
    server.AddFault({BackendFault::Hang, "config"});
    Launch();
    LogIn();
    Http::SetSteppedPatience(0ms);
    Configure();
    // The step stops waiting after about 8 s on the game's clock and goes on with the cached 40.
    EXPECT_NEAR(Time::Now(), 8, 0.2f);
    EXPECT_EQ(settings->IncomeIncrease(), 40);

    // The request is not given up at the time limit. Once the server answers, the new values are
    // applied during the run, without another `Init`.
    server.ClearFaults();
    Http::SetSteppedPatience(60s);
    EXPECT_TRUE(StepUntil([&] { return Configuration().CurrentAppConfigStatus() == Fetched; }));
    EXPECT_EQ(settings->IncomeIncrease(), 50);
    EXPECT_EQ(announced.size(), 2);
}

class AnalyticsTest : public BackendTest {
protected:
    HarbexAnalyticsService& Analytics() { return Get<HarbexAnalyticsService>(); }

    /// Every event that was sent, once the next batch is due.
    std::vector<Json> Sent() {
        runtime->StepFor(31s);
        std::vector<Json> events;
        // Requests are not used up by reading, so a second call returns the earlier events again
        // together with any new ones.
        for (const auto& request : server.Requests("analytics")) {
            const Json batch = Json::parse(request.body)["events"];
            events.insert(events.end(), batch.begin(), batch.end());
        }
        return events;
    }
};

TEST_F(AnalyticsTest, EventsCarryTheUserPropertiesButNoDeviceIds) {
    settings->DefaultUserProperties = {{"cohort"}};
    // Dropped, as the service is not initialised yet. User properties set at this stage are kept
    // and go out with later events.
    Analytics().TrackEvent("too early");
    Analytics().SetUserProperty("internet_status", "wifi");
    // The second value is ignored and the event below still says "wifi".
    Analytics().SetUserProperty("internet_status", "lost");
    Analytics().SetUserProperty("idfa", "secret");
    LogIn();
    Analytics().Init();
    // An event cannot set a user property itself: "forged" gives way to the real value of
    // "cohort", which is empty. The "idfa" property is left out.
    Analytics().TrackEvent("won", {{"level", 3}, {"up.cohort", "forged"}});

    const std::vector<Json> events = Sent();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"level":3,"up.cohort":"","up.internet_status":"wifi"})");
}

TEST_F(AnalyticsTest, SettingSomeProfileFieldsKeepsTheOthersAcrossStarts) {
    // Saved fields that cannot be read must not stop the service from starting or from saving new
    // ones.
    Preferences::SetString("Harbex.Profile.Fields.Save", "not json");
    LogIn();
    Analytics().Init();
    Analytics().SetUserProperties({{"a", 1}, {"b", 1}, {"c", 1}});
    Launch();
    // A default property without a value must not erase the stored "a".
    settings->DefaultUserProperties = {{"a"}};
    // One field is set before the login and another after it, both ahead of `Init`. Merged over
    // the stored ones they give a = 1, b = 2 and c = 3.
    Analytics().SetUserProperties({{"b", 2}});
    LogIn();
    Analytics().SetUserProperties({{"c", 3}});
    Analytics().Init();
    // Parsed again as plain `nlohmann::json`, which sorts its keys, so the comparison does not
    // depend on the order of the fields.
    EXPECT_EQ(nlohmann::json::parse(Session().GetProfileFieldsAsJsonString()).dump(), R"({"a":1,"b":2,"c":3})");
}

TEST_F(AnalyticsTest, TheNewestThousandEventsWaitOnDiskUntilTheServerHasThem) {
    LogIn();
    Analytics().Init();
    server.AddFault({.pathPart = "analytics", .status = 503, .times = 1});
    // Five more than are kept, so the oldest, "0" to "4", fall out and "5" becomes the first.
    for (int i = 0; i < 1005; ++i) Analytics().TrackEvent(std::to_string(i));
    // Pausing makes the service send what is waiting. This one attempt meets the 503, so the
    // events have to survive for the next run.
    runtime->SetPaused(true);
    runtime->Step();
    EXPECT_EQ(Count("analytics"), 1);

    Launch();
    LogIn();
    Analytics().Init();
    server.RecordRequests();
    const std::vector<Json> events = Sent();
    ASSERT_EQ(events.size(), 1000);
    EXPECT_EQ(events.front()["name"], "5");
    // Another waiting period passes and the count stays the same, so delivered events are not sent
    // twice.
    EXPECT_EQ(Sent().size(), 1000);
}

TEST_F(AnalyticsTest, WithoutALoginItFailsToStartAndDropsEvents) {
    server.AddFault({.status = 403});
    LogIn();
    // Starting without a session is an error for the caller, whereas tracking afterwards is
    // quietly ignored, also through the static entry.
    EXPECT_THROW(Analytics().Init(), Harbex::InvalidOperationError);
    Analytics().TrackEvent("dropped");
    Harbex::Analytics::LogStatic("dropped");
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(AnalyticsTest, AfterAReloadEventsGoOutForTheNewSession) {
    LogIn();
    Analytics().Init();
    Await(Get<HarbexHandler>().Reload());
    // The service is not initialised again by the test, so it has to follow the session that the
    // reload created.
    Analytics().TrackEvent("after reload");
    const std::vector<Json> events = Sent();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["name"], "after reload");
    // Empties the error list, which would otherwise fail the test in the fixture's destructor if
    // the reload logged anything.
    TakeErrors();
}

using CalendarTest = BackendTest;

TEST_F(CalendarTest, KeepsEachParsedCalendarByItsIdForOfflineRuns) {
    WriteServerFile("calendars.json", R"([{"calendarId": "main"},
        {"calendarId": "a&b", "events": [{"id": "e", "config": {"gems": [1]}, "endDateSec": 20}]}])");
    // A damaged cache has to read as empty.
    Preferences::SetString("HarbexLiveOpsCalendar.Cache.save", "[broken");
    LogIn();
    auto* calendar = &Get<HarbexLiveOpsCalendar>();
    EXPECT_FALSE(Await(calendar->FetchCalendar("unknown")));
    EXPECT_FALSE(calendar->IsFetched());
    // The call fails because the body cannot be read, yet `IsFetched` turns true, as it follows
    // the server's status and not the content.
    server.AddFault({.fault = BackendFault::Garbage, .times = 1});
    EXPECT_FALSE(Await(calendar->FetchCalendar()));
    EXPECT_TRUE(calendar->IsFetched()) << "the server said yes";
    EXPECT_THAT(calendar->Calendars(), IsEmpty());

    Await(calendar->Init());
    // The default calendar is asked for without an id in the query.
    EXPECT_THAT(server.Requests("eventcalendar").back().query, IsEmpty());
    EXPECT_TRUE(Await(calendar->FetchCalendar("a&b")));
    EXPECT_TRUE(calendar->IsFetched());

    Launch();
    // No login follows this launch, so both calendars can only come from the device. The old
    // pointer ended with the former run.
    calendar = &Get<HarbexLiveOpsCalendar>();
    ASSERT_EQ(calendar->Calendars().size(), 2);
    const auto& event = calendar->TryGetCalendarById("a&b")->events.at(0);
    EXPECT_EQ(event.config.dump(), R"({"gems":[1]})");
    EXPECT_EQ(event.endDateSec, 20);
}

TEST_F(CalendarTest, AnErrorAnswerThatReadsAsACalendarIsKeptButNotFetched) {
    LogIn();
    auto& calendar = Get<HarbexLiveOpsCalendar>();
    server.AddFault({.pathPart = "eventcalendar",
                     .status = 503,
                     .times = 1,
                     .body = R"({"calendarId": "late", "message": "Busy"})"});
    // The outcome follows the status of 503, while the body is still stored because it has a
    // calendar id. Without an "events" field the list is empty.
    EXPECT_FALSE(Await(calendar.FetchCalendar()));
    EXPECT_FALSE(calendar.IsFetched());
    ASSERT_NE(calendar.TryGetCalendarById("late"), nullptr);
    EXPECT_THAT(calendar.TryGetCalendarById("late")->events, IsEmpty());
}

class MessagesTest : public BackendTest {
protected:
    MessagesTest() {
        WriteServerFile("messages.json", R"({
            "directMessages": [{"id": "gift 1", "name": "Gift", "contentElements": [
                {"type": "reward", "name": "gems", "productName": "gem", "productQuantity": 50}]}],
            "feeds": [{"id": "f", "name": "News", "messages": [{"id": "poll", "name": "Poll", "contentElements": [
                {"type": "survey", "name": "q", "url": "https://example.com/q"}, {"type": "reward", "name": "gems"}]}]}]})");
    }

    HarbexPlayerCommService& Messages() { return Get<HarbexPlayerCommService>(); }
    void Connect() {
        LogIn();
        Await(Messages().Init());
        Await(Messages().FetchFeeds());
        // Fetching the feeds alone brings no messages. They come with `Sync`, so nothing is new
        // before it.
        EXPECT_FALSE(Messages().HasNewMessage());
        Await(Messages().Sync());
    }
    // Looks the message up on each call, so a test sees its present state. It needs a finished
    // `Connect`, as the list is null before.
    const Harbex::DirectMessage& Gift() { return Messages().GetDirectMessages()->at(0); }
    const Harbex::FeedMessage& Poll() { return Messages().GetFeedMessages("News")->at(0); }
};

TEST_F(MessagesTest, ReadingAndClaimingHoldAcrossStartsAndARewardPaysOnce) {
    // Before the service is connected, marking a message answers false and does not throw.
    EXPECT_FALSE(Await(Messages().MarkMessageAsRead({})));
    EXPECT_EQ(Messages().GetDirectMessages(), nullptr);
    Connect();
    EXPECT_EQ(Gift().GetRewardContentElements().at(0).ProductQuantity, 50);
    EXPECT_TRUE(Await(Messages().ReportViewEvent(Gift())));
    EXPECT_TRUE(Await(Messages().MarkMessageAsRead(Gift())));
    // The poll in the feed is still unread, so reading the direct message is not enough.
    EXPECT_TRUE(Messages().HasNewMessage());
    EXPECT_TRUE(Await(Messages().MarkMessageAsRead(Poll())));
    EXPECT_FALSE(Messages().HasNewMessage());
    EXPECT_TRUE(Await(Messages().ClaimMessageReward(Gift())));
    EXPECT_TRUE(Gift().GetRewardContentElements().at(0).IsClaimed);

    Launch();
    Connect();
    EXPECT_FALSE(Messages().HasNewMessage());
    // The claim is remembered beyond the run, so a second one is refused and the reward is not
    // paid twice.
    EXPECT_FALSE(Await(Messages().ClaimMessageReward(Gift())));
    // An unreadable answer must leave the messages from the last good sync in place.
    server.AddFault({BackendFault::Garbage});
    Await(Messages().Sync());
    EXPECT_EQ(Messages().GetDirectMessages()->size(), 1);
}

TEST_F(MessagesTest, ASurveyCompletesOnlyWhenItsRewardHasBecomeClaimable) {
    Connect();
    std::string calls;
    // Records the callbacks of one survey as text. The bar separates what ran before the game was
    // paused and resumed, as when a player leaves for the browser and returns, from what ran
    // after.
    const auto take = [&](const Harbex::Message& message) {
        Messages().ShowSurvey(
            message, [&] { calls += "open "; }, [&] { calls += "close "; }, [&] { calls += "complete"; });
        runtime->StepFor(1s);
        calls += "| ";
        runtime->SetPaused(true);
        runtime->SetPaused(false);
        runtime->StepFor(1s);
        return std::exchange(calls, {});
    };
    // The gift holds a reward but no survey, so none of the callbacks runs.
    EXPECT_EQ(take(Gift()), "| ");
    // With its event refused the survey still closes but does not count as complete. The fault is
    // used up by then, so the same survey can be completed on the next try.
    server.AddFault({.pathPart = "events", .status = 403, .times = 1});
    EXPECT_EQ(take(Poll()), "open | close ");
    EXPECT_EQ(take(Poll()), "open | close complete");
    EXPECT_EQ(Device::LastOpenedUrl(), "https://example.com/q");
    EXPECT_TRUE(Await(Messages().ClaimMessageReward(Poll())));
}

TEST_F(MessagesTest, ReadingUpToAMessageLeavesTheLaterOnesUnread) {
    WriteServerFile("messages.json",
                    R"({"feeds": [{"id": "f", "name": "News", "messages": [{"id": "a"}, {"id": "b"}, {"id": "c"}]}]})");
    LogIn();
    Harbex::PlayerComm client(Session(), {"News"}, 50);
    // `Bridge` turns the client's pair of callbacks into a task that the fixture can await.
    const auto sync = [&] { Await(Bridge(client, [&](auto... callbacks) { client.Sync(callbacks...); })); };
    sync();
    Await(Bridge(client, [&](auto... callbacks) {
        // Marks the message at index 1 together with the one before it, which gives "a" and "b"
        // and leaves "c" unread.
        client.MarkMessageAsRead(client.GetFeedMessages("News")->at(1),
                                 Harbex::PlayerComm::MessageStatusUpdateMode::ReadUpToFeedIndex, callbacks...);
    }));
    EXPECT_THAT(client.GetFeed("News")->ReadIds(), ElementsAre("a", "b"));
    // Syncing once more shows that the server's state agrees and does not undo or widen what was
    // read.
    sync();
    EXPECT_THAT(client.GetFeed("News")->ReadIds(), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace YelnGames::Framework
