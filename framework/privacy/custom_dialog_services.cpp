/*
 * Runs the age check and the advert consent: a fresh dialog says whether it is required, is shown,
 * and its result goes to the consents service.
 */
#include "framework/privacy/custom_dialog_services.h"

#include "engine/async/waits.h"

namespace YelnGames::Framework {

using Answer = Harbex::Consents::Answer;

Task<bool> CustomGdprDialogAdapter::InitializeAsync() {
    // With no such consent on the list, as after a failed first fetch, the dialog is not required.
    const Harbex::Consents::Consent* consent = consents_.GetConsent(GdprService::ConsentId);
    return Task<bool>::FromResult(consent && consent->Answer == Answer::NotAnswered);
}

Task<> FevService::ProcessAgeCheckAsync() {
    const auto dialog = factory_.Create();
    const bool isRequired = co_await Timeout(dialog->InitializeAsync(), kPrivacyStepLimit);
    if (!isRequired) co_return;
    const int age = co_await dialog->ShowAsync();
    co_await consents_.SetPlayerAgeAsync(age);
}

Task<> GdprService::StartAsync() {
    // A refusal is not sent: answers of false, then true make two dialogs and one `Yes`.
    for (bool accepted = false; !accepted;) {
        const auto dialog = factory_.Create();
        const bool isRequired = co_await Timeout(dialog->InitializeAsync(), kPrivacyStepLimit);
        if (!isRequired) co_return;
        accepted = co_await dialog->ShowAsync();
    }
    const Task<> sent = consents_.UpdateAnswerAsync(ConsentId, Answer::Yes);
    co_await Timeout(sent, kPrivacyStepLimit);
}

void GdprService::RedirectToSection(std::string_view sectionId) {
    ConsentExtensions::OpenSection(application_, consents_.GetConsent(ConsentId), sectionId);
}

}  // namespace YelnGames::Framework
