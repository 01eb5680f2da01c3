#include "engine/base/culture.h"
#include "engine/net/http.h"
#include "engine/storage/database.h"
#include "framework/backend/client/privacy_dialogs.h"
#include "framework/backend/harbex_exception.h"
#include "framework/core/common/http_utils.h"
#include "tests/framework/backend/backend_fixture.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using Harbex::Consents;
using Harbex::Eraser;
using Harbex::ErasureDialog;
using Harbex::TosDialog;
using ConsentList = std::vector<Consents::Consent>;
using enum TosDialog::TosState;

// Nothing is drawn and nothing is answered until the test calls `press`, so a dialog stays open as
// long as a test needs it. `shown` is a copy that survives the dismissal, which lets tests read
// title and buttons afterwards; the next dialog overwrites both members.
struct RecordingPresenter : Harbex::INativeDialogPresenter {
    void Show(const Harbex::NativeDialog& dialog, std::function<void(std::size_t)> onButton) override {
        shown = dialog;
        press = std::move(onButton);
    }

    Harbex::NativeDialog shown;
    // Empty until the first dialog comes up, which is how a test tells that none was shown. It is
    // not cleared after a press.
    std::function<void(std::size_t)> press;
};

class PrivacyClientTest : public BackendTest {
protected:
    PrivacyClientTest() {
        Harbex::Application::SetDialogPresenter(presenter);
        LogIn();
    }

    // The client is a local captured by reference, so the wait has to finish inside this method.
    // Tests also call it for its side effect: the static queries on Consents answer from what the
    // fetch left behind.
    ConsentList Fetch() {
        Consents client(Session());
        return Await(Bridge<ConsentList>(client, [&](auto... callbacks) { client.GetConsents("", callbacks...); }));
    }
    Eraser::Erasure Erase() {
        Eraser eraser(Session());
        return Await(Bridge<Eraser::Erasure>(eraser, [&](auto... callbacks) { eraser.RequestErasure(callbacks...); }));
    }
    template <class Result, class Dialog>
    Result Initialize(Dialog& dialog) {
        return Await(Bridge<Result>(dialog, [&](auto... callbacks) { dialog.Initialize(callbacks...); }));
    }
    // Result can't be deduced from the arguments, so callers name what the dismissal delivers: a
    // state for the terms, void for an erasure.
    template <class Result, class Dialog>
    Result ShowAndPress(Dialog& dialog, std::size_t button) {
        const Task<Result> dismissed =
            Bridge<Result>(dialog, [&](auto onDismissed, auto) { dialog.Show(onDismissed); });
        // No step of the runtime lies between Show and this press, so the dialog has to reach the
        // presenter synchronously. Otherwise an empty or an earlier callback would be called here.
        presenter->press(button);
        return Await(dismissed);
    }

    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

TEST_F(PrivacyClientTest, TheAgeAndTheRecordsDecideWhatThePlayerMayUse) {
    using enum Consents::Fev;
    // Without records the answer is no, even though a session exists.
    EXPECT_FALSE(Consents::IsFeatureEligible(ATT));
    Fetch();
    EXPECT_TRUE(Consents::IsFeatureEligible(ATT));
    EXPECT_FALSE(Consents::ShouldPromptForAgeCheck());

    // The age check has no answer yet, so the defaults decide: ATT says yes and Surveys says no.
    // TextChat has no record here at all and is refused as well.
    WriteServerFile("consents.json", R"([{"consentId": "agecheck", "version": "7"},
        {"consentId": "agecheck-att", "version": "1", "minimumAge": 16, "properties": {"default-answer": "answer-yes"}},
        {"consentId": "agecheck-surveys", "version": "1", "properties": {"default-answer": "answer-no", "answer-enabled": "no"}},
        {"consentId": "payment-services-act", "version": "1"}])");
    EXPECT_FALSE(Fetch().at(2).AnswerEnabled);
    EXPECT_TRUE(Consents::ShouldPromptForAgeCheck());
    EXPECT_TRUE(Consents::IsPaymentServicesActApplicable());
    EXPECT_TRUE(Consents::IsFeatureEligible(ATT));
    EXPECT_FALSE(Consents::IsFeatureEligible(Surveys));
    EXPECT_FALSE(Consents::IsFeatureEligible(TextChat));

