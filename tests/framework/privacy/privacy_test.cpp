/*
 * Drives a whole start of the framework against a recording test server and checks what the player
 * is asked, what is uploaded and what a later start remembers. A test sets up the server's files,
 * presses buttons by their labels, and then reads back the alert, the preferences and the uploaded
 * answers. Launch followed by another start plays the next session. The bridge tests go one level
 * down: they hand the bridge a scripted library and call its listener themselves, to pin down the
 * order of answers, cancellation and destruction.
 */
#include <regex>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/core/common/yeln_log.h"
#include "framework/privacy/privacy_service.h"
#include "framework/privacy/tcf/consent.h"
#include "framework/privacy/tcf/inspector.h"
#include "tests/support/framework_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using Harbex::Consents;
using TcfConsent::ErrorCode;
using TcfConsent::Inspector;

constexpr const char* kTermsTitle = "Welcome, Doctor!";

class PrivacyTest : public FrameworkTest {
protected:
    PrivacyTest() { server.RecordRequests(); }

    /// The server offers these beside the terms.
    void OfferConsents(const std::string& others) {
        WriteServerFile("consents.json", R"([{"consentId": "tos", "version": "1", "sections": [
            {"id": "title", "text": "Terms"}, {"id": "button-accept", "text": "Accept"},
            {"id": "button-tos", "text": "Read", "url": "file:///etc/passwd"}]}, )" +
                                             others + "]");
    }
    void EnableTcf() { WriteServerFile("config.json", R"({"TcfConsentDialogEnabled": true})"); }
    /// The bodies of the answers that were sent for one consent.
    std::vector<Json> Answers(std::string_view id) {
        std::vector<Json> answers;
        for (const auto& request : server.Requests("/consent/2/")) {
            if (const Json body = ParseJson(request.body).value(); body.at("id") == id) answers.push_back(body);
        }
        return answers;
    }
    bool StartsWithoutAnAlert() {
        Start();
        return StepUntil([] { return YelnFramework::IsReady() || Alert(); }) && !Alert();
    }
    void Type(std::string_view text) {
        Input::InjectText(text);
        runtime->Step();
    }
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
};

TEST_F(PrivacyTest, TheFirstStartWaitsForTheTermsAndTheSecondDoesNot) {
    Start();
    EXPECT_EQ(AwaitAlert(), kTermsTitle);
    runtime->StepFor(10s);
    Press("Terms of Service");
    EXPECT_EQ(Device::LastOpenedUrl(), server.Url() + "/privacyweb/terms.html");
    const std::string address = server.Url().substr(server.Url().find("//") + 2) + "/privacyweb/terms.html";
    EXPECT_THAT(Testing::ShownTexts(), HasSubstr("Opening in your browser: " + address)) << "where none may open";
    EXPECT_EQ(AwaitAlert(), kTermsTitle);
    EXPECT_FALSE(YelnFramework::IsReady());

    Press("Accept");
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady, 2s));
    EXPECT_THAT(Answers("tos"), SizeIs(2)) << "one from the dialog, one from the service";
    Launch();
    EXPECT_TRUE(StartsWithoutAnAlert());
}

TEST_F(PrivacyTest, ASlowReaderEndsTheSequenceButStillGetsToAccept) {
    EnableTcf();
    Start();
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady));
    // Nobody answers, so readiness comes by timeout at about 30 seconds; the dialog stays up and
    // can still be accepted.
    EXPECT_NEAR(Time::Now(), 30, 1);

    Press("Accept");
    runtime->StepFor(2s);
    EXPECT_THAT(Answers("tos"), SizeIs(2));
    EXPECT_FALSE(Alert());
}

