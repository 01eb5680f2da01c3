/*
 * Runs the consent flow on top of the TCF bridge. StartAsync first waits for the app
 * configuration, because that decides whether the dialog is enabled at all, then creates and
 * initialises a consent object, and last shows the dialog if the caller allows it. The newest
 * object in the list is the one that Current gives and the other methods ask. Failed results
 * become exceptions in Initialize, but are logged when they come from the dialog.
 */
#include "framework/privacy/tcf_consent_service.h"

#include "engine/async/waits.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_exception.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/privacy/dialog_adapter_factory.h"
#include "framework/privacy/tcf/consent.h"

namespace YelnGames::Framework {
namespace {

using TcfConsent::ErrorCode;

constexpr std::string_view kTag = "TcfConsentService";
constexpr Seconds kConfigurationPatience = 5s;

/// The log line for a failure. Throws for a code that the bridge does not define.
std::string Explain(ErrorCode code, std::string_view message) {
    if (!IsKnown(code)) throw std::out_of_range("Unknown TCF consent error code " + NameOf(code));
    return fmt::format("({}) {}", NameOf(code), message);
}

}  // namespace

// Subscribers get the inner consent object as the sender, not this adapter.
ConsentAdapter::ConsentAdapter(std::unique_ptr<IConsent> consent) : consent_(std::move(consent)) {
    consent_->StatusChanged.Subscribe(this,
                                      [this](IConsent& sender, auto status) { StatusChanged.Fire(sender, status); });
    consent_->DialogShowing.Subscribe(this,
                                      [this](IConsent& sender, bool options) { DialogShowing.Fire(sender, options); });
    consent_->DialogDismissed.Subscribe(
        this, [this](IConsent& sender, bool options) { DialogDismissed.Fire(sender, options); });
}

std::unique_ptr<IConsentAdapter> ConsentAdapterFactory::Create() const {
    return std::make_unique<ConsentAdapter>(TcfConsent::ConsentFactory::Create(sessionProvider_.Get().GetAdaptee()));
}

// Initialisation runs even when the caller does not want the dialog. A failed result is logged and
// ends the flow, whereas a timeout of the initialisation goes on to the caller.
Task<> TcfConsentService::StartAsync(bool isTcfConsentDialogEnabled) {
    co_await ReadAppConfiguration();
    try {
        co_await Timeout(Initialize(), kPrivacyStepLimit);
    } catch (const HarbexException<ErrorCode>& error) {
        debug_.LogWarning(kTag, Explain(error.ErrorCode(), error.what()));
        co_return;
    }
    if (isTcfConsentDialogEnabled) co_await ObtainTcfConsent();
}

Task<> TcfConsentService::ReadAppConfiguration() {
    const auto isFetched = [this] {
        return appConfiguration_.CurrentAppConfigStatus() == HarbexAppConfiguration::AppConfigStatus::Fetched;
    };
    try {
        const Task<> fetched = Timeout(WaitUntil(isFetched, cancellation_.get_token()), kConfigurationPatience);
        co_await fetched;
        isDialogEnabled_ = settings_.TcfConsentDialogEnabled;
    } catch (const TimeoutError&) {
        // The flag keeps its value, initially true, so the flow goes on after a timeout.
        debug_.LogError(kTag, "Reading app configuration operation time out!");
    }
}

Task<> TcfConsentService::Initialize() {
    if (!isDialogEnabled_) co_return;
    // The object joins the list before it is initialised, so it is the current one even if that
    // fails.
    consents_.push_back(consentFactory_.Create());
    const auto initialization = Current()->InitializeAsync(nullptr, cancellation_.get_token());
    const TcfConsent::Result result = co_await initialization;
    if (!result) throw HarbexException<ErrorCode>(result.ErrorCode, result.ErrorMessage);
    debug_.Log(kTag, "Initialization operation completed successfully.");
}

Task<> TcfConsentService::ObtainTcfConsent() {
    if (!isDialogEnabled_) co_return;
    if (!Current()) co_await Initialize();

    // Two rounds at most. If the first ends in NotInitialized, a new object is created and Current
    // gives that one in the second; a second NotInitialized is logged and ends the flow.
    for (bool isRetry = false;; isRetry = true) {
        const auto dialog = Current()->ShowDialogIfRequiredAsync(cancellation_.get_token());
        const TcfConsent::Result result = co_await dialog;
        // A failure that carries the code None ends the flow without a log line.
        if (result || result.ErrorCode == ErrorCode::None) co_return;
        if (result.ErrorCode != ErrorCode::NotInitialized || isRetry) {
            debug_.LogError(kTag, Explain(result.ErrorCode, result.ErrorMessage));
            co_return;
        }
        co_await Timeout(Initialize(), kPrivacyStepLimit);
    }
}

bool TcfConsentService::IsOptionsDialogRequired() const {
    return isDialogEnabled_ && Current() && Current()->IsOptionsDialogRequired();
}

// The task tells when the dialog has ended, not whether it succeeded.
Task<> TcfConsentService::OnShowOptionsDialogButtonClicked() {
    if (!isDialogEnabled_ || !Current()) return {};
    return Current()->ShowDialogAsync(/*isOptionsDialog=*/true, cancellation_.get_token());
}

bool TcfConsentService::IsConsentGiven() const {
    if (!Current()) return false;
    // Asking has a side effect: GetStatus raises StatusChanged, so a handler of that event should
    // not call this method.
    const TcfConsent::Status status = Current()->GetStatus();
    return status == TcfConsent::Status::Obtained || status == TcfConsent::Status::NotRequired;
}

}  // namespace YelnGames::Framework
