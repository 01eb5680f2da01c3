/*
 * Sends events through the framework's analytics layer and compares the JSON that reaches the
 * local sinks. Calls enter through `YelnFramework`, `YelnAnalytics` or the static wrappers, are
 * encoded and filtered, and end up as sink records that `Last` and `LastEndSummary` read back.
 * Order matters: the analytics SDK wrapper holds early events until its `Init`, while the app
 * event and crash wrappers drop what comes before the bootstrap.
 */
#include "engine/net/http.h"
#include "framework/analytics/analytics_sdk_wrapper.h"
#include "framework/analytics/app_sdk_wrappers.h"
#include "framework/analytics/yeln_analytics.h"
#include "tests/support/framework_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using namespace StandIns;

class YelnAnalyticsTest : public FrameworkTest {
protected:
    /// The sink's last records, without their times.
    template <class Sink>
    std::vector<std::string> Last(std::size_t count) {
        const std::vector<Json> records = Get<Sink>().Records();
        std::vector<std::string> lines;
        // A span may not be asked for more elements than it has, hence the `min`. A test can
        // therefore pass a generous count such as 9 to see whatever there is and prove that
        // nothing else was recorded.
        for (Json record : std::span(records).last(std::min(count, records.size()))) {
            record.erase("time");
            lines.push_back(DumpJson(record));
        }
        return lines;
    }
    /// The numeric summary of the last level end, which travels as JSON text inside JSON text.
    Json LastEndSummary() {
        const std::string encoded = DesignEvents("custom_level_end").back().at("progression_value");
        // The first parse yields a string and the second yields the array inside it. A level end
        // must have been sent before, as `back()` needs an element.
        return ParseJson(ParseJson(encoded)->get<std::string>()).value();
    }
};

TEST_F(YelnAnalyticsTest, TheProgressionValueHoldsTheNumbersThatAreNotZero) {
    ProgressionEvent event;
    EXPECT_EQ(event.ProgressionValue(), R"([{"key":"attempt","value":1.0}])");

    event.ProgressionType = "Success";
    event.duration = 12.345f;
    // The second "gems" does not replace the first, so 7 is sent and not 8. The duration 12.345 is
    // rounded to 12.35, the zero is left out, and the flag and the text go to the non-numeric
    // parameters. "missing" holds no value and appears in neither.
    event.AddParams({{"gems", 7}, {"zero", 0}, {"flag", true}, {"text", "3"}, {"missing", {}}});
    event.AddParam("gems", 8);
    EXPECT_EQ(event.ProgressionValue(), R"([{"key":"Success_duration","value":12.35},)"
                                        R"({"key":"Success_attempt","value":1.0},{"key":"Success_gems","value":7.0}])");
    EXPECT_EQ(event.NonNumericEventParams(), (EventParameters{{"flag", true}, {"text", "3"}}));
    // Asking for the wrong type throws and does not read as an absent parameter.
    EXPECT_THROW(event.TryGetParam<int>("text"), std::bad_variant_access);
}

TEST_F(YelnAnalyticsTest, AnEventReachesEverySinkEncodedAndWithoutEmptyPairs) {
    server.RecordRequests();
    StartUp();
    Device::SetNetworkReachability(Reachability::Cellular);
    EventParameters parameters{{"missing", {}}, {"", 1}, {"blank", ""}, {"tool", "brush"}, {"count", 2}};
    // The caller's parameters are changed in place: pairs with an empty key, an empty text or no
    // value go, and the rest become JSON text. So "brush" gains quotes and 2 becomes "2".
    Get<YelnAnalytics>().TrackEvent("used", parameters);

    EXPECT_EQ(parameters, (EventParameters{{"tool", R"("brush")"}, {"count", "2"}}));
    EXPECT_THAT(
        Last<LocalProductAnalytics>(1),
        ElementsAre(R"({"kind":"design","name":"used","value":null,"fields":{"tool":"\"brush\"","count":"2"}})"));
    // The connection type is sent as a user property ahead of the event itself.
    EXPECT_THAT(Last<LocalAppEvents>(2),
                ElementsAre(R"({"kind":"userProperty","name":"internet_status","value":"\"Cellular\""})",
                            R"({"kind":"event","name":"used","parameters":{"tool":"\"brush\"","count":"2"}})"));
    // The backend gets its events on later steps, so the test has to keep stepping until a request
    // arrives.
    EXPECT_TRUE(StepUntil([&] { return !server.Requests("/analytics/").empty(); }));
}