TEST_F(PrivacyTest, TheAgeCheckTakesOnlyAPossibleAgeAndAChildIsNotAskedForConsent) {
    std::string log;
    const Log::Listener engineLines([&](LogLevel, std::string_view line) { (log += line) += '\n'; });
    const Object owner;
    YelnLog::OnLog.Subscribe(&owner, [&](std::string_view, std::string_view line) { (log += line) += '\n'; });
    OfferConsents(
        R"({"consentId": "agecheck", "version": "1"}, {"consentId": "tcf", "version": "1", "minimumAge": 16})");
    EnableTcf();
    Start();
    Press("Read");
    EXPECT_EQ(Device::LastOpenedUrl(), "") << "only web links are opened";
    Press("Accept");
    ASSERT_EQ(AwaitAlert(), "How old are you?");
    // Longer than the 30 seconds that end the wait for the terms: the age question has to be still
    // there afterwards, or the loop below would find no button.
    runtime->StepFor(40s);

    for (const char* impossible : {"", "0", "121"}) {
        Type(impossible);
        // A button without a tap point cannot be pressed, which is how a refused age shows. The
        // field is emptied after each try, or the next one would be added to it: 0 and then 121
        // would read 0121.
        EXPECT_FALSE(Alert()->Buttons().front()->TapPoint()) << impossible;
        Scenes::FindFirst<InputField>()->SetText("");
    }
    Type("9");
    Press("Continue");
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady));
    EXPECT_EQ(Answers("agecheck").at(0).at("properties"), (Json{{"age", "9"}}));
    // Finds "age" with a lone 9 at most 12 non-digits behind it, in upper or lower case: "age: 9"
    // matches, "age: 95" does not.
    EXPECT_FALSE(std::regex_search(log, std::regex(R"(age\D{0,12}9(\D|$))", std::regex::icase))) << "the age is logged";
    // Nine is below the minimumAge of 16, so no TCF dialog came up and none is on offer later, yet
    // the service reports consent as given.
    EXPECT_FALSE(YelnFramework::IsOptionsDialogRequired());
    EXPECT_TRUE(Get<ITcfConsentService>().IsConsentGiven());
    Launch();
    EXPECT_TRUE(StartsWithoutAnAlert());
}

TEST_F(PrivacyTest, TheGdprFlowAsksUntilThePlayerAccepts) {
    OfferConsents(R"({"consentId": "personalised-ads-and-ua", "version": "3", "sections": [
        {"id": "button-privacy", "text": "Policy", "url": "https://example.com/policy"}]})");
    StartUp();
    const Task<> flow = Get<IGdprService>().StartAsync();
    // Refusing does not finish the flow: the dialog comes back, and only the later acceptance is
    // uploaded, hence the single answer below.
    Press("Not now");
    runtime->StepFor(1s);
    Testing::Tap(*Alert()->GetNode().FindDescendant("Links"));
    EXPECT_EQ(Device::LastOpenedUrl(), "https://example.com/policy");
    Press("Accept");

    ASSERT_TRUE(StepUntil([&] { return flow.IsDone(); }));
    EXPECT_THAT(Answers("personalised-ads-and-ua"), SizeIs(1));
    EXPECT_EQ(Get<IGdprService>().StartAsync().Status(), TaskStatus::Succeeded);
}

TEST_F(PrivacyTest, AnErasureIsAnnouncedAtTheNextStartWhereItCanBeCancelled) {
    StartUp();
    YelnFramework::EraseUser();
    EXPECT_THAT(AwaitAlert(), HasSubstr("will be erased on"));

    Launch();
    Start();
    EXPECT_THAT(AwaitAlert(), HasSubstr("will be erased on"));
    EXPECT_TRUE(Await(Get<IPrivacyService>().IsErasureRequested()));
    Press("Cancel Erasure");
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady, 2s));
    EXPECT_FALSE(Await(Get<IPrivacyService>().IsErasureRequested()));
    Launch();
    EXPECT_TRUE(StartsWithoutAnAlert());
}