    Consents client(Session());
    // An age of 14 is below the minimum of 16 on the ATT record, so its default of yes stops
    // counting once the age is known.
    Await(Bridge<ConsentList>(client, [&](auto... callbacks) { client.SetPlayerAge(14, callbacks...); }));
    EXPECT_EQ(LastBody("consent/2").dump(),
              R"({"id":"agecheck","version":"7","answer":"YES","properties":{"age":"14"}})");
    EXPECT_FALSE(Consents::ShouldPromptForAgeCheck());
    EXPECT_FALSE(Consents::IsFeatureEligible(ATT));
}

TEST_F(PrivacyClientTest, TheDeviceCopyAnswersAfterAFailedFetchButNotForAnotherPlayer) {
    Fetch();
    Launch();
    LogIn();
    EXPECT_FALSE(Consents::IsTcfConsentReady());
    // The fetch still reports its error, but afterwards the copy saved by the first launch answers
    // the static queries.
    server.AddFault({.fault = BackendFault::Garbage, .times = 1});
    EXPECT_THAT([&] { Fetch(); },
                ThrowsMessage<HarbexException<Consents::ErrorCode>>(StrEq("Parse error: Malformed payload")));
    EXPECT_TRUE(Consents::IsTcfConsentReady());
    EXPECT_TRUE(Consents::GetTcfConsent());

    Launch();
    // A 402 on the refresh makes the client give up the saved account and register a new one,
    // whose player must not inherit the saved consent.
    server.AddFault({.pathPart = "refresh", .status = 402});
    LogIn();
    ASSERT_TRUE(StepUntil([&] { return Sessions().IsReady(); }));
    EXPECT_FALSE(Consents::GetTcfConsent());
}

TEST_F(PrivacyClientTest, TheTermsCountAsAcceptedOnlyOnceTheServerHasTheAnswer) {
    using State = TosDialog::TosState;
    TosDialog dialog(Session());
    // Shown before Initialize, the dialog answers at once with the unknown state and logs an
    // error, so no button has to be pressed.
    EXPECT_EQ(Await(Bridge<State>(dialog, [&](auto onDismissed, auto) { dialog.Show(onDismissed); })), TosStateUnknown);
    EXPECT_EQ(Initialize<State>(dialog), TosStateNotAccepted);

    // Button 1 only opens the terms in the browser; reading them is not accepting them.
    EXPECT_EQ(ShowAndPress<State>(dialog, 1), TosStateNotAccepted);
    EXPECT_THAT(presenter->shown.Buttons, ElementsAre("Accept", "Terms of Service"));
    EXPECT_THAT(Http::SendBlocking({.url = Device::LastOpenedUrl()}).body, HasSubstr("Terms of Service"));

    // The fault is used up by one request, so the first Accept fails on the server and the same
    // press succeeds the second time.
    server.AddFault({.status = 403, .times = 1});
    EXPECT_EQ(ShowAndPress<State>(dialog, 0), TosStateNotAccepted);
    EXPECT_EQ(ShowAndPress<State>(dialog, 0), TosStateAccepted);
    TosDialog later(Session());
    EXPECT_EQ(Initialize<State>(later), TosStateAccepted);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("without prior init"), HasSubstr("Failed to update answer: ")));

    WriteServerFile("consents.json", R"([{"consentId": "tos", "version": "2"}])");
    EXPECT_EQ(Initialize<State>(later), TosStateNotAccepted);
}

TEST_F(PrivacyClientTest, AScheduledErasureIsShownInThePlayersLanguageAndCanBeCancelled) {
    // A tag with region and variant still has to find the German text.
    ErasureDialog dialog(Session(), "de_CH-1996");
    EXPECT_THAT([&] { Initialize<void>(dialog); }, ThrowsMessage<std::runtime_error>(StrEq("Not scheduled")));
    const Eraser::Erasure erasure = Erase();
    // Both times are in seconds, and 30 days make 2,592,000 of them.
    EXPECT_EQ(erasure.ScheduledErasure - erasure.Created, 30 * 24 * 3600);

    Initialize<void>(dialog);
    ShowAndPress<void>(dialog, 0);
    const std::string date =
        Culture::Current().FormatShortDateTime(std::chrono::sys_seconds(1s * erasure.ScheduledErasure));
    EXPECT_THAT(presenter->shown.Title, EndsWith("am " + date + " gelöscht"));
    EXPECT_FALSE(dialog.GetErasureCompleted());
    EXPECT_THAT([&] { Initialize<void>(dialog); }, ThrowsMessage<std::runtime_error>(StrEq("Not scheduled")));
}