TEST_F(YelnAnalyticsTest, ALevelEndTakesTheNewestTimerWhichRestsWhilePaused) {
    StartUp();
    YelnFramework::OnGameStarted(5, "Foot", StartType::First);
    runtime->StepFor(4s);
    // A second start adds a timer and leaves the first one running. The quit below takes the
    // newer, at 2 s. The success then takes the older, at 4 + 2 = 6 s, since the 10 paused seconds
    // do not count. The skip finds no timer left and sends no duration.
    YelnFramework::OnGameStarted(5, "Foot", StartType::Retry);
    runtime->StepFor(2s);
    runtime->SetPaused(true);
    runtime->StepFor(10s);
    runtime->SetPaused(false);

    YelnFramework::OnGamePlayed(5, "Foot", EndType::Quit);
    EXPECT_EQ(LastEndSummary()[0]["key"], "quit_duration");
    EXPECT_NEAR(LastEndSummary()[0]["value"].get<double>(), 2, 0.05);
    // A quit is recorded with the status "Fail", although the key of its duration says "quit".
    EXPECT_THAT(Last<LocalProductAnalytics>(1), ElementsAre(HasSubstr(R"("status":"Fail","levels":["Foot_5"])")));
    YelnFramework::OnGamePlayed(5, "Foot", EndType::Success);
    EXPECT_NEAR(LastEndSummary()[0]["value"].get<double>(), 6, 0.05);
    YelnFramework::OnGamePlayed(5, "Foot", EndType::Skip);
    EXPECT_EQ(DumpJson(LastEndSummary()), R"([{"key":"skip_attempt","value":1.0}])");
    EXPECT_THAT(DesignEvents("reach_level_5"), SizeIs(2));
}

TEST_F(YelnAnalyticsTest, NoTimerRunsBeforeInitEvenAfterAResume) {
    // A backend that does not answer holds the start-up at the login, ahead of the analytics step, for 5 s.
    server.AddFault({BackendFault::Hang});
    Start();
    Http::SetSteppedPatience(0ms);
    YelnAnalytics& analytics = Get<YelnAnalytics>();
    analytics.OnGameStarted(5, "Foot", StartType::First);
    runtime->SetPaused(true);
    // Resuming must not set going a timer for the start above, which came before the analytics
    // were initialised. The level end would otherwise carry a duration of about 3 s.
    runtime->SetPaused(false);
    runtime->StepFor(3s);

    analytics.OnGamePlayed(5, "Foot", EndType::Success);
    server.ClearFaults();
    // The analytics SDK holds the event until it is initialised.
    ASSERT_TRUE(StepUntil([&] { return !DesignEvents("custom_level_end").empty(); }));
    EXPECT_EQ(DumpJson(LastEndSummary()), R"([{"key":"success_attempt","value":1.0}])");
}

TEST_F(YelnAnalyticsTest, AReachDayEventIsSentOnceAndOnlyOnItsDay) {
    StartUp();
    // The start-ups fall on days 0, 1, 2 and 6. Day 1 is met once and not repeated on day 2, and
    // the jump from 2 to 6 passes over day 3, which must not be made up for later.
    for (const auto away : {24h, 24h, 96h}) {
        Launch();
        Time::Skip(away);
        StartUp();
    }
    EXPECT_THAT(DesignEvents("reach_day_1"), SizeIs(1));
    EXPECT_THAT(DesignEvents("reach_day_3"), IsEmpty());
}

TEST_F(YelnAnalyticsTest, NeitherTheDeviceIdNorAKeyIsLogged) {
    const Object listener;
    std::string log;
    // Subscribed ahead of the launch, so that the messages of the whole start-up are caught, and
    // then those of the restart.
    YelnLog::OnLog.Subscribe(&listener, [&](auto, std::string_view message) { log += message; });
    Launch({.uniqueId = "this-very-device"});
    StartUp();
    YelnFramework::Restart();
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady));

    // Proves that user properties do reach the log, without which the negative checks below would
    // pass on an empty text.
    EXPECT_THAT(log, HasSubstr("Setting User Property : is_new_user  *****  1"));
    EXPECT_THAT(log, Not(AnyOf(HasSubstr("this-very-device"), HasSubstr(server.ClientSecret()),
                               HasSubstr(YelnFramework::Settings().AnalyticsSdkKeys.SecretKey->Text()))));
}