TEST_F(PrivacyTest, TcfConsentIsAskedOnceBackedUpAndRestoredOnAnotherDevice) {
    EnableTcf();
    Start();
    Press("Accept");
    Press("Accept all");
    ASSERT_TRUE(StepUntil(YelnFramework::IsReady));
    EXPECT_EQ(Preferences::GetString(TcfKeys::PurposeConsents), "11111111111");

    ASSERT_TRUE(YelnFramework::IsOptionsDialogRequired());
    const Task<> options = YelnFramework::OnShowOptionsDialogButtonClicked();
    Press("Personalised");
    EXPECT_FALSE(options.IsDone());
    Press("Save choices");
    // Two answers are due, one from accepting all and one from saving the choices. The wait names
    // the upload as well as the task, so that the second answer has arrived before the next
    // launch.
    ASSERT_TRUE(StepUntil([&] { return options.IsDone() && Answers("tcf").size() == 2; }));
    const auto tcString = Inspector::GetTcfString();

    Launch();
    EXPECT_TRUE(StartsWithoutAnAlert());
    Launch();
    // Wiping the local TCF data makes this device look like a new one, so the string has to come
    // back from the backup. It must bring the edited choices, with digits two to six off, and not
    // the first answer of eleven ones.
    Inspector::ClearData();
    EXPECT_TRUE(StartsWithoutAnAlert());
    EXPECT_EQ(Inspector::GetTcfString(), tcString);
    EXPECT_EQ(Preferences::GetString(TcfKeys::PurposeConsents), "10000011111");
    EXPECT_THAT(Answers("tcf"), SizeIs(2)) << "nothing new to upload";
}

TEST_F(PrivacyTest, ABackupNeverTurnsAChildIntoAnAdult) {
    StartUp();
    const Task<> refusal = Get<IConsentsService>().UpdateAnswerAsync("tcf", Consents::Answer::No);
    ASSERT_TRUE(StepUntil([&] { return refusal.IsDone(); }));
    EnableTcf();
    Launch();
    // The stored answer is no, while the consent store now says yes; the start must bring up no
    // dialog and must not turn the no into a yes.
    Get<StandIns::ConsentStore>().Record({true});

    EXPECT_TRUE(StartsWithoutAnAlert());
    EXPECT_THAT(Answers("tcf").back().at("properties"), SizeIs(3));
    EXPECT_EQ(Consents::GetTcfConsent()->Answer, Consents::Answer::No);
}

TEST_F(PrivacyTest, ATcStringsTimeIsItsCreationOrTheEpoch) {
    const auto milliseconds = [](std::string_view text) {
        return TcfConsent::ConsentsHelper::DecodeBase64Time(text).time_since_epoch().count();
    };
    // The first character is the version and the next six hold the creation time in tenths of a
    // second, six bits each: BB is 1 * 64 + 1 = 65 tenths, or 6500 milliseconds.
    EXPECT_EQ(milliseconds("CAAAABBxyz"), 6500);
    // Empty, one character too short, a time of zero, and a character outside the alphabet: these
    // give the epoch rather than an error.
    for (const char* timeless : {"", "CAAAAB", "CAAAAAAxyz", "CB*AAABxyz"}) EXPECT_EQ(milliseconds(timeless), 0);

    Get<StandIns::ConsentStore>().Record({true});
    // The string keeps tenths of a second, so it may lag behind the clock by up to 100
    // milliseconds.
    EXPECT_NEAR(milliseconds(Inspector::GetTcfString().value()), Time::UtcNow().time_since_epoch() / 1ms, 100);
}

/// Answers only when, and from wherever, a test calls its listener.
struct ScriptedLibrary : IConsentLibrary {
    void SetLoggingEnabled(bool) override {}
    void SetDebugSettings(bool, bool, bool) override {}
    void ClearDebugSettings() override {}
    void Initialize(bool, Listener given) override { listener = std::move(given); }
    void ShowDialog(bool, Listener given) override { listener = std::move(given); }
    bool IsDialogRequired() const override { return true; }
    bool IsOptionsDialogRequired() const override { return true; }
    int GetStatus() const override { return status; }

    // Shared by Initialize and ShowDialog, so a later call replaces the listener of an earlier one
    // and a test answers the latest.
    Listener listener;
    int status = 2;
};

