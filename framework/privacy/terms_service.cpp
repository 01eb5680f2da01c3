/*
 * Brings the player to accept the terms of service and records the answer. Each round creates a
 * dialog, asks it for the known state and shows it only if the terms are not accepted yet.
 */
#include "framework/privacy/terms_service.h"

#include "engine/async/waits.h"
#include "framework/backend/harbex_exception.h"

namespace YelnGames::Framework {

Task<TosState> TosDialogExtensions::InitializeAsync(Harbex::TosDialog& dialog) {
    return Bridge<TosState>(dialog, [&](auto... callbacks) { dialog.Initialize(callbacks...); });
}

Task<TosState> TosDialogExtensions::ShowAsync(Harbex::TosDialog& dialog) {
    // Show takes a single callback, so the error callback goes unused.
    return Bridge<TosState>(dialog, [&](auto onDismissed, auto) { dialog.Show(onDismissed); });
}

Task<> TermsService::StartAsync() {
    return Timeout(ProcessToSApprovalAsync(), kPrivacyStepLimit);
}

Task<> TermsService::ProcessToSApprovalAsync() {
    while (!accepted_) {
        // The reference is to the dialog itself, not to its slot, so it holds when the vector
        // grows.
        IAsyncTosDialogAdapter& dialog = *dialogs_.emplace_back(factory_.Create());
        const TosState known = co_await dialog.InitializeAsync();
        // Returns without setting accepted_, so a later start asks a new dialog again.
        if (known == TosState::TosStateAccepted) co_return;

        const TosState answer = co_await dialog.ShowAsync();
        // A refusal starts another round with a fresh dialog.
        if (answer == TosState::TosStateNotAccepted) continue;
        if (answer != TosState::TosStateAccepted)
            throw std::out_of_range("The terms dialog ended in an unknown state.");
        // Set first, so that a failed send does not bring the dialog back.
        accepted_ = true;
        const Task<> sent = consents_.UpdateAnswerAsync(TosConstants::TosId, Harbex::Consents::Answer::Yes);
        co_await sent;
    }
}

void TermsService::RedirectToTermsOfService() {
    ConsentExtensions::OpenSection(application_, consents_.GetConsent(TosConstants::TosId),
                                   TosConstants::TosButtonLinkSectionId);
}

}  // namespace YelnGames::Framework