TEST_F(YelnAnalyticsTest, EarlyEventsWaitForTheSdkUnlessConsentIsWithdrawn) {
    AnalyticsSdkWrapper::Prepare(Assets::Load<YelnFrameworkSettings>(YelnFrameworkSettings::kResource));
    AnalyticsSdkWrapper::TrackDesignEvent("discarded");
    // Withdrawing consent throws away what is already waiting and refuses what follows. Giving it
    // again does not bring back "discarded" or "dropped".
    AnalyticsSdkWrapper::SetConsent(false);
    AnalyticsSdkWrapper::TrackDesignEvent("dropped");
    AnalyticsSdkWrapper::SetConsent(true);
    AnalyticsSdkWrapper::TrackDesignEvent("plain", 1, {{"a.b", 1}});
    // The "up." prefix is taken off and the value becomes text, while "a.b" is gone. The event
    // before it, without such a key, keeps "a.b" as a number.
    AnalyticsSdkWrapper::TrackDesignEvent("cleaned", {}, {{"up.is_new_user", 1}, {"a.b", 1}});
    // Four parts are too many for a level path and this event is not recorded. The next one has
    // two parts, of which the first is cut from 70 to 64 characters and the second stays empty.
    AnalyticsSdkWrapper::TrackProgressEvent({}, "a|b|c|d");
    AnalyticsSdkWrapper::TrackProgressEvent({}, std::string(70, 'x') + "|");
    AnalyticsSdkWrapper::TrackAdEvent(AdAction::Show, AdType::AppOpen, "sdk", "cold_start");
    // Nothing may reach the sink before `Init`, which then releases the waiting events in their
    // order.
    EXPECT_THAT(Last<LocalProductAnalytics>(9), IsEmpty());

    EXPECT_TRUE(AnalyticsSdkWrapper::Init(true, true).Result());
    EXPECT_THAT(Last<LocalProductAnalytics>(9),
                ElementsAre(EndsWith(R"("plain","value":1.0,"fields":{"a.b":1}})"),
                            EndsWith(R"("cleaned","value":null,"fields":{"is_new_user":"1"}})"),
                            HasSubstr(R"("Start","levels":[")" + std::string(64, 'x') + R"(",""])"),
                            HasSubstr(R"("action":"Show","type":"Undefined")")));
}

TEST_F(YelnAnalyticsTest, AppEventsAndCrashesAreDroppedUntilTheBootstrap) {
    AppEventsWrapper::LogAppEvent("early");
    CrashReportWrapper::LogException(std::runtime_error("early"));
    const Task<bool> bootstrap = AppSdkBootstrap::Init();
    ASSERT_TRUE(StepUntil([&] { return bootstrap.IsDone(); }));
    EXPECT_TRUE(bootstrap.Result());
    // Only the first bootstrap answers true.
    EXPECT_FALSE(AppSdkBootstrap::Init().Result());

    const std::string key(40, 'k'), value(100, 'v');
    // Keys are cut to 40 characters, so these two of 41 become the same key and the whole event is
    // left out. The next event has one key and is sent, with its value cut to 100.
    AppEventsWrapper::LogAppEvent("clash", {{key + "1", 1}, {key + "2", 2}});
    AppEventsWrapper::LogAppEvent("cut", {{key + "over", value + "over"}});
    CrashReportWrapper::LogException(std::runtime_error("late"));
    EXPECT_THAT(Last<LocalAppEvents>(9), ElementsAre(EndsWith(fmt::format(R"({{"{}":"{}"}}}})", key, value))));
    EXPECT_THAT(Last<LocalCrashReporter>(9), ElementsAre(R"({"kind":"exception","message":"late"})"));
}

}  // namespace
}  // namespace YelnGames::Framework