class TcfBridgeTest : public PrivacyTest {
protected:
    void SetUp() override {
        StartUp();
        consent.emplace(YelnFramework::GetCurrentSession()->GetAdaptee(), library);
        consent->StatusChanged.Subscribe(&*consent,
                                         [this](auto&, auto status) { events.emplace_back(EnumName(status)); });
        consent->DialogShowing.Subscribe(&*consent, [this](auto&, bool) { events.emplace_back("showing"); });
        consent->DialogDismissed.Subscribe(&*consent, [this](auto&, bool) { events.emplace_back("dismissed"); });
    }
    /// Lets a thread of the library's report success with that status.
    TcfConsent::Result Finish(const Task<TcfConsent::Result>& task, int status) {
        // The thread is joined before the wait begins, so the answer has been handed over by then;
        // the stepping in Await lets the main thread take it up.
        std::thread(library.listener.onSuccess, status).join();
        return Await(task);
    }

    ScriptedLibrary library;
    std::optional<TcfConsent::Consent> consent;
    std::vector<std::string> events;
};

TEST_F(TcfBridgeTest, ADialogIsReportedInOrderAndRefusesASecond) {
    EXPECT_EQ(consent->ShowDialogAsync(false, {}).Result().ErrorCode, ErrorCode::NotInitialized);
    ASSERT_TRUE(Finish(consent->InitializeAsync(nullptr, {}), 2));

    const auto dialog = consent->ShowDialogIfRequiredAsync({});
    library.listener.onDialogShowing();  // From the main thread, which must not wait for itself.
    EXPECT_EQ(consent->ShowDialogAsync(true, {}).Result().ErrorCode, ErrorCode::DialogAlreadyShowing);
    // While the dialog is up this counts as a success at once, unlike the request above, and it
    // raises no second showing event.
    EXPECT_TRUE(consent->ShowDialogIfRequiredAsync({}).Result());
    EXPECT_TRUE(Finish(dialog, 3));

    EXPECT_THAT(events, ElementsAre("Required", "showing", "dismissed", "Obtained"));
    // The two refused calls, not initialised and already showing, each leave one error.
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

TEST_F(TcfBridgeTest, AnUnknownStatusEndsTheWaitWithAFailure) {
    // The task has to finish with a failure and not stay pending; asked for directly below, the
    // same value throws instead.
    EXPECT_EQ(Finish(consent->InitializeAsync(nullptr, {}), 4).ErrorCode, ErrorCode::Native);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Native: Value is not a valid Status.")));
    library.status = 4;
    EXPECT_THROW(consent->GetStatus(), std::out_of_range);
}

TEST_F(TcfBridgeTest, AnAnswerAfterCancellationOrDestructionChangesNothing) {
    std::stop_source cancellation;
    const auto cancelled = consent->InitializeAsync(nullptr, cancellation.get_token());
    // The answer is in before the stop request, but it takes effect only when the runtime steps,
    // so the cancellation wins and no status event is raised.
    library.listener.onSuccess(3);
    cancellation.request_stop();
    runtime->Step();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);

    const auto disposed = consent->InitializeAsync(nullptr, {});
    consent->Dispose();
    runtime->Step();
    EXPECT_EQ(disposed.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(consent->InitializeAsync(nullptr, {}).Result().ErrorCode, ErrorCode::AlreadyDisposed);
    consent.reset();
    // The library still holds the listener of a bridge that is gone; calling it must not reach the
    // destroyed object.
    library.listener.onSuccess(3);
    runtime->Step();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(PrivacyTest, ALibraryThatKeepsForgettingItsInitialisationIsTriedTwice) {
    struct ForgetfulLibrary : ScriptedLibrary {
        // Success is reported from inside the call, before Initialize returns, and each dialog
        // then fails as not initialised, so without a limit the retries would go on for ever.
        void Initialize(bool, Listener given) override { given.onSuccess(2); }
        void ShowDialog(bool, Listener given) override {
            ++attempts;
            given.onError(0, static_cast<int>(ErrorCode::NotInitialized), "Not yet");
        }
        int attempts = 0;
    } forgetful;
    consentLibrary = &forgetful;
    EnableTcf();
    Launch();

    StartUp();
    EXPECT_EQ(forgetful.attempts, 2);
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

}  // namespace
}  // namespace YelnGames::Framework
