#pragma once

#include "engine/sdk/consent_library.h"
#include "framework/privacy/tcf/consents_helper.h"
#include "framework/privacy/tcf/linked_operation.h"

namespace Harbex::TcfConsent {

/// Turns the consent library's calls and callbacks into tasks and events. The library calls back on a thread of its
/// own, where nothing happens but handing the news to the main thread.
class Consent : public Object, public IConsent {
public:
    Consent(Session& session, IConsentLibrary& library) : library_(library), consentsHelper_(session) {}

    bool IsLoggingEnabled() const override { return Log::IsEnabled; }
    void SetIsLoggingEnabled(bool enabled) override;
    Task<Result> InitializeAsync(std::shared_ptr<const Settings> settings, std::stop_token cancellationToken) override;
    Task<Result> ShowDialogAsync(bool isOptionsDialog, std::stop_token cancellationToken) override;
    Task<Result> ShowDialogIfRequiredAsync(std::stop_token cancellationToken) override;
    bool IsDialogRequired() override;
    bool IsOptionsDialogRequired() override;
    Status GetStatus() override;
    /// Cancels every pending operation. Final.
    void Dispose();

private:
    /// A call into the library. It lives in the coroutine that waits for it; the listener holds it weakly.
    struct Call : LinkedOperation<Result> {
        using LinkedOperation::LinkedOperation;

        std::function<void()> onDialogShowing;
        /// Runs before the waiter goes on.
        std::function<void(const Result&, Status)> onEnded;
    };

    IConsentLibrary::Listener ListenerFor(const std::shared_ptr<Call>& call);
    void EndCall(const Call& call, int status, Result result);
    void OnInitializationEnded(const Result& result);
    void OnDialogEnded(bool isOptionsDialog, const Result& result, Status status, std::stop_token token);
    const DebugSettings* Debug() const { return dynamic_cast<const DebugSettings*>(settings_.get()); }
    bool AreBackupsEnabled() const { return !Debug() || Debug()->EnableBackups; }

    void ReportStatus(Status status);
    void ReportShowing(bool isOptionsDialog);
    void ReportDismissal(bool isOptionsDialog);

    IConsentLibrary& library_;
    std::stop_source cancellation_;
    ConsentsHelper consentsHelper_;
    std::shared_ptr<const Settings> settings_;
    Status lastStatus_ = Status::Unknown;
    bool isDisposed_ = false;
    bool isInitialized_ = false;
    bool isDialogShowing_ = false;
};

class ConsentFactory {
public:
    /// Over the library that is bound in the root container.
    static std::unique_ptr<IConsent> Create(Session& session);
};

}  // namespace Harbex::TcfConsent
