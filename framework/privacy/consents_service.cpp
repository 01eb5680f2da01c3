/*
 * Keeps the player's consent list in step with the backend. `StartAsync` makes the client and
 * fetches the first list; answers and ages go out through `Send`, whose reply brings a whole new
 * list. A successful reply replaces `consents_`, so a pointer from `GetConsent` must not be held
 * across a request. A failed request leaves the list as it was.
 */
#include "framework/privacy/consents_service.h"

#include "engine/async/waits.h"
#include "framework/backend/client/errors.h"
#include "framework/core/common/yeln_log.h"
#include "framework/privacy/dialog_adapter_factory.h"

namespace YelnGames::Framework {
namespace {

using Harbex::Consents;

constexpr std::string_view kTag = "ConsentsService";

// Builds the error without throwing it: `Refresh` throws it, `Send` stores it in a task.
std::runtime_error RequestFailure(Consents::ErrorCode code, const std::string& message) {
    return std::runtime_error(
        fmt::format("Error when requesting consents: Code {}: {}", Harbex::CodeName(code), message));
}

}  // namespace

Task<> ConsentsService::StartAsync() {
    client_ = std::make_unique<Consents>(sessionProvider_.Get().GetAdaptee());
    // The client must exist by now, since `Refresh` goes through `Client()`, which throws without
    // one.
    co_await Timeout(RefreshAsync(), kPrivacyStepLimit);
}

Task<> ConsentsService::RefreshAsync() {
    const CompletionSource<> answered;
    const auto onAnswer = [answered] { answered.SetResult(); };
    // The same callback serves both outcomes, so a failed fetch ends the wait normally.
    Refresh(onAnswer, onAnswer);
    co_await answered.GetTask();
}

void ConsentsService::Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) {
    Client().GetConsents(
        cultureInfo_.Name(),
        [this, onSuccess](const std::vector<Consents::Consent>& consents) {
            consents_ = consents;
            if (onSuccess) onSuccess();
        },
        [onFailed](Consents::ErrorCode code, const std::string& message) {
            // This has to come before the throw, which leaves the callback; otherwise
            // `RefreshAsync` would go on waiting after a failure.
            if (onFailed) onFailed();
            // The client catches and logs it.
            throw RequestFailure(code, message);
        });
}

const Consents::Consent* ConsentsService::GetConsent(std::string_view consentId) const {
    return Consents::Find(consents_, consentId);
}

Task<> ConsentsService::UpdateAnswerAsync(std::string consentId, Consents::Answer answer) {
    debug_.Log(kTag, fmt::format("Update answer: ({}: {}).", consentId, EnumName(answer)));
    // The request carries the version of the listed consent, so the lookup comes first. The
    // pointer leads into `consents_` and is not used after the await, when the reply has replaced
    // the list.
    const Consents::Consent* consent = GetConsent(consentId);
    if (!consent) throw std::runtime_error("There is no consent named " + consentId + ".");
    const Task<> sent = Send([&](auto onSuccess, auto onError) {
        Client().UpdateAnswer(consentId, consent->Version, answer, onSuccess, onError);
    });
    co_await sent;
}

Task<> ConsentsService::SetPlayerAgeAsync(int age) {
    // The age itself stays out of the log.
    debug_.Log(kTag, "Set player age.");
    const Task<> sent = Send([&](auto onSuccess, auto onError) { Client().SetPlayerAge(age, onSuccess, onError); });
    co_await sent;
}

// Runs `request` before it returns, so the callers' lambdas can capture locals by reference.
// Unlike in `RefreshAsync`, an error reply fails the task.
Task<> ConsentsService::Send(const Request& request) {
    const CompletionSource<> answered;
    request(
        [this, answered](const std::vector<Consents::Consent>& consents) {
            consents_ = consents;
            answered.SetResult();
        },
        [answered](Consents::ErrorCode code, const std::string& message) {
            answered.SetException(RequestFailure(code, message));
        });
    return answered.GetTask();
}

Consents& ConsentsService::Client() const {
    if (!client_) throw std::logic_error("The consents service has not been started.");
    return *client_;
}

std::string ConsentExtensions::GetSectionUrl(const Consents::Consent* consent, std::string_view sectionId) {
    // A null consent is accepted, so the result of `GetConsent` can be passed straight in.
    const Consents::Section* section = consent ? consent->FindSection(sectionId) : nullptr;
    return section ? section->Url : "";
}

void ConsentExtensions::OpenSection(IApplicationAdapter& application, const Consents::Consent* consent,
                                    std::string_view sectionId) {
    if (const std::string url = GetSectionUrl(consent, sectionId); !url.empty()) application.OpenURL(url);
}

}  // namespace YelnGames::Framework