TEST_F(PrivacyClientTest, TheErasureDateTakesThePlaceOfEachMarkAndTheRestOfTheTextStays) {
    // Only the exact mark {0} is replaced. Doubled braces are no escape here: {{0}} becomes the
    // date inside one pair of braces, while {1} and %s stay as they are.
    Assets::Define("harbex-l10n/erasure",
                   R"({"zz": {"title": "{0} {1} %s {{0}} {0}", "body": "", "buttonCancel": "No"}})");
    const Eraser::Erasure erasure = Erase();
    ErasureDialog dialog(Session(), "zz");
    Initialize<void>(dialog);
    ShowAndPress<void>(dialog, 0);
    const std::string date =
        Culture::Current().FormatShortDateTime(std::chrono::sys_seconds(1s * erasure.ScheduledErasure));
    EXPECT_EQ(presenter->shown.Title, date + " {1} %s {" + date + "} " + date);
}

TEST_F(PrivacyClientTest, AnErasureThatFellDueCannotBeCancelled) {
    Erase();
    ErasureDialog dialog(Session(), "xx");
    Initialize<void>(dialog);
    // The erasure falls due after Initialize, so the dialog still offers to cancel and learns only
    // from the failed attempt that it is too late.
    Database(folder.Path() / "server/backend.db").Run("UPDATE erasures SET due = 0");
    ShowAndPress<void>(dialog, 0);
    EXPECT_THAT(presenter->shown.Buttons, ElementsAre("Cancel Erasure"));
    EXPECT_TRUE(dialog.GetErasureCompleted());
    EXPECT_THAT([&] { Initialize<void>(dialog); },
                ThrowsMessage<std::runtime_error>(StrEq("Player was already erased")));
}

TEST_F(PrivacyClientTest, ThePrivacyPageGetsTheTokenOnTheConfiguredServerAlone) {
    // Space and ampersand must be escaped in the query; a bare & in "c&d" would start another
    // parameter.
    Harbex::PrivacyWeb::Open(Session(), "en_EN", {{"a b", "c&d"}});
    EXPECT_THAT(Device::LastOpenedUrl(), EndsWith("&locale=en_EN&a%20b=c%26d"));
    EXPECT_THAT(Http::SendBlocking({.url = Device::LastOpenedUrl()}).body, HasSubstr(*Session().GetAccountId()));
    // The second base begins with the configured server's URL, but its host is example.com,
    // because what stands before the @ is user information. Comparing prefixes would take it for
    // the configured server.
    for (const std::string& base : {std::string("https://example.com"), server.Url() + "@example.com"}) {
        Harbex::PrivacyWeb::OpenCustom(Session(), "", base);
        EXPECT_THAT(Device::LastOpenedUrl(), StartsWith(base + "/privacyweb/index.html?appId="));
    }
}

TEST_F(PrivacyClientTest, AnErasureOrderedOnThePrivacyPageIsFoundByTheSessionsCheck) {
    Await(Sessions().CheckErasure());
    EXPECT_FALSE(presenter->press);

    Sessions().EraseUser();
    ASSERT_THAT(Device::LastOpenedUrl(), EndsWith("&locale=en_EN&scrollToErasure=true"));
    EXPECT_THAT(HttpUtils::SendSync(HttpUtils::Get(Device::LastOpenedUrl())).body, HasSubstr("/privacyweb/erase"));
    // Sends what the page's form would send: the session's token as a form field, hence the
    // content type set by hand.
    HttpRequest form = HttpUtils::Post(server.Url() + "/privacyweb/erase", "token=" + Session().GetAccessToken().Token);
    form.headers.Set("Content-Type", "application/x-www-form-urlencoded");
    EXPECT_THAT(HttpUtils::SendSync(form).body, HasSubstr("going to be erased"));

    // The check can't finish before a button is pressed, so its task is kept and the runtime is
    // stepped until the dialog appears.
    const Task<> check = Sessions().CheckErasure();
    ASSERT_TRUE(StepUntil([&] { return presenter->press != nullptr; }));
    presenter->press(0);
    Await(check);
    EXPECT_EQ(Count("player/cancel"), 1);
}

}  // namespace
}  // namespace YelnGames::Framework
