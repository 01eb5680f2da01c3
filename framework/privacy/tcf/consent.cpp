/*
 * Drives a consent library's initialisation and dialogs as awaitable tasks, and announces status
 * and dialog changes as events. Each operation makes a `Call` with its cancellation and outcome,
 * gives the library a listener for it, and awaits the outcome. Library callbacks move to the main
 * thread, where `EndCall` runs the operation's own ending, completes the outcome and then reports
 * the status. A dialog needs a successful initialisation first, and after `Dispose` both
 * operations are refused.
 */
#include "framework/privacy/tcf/consent.h"

#include <fmt/format.h>

#include "engine/base/enums.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"

namespace Harbex::TcfConsent {
namespace {

constexpr const char* kInvalidStatus = "Value is not a valid Status.";

bool IsStatus(int value) {
    return !EnumName(static_cast<Status>(value)).empty();
}

// Throws for a number that names no status, so `IsDialogRequired` and `GetStatus` can throw on
// what the library returns. `EndCall` checks the number first and turns a bad one into a failed
// result.
Status IntToStatus(int value) {
    if (!IsStatus(value)) throw std::out_of_range(kInvalidStatus);
    return static_cast<Status>(value);
}

// A refusal reaches the caller as a failed result and not as an exception. The log line names the
// operation, while the message goes into the result.
Result Refuse(std::string_view logLine, ErrorCode code, const char* message) {
    Log::Error(logLine);
    return Result::Failure(code, message);
}

}  // namespace

std::unique_ptr<IConsent> ConsentFactory::Create(Session& session) {
    return std::make_unique<Consent>(session, Runtime::Current().RootContainer().Resolve<IConsentLibrary>());
}

void Consent::SetIsLoggingEnabled(bool enabled) {
    // This switch is shared and not a member, so it affects the logging of other `Consent` objects
    // too.
    Log::IsEnabled = enabled;
    library_.SetLoggingEnabled(enabled);
}

Task<Result> Consent::InitializeAsync(std::shared_ptr<const Settings> settings, std::stop_token cancellationToken) {
    if (isDisposed_) {
        co_return Refuse("Failed to initialize TCF consent because class has already been disposed.",
                         ErrorCode::AlreadyDisposed, "Object has been disposed.");
    }
    if (!settings) {
        Log::Info("No settings provided to initialize TCF consent. Default settings will be used.");
        settings = std::make_shared<Settings>();
    }
    Log::Info(fmt::format("Initializing TCF consent with settings: {}.", settings->ToString()));
    // Cleared before the first await, so a dialog requested while initialisation is being repeated
    // is refused. It becomes true again only when the library reports success.
    isInitialized_ = false;
    settings_ = settings;

    // The call follows two tokens: the object's own, which `Dispose` stops, and the caller's.
    const auto call = std::make_shared<Call>(cancellation_.get_token(), cancellationToken);
    const Task<> fetch = consentsHelper_.InitializeAsync(call->Token());
    co_await fetch;
    const bool isChild = Debug() ? Debug()->IsChild : ConsentsHelper::IsChild();
    // The library's debug settings are either set or cleared on each run, so those from an earlier
    // initialisation do not linger.
    if (const DebugSettings* debug = Debug()) {
        library_.SetDebugSettings(debug->IsChild, debug->IsConsentLocation, debug->ClearData);
    } else {
        library_.ClearDebugSettings();
    }
    if (AreBackupsEnabled()) {
        // This sync is awaited, so it ends before the library is initialised.
        const Task<> sync = consentsHelper_.SyncTcfDataAsync(call->Token());
        co_await sync;
    }

    // Capturing the raw `this` relies on the callback running only from `EndCall`, which the
    // listener reaches through a handle that it has checked.
    call->onEnded = [this](const Result& result, Status) { OnInitializationEnded(result); };
    // The awaits above may take a while, and a call cancelled in the meantime is not passed to the
    // library.
    if (!call->IsCancelled()) library_.Initialize(isChild, ListenerFor(call));
    // The coroutine's frame keeps `call` alive during this wait. The listener holds it only
    // weakly.
    co_return co_await call->Outcome().GetTask();
}

void Consent::OnInitializationEnded(const Result& result) {
    isInitialized_ = result.IsSuccess;
    if (result) return Log::Info("Successfully initialized TCF consent.");
    Log::Error(fmt::format("Failed to initialize TCF consent: {}: {}.", NameOf(result.ErrorCode), result.ErrorMessage));
}

Task<Result> Consent::ShowDialogAsync(bool isOptionsDialog, std::stop_token cancellationToken) {
    if (isDisposed_) {
        co_return Refuse("Failed to show TCF consent dialog because class has already been disposed.",
                         ErrorCode::AlreadyDisposed, "Object has been disposed.");
    }
    if (!isInitialized_) {
        co_return Refuse("Failed to show TCF consent dialog because TCF consent has not been initialized.",
                         ErrorCode::NotInitialized, "Consent has not been initialized.");
    }
    if (isDialogShowing_) {
        co_return Refuse("Failed to show TCF consent dialog because a dialog is already showing.",
                         ErrorCode::DialogAlreadyShowing, "Dialog is already showing");
    }
    Log::Info(fmt::format("Showing TCF {} consent dialog.", isOptionsDialog ? "options" : "onboarding"));

    const auto call = std::make_shared<Call>(cancellation_.get_token(), cancellationToken);
    call->onDialogShowing = [this, isOptionsDialog] {
        ReportShowing(isOptionsDialog);
        // The dialog has no outcome yet, so the last reported status goes into the analytics.
        ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, /*isShowing=*/true, /*isSuccess=*/true, lastStatus_);
    };
    call->onEnded = [this, isOptionsDialog, cancellationToken](const Result& result, Status status) {
        OnDialogEnded(isOptionsDialog, result, status, cancellationToken);
    };
    library_.ShowDialog(isOptionsDialog, ListenerFor(call));
    co_return co_await call->Outcome().GetTask();
}

void Consent::OnDialogEnded(bool isOptionsDialog, const Result& result, Status status, std::stop_token token) {
    if (result) {
        Log::Info("Successfully showed and dismissed TCF consent dialog.");
    } else {
        Log::Error(fmt::format("Failed to show or dismiss TCF consent dialog: {}: {}", NameOf(result.ErrorCode),
                               result.ErrorMessage));
    }
    // Does nothing if the dialog was never reported as showing, so a failure before that point
    // fires no dismissal event. The analytics entry below is recorded in either case.
    ReportDismissal(isOptionsDialog);
    ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, /*isShowing=*/false, result.IsSuccess, status);
    // Started but not awaited, so the dialog's result does not wait for the backup.
    if (result && AreBackupsEnabled()) consentsHelper_.SyncTcfDataAsync(std::move(token));
}

IConsentLibrary::Listener Consent::ListenerFor(const std::shared_ptr<Call>& call) {
    // These run on the library's thread. They only copy the two weak references, which the main thread then follows.
    const auto end = [self = Handle(this), weakCall = std::weak_ptr(call)](int status, const Result& result) {
        MainThread::Post([=] {
            // A callback that arrives after the call or this object has gone is dropped.
            if (const auto pending = weakCall.lock(); pending && self) self->EndCall(*pending, status, result);
        });
    };
    const auto showing = [weakCall = std::weak_ptr(call)] {
        // The capture by reference relies on `Send` returning only after the lambda has run. The
        // lambda given to `Post` may run later and therefore copies what it needs.
        MainThread::Send([&weakCall] {
            const auto pending = weakCall.lock();
            if (pending && !pending->IsCancelled() && pending->onDialogShowing) pending->onDialogShowing();
        });
    };
    return {.onDialogShowing = showing,
            .onSuccess = [end](int status) { end(status, Result::Success()); },
            .onError =
                [end](int status, int error, std::string message) {
                    end(status, Result::Failure(static_cast<ErrorCode>(error), std::move(message)));
                }};
}

void Consent::EndCall(const Call& call, int status, Result result) {
    // Makes the first ending count: a callback for a cancelled or finished call changes nothing.
    if (call.IsCancelled() || call.Outcome().IsDone()) return;
    const bool isValid = IsStatus(status);
    // A number that names no status overrides even a success. `onSuccess` with such a number gives
    // `onEnded` a Native failure and Unknown, and no status change is reported.
    if (!isValid) result = Result::Failure(ErrorCode::Native, kInvalidStatus);
    const Status reported = isValid ? IntToStatus(status) : Status::Unknown;

    const Handle<Consent> self(this);
    // Runs before the outcome is set, so that the initialised and showing flags are up to date
    // when the waiting caller resumes. Either step can run code that destroys this object, hence
    // the handle checked before the status report.
    Guarded([&] { call.onEnded(result, reported); });
    call.Outcome().SetResult(std::move(result));
    if (self && isValid) ReportStatus(reported);
}

Task<Result> Consent::ShowDialogIfRequiredAsync(std::stop_token cancellationToken) {
    // Having nothing to show counts as success, and so does a dialog already on screen, which
    // `ShowDialogAsync` would refuse with an error.
    if (isDialogShowing_ || !IsDialogRequired()) co_return Result::Success();
    const Task<Result> dialog = ShowDialogAsync(/*isOptionsDialog=*/false, cancellationToken);
    co_return co_await dialog;
}

bool Consent::IsDialogRequired() {
    if (!isInitialized_) {
        Log::Error(
            "Attempting to check if TCF consent dialog is required before TCF consent is initialized. This operation "
            "is not supported and might return wrong or invalid information.");
    }
    const Status status = IntToStatus(library_.GetStatus());
    // These two conditions win over everything below. With debug settings present, NotRequired
    // still gives false, while Unknown gives true unless the dialog is disabled.
    if (status == Status::NotRequired || ConsentsHelper::IsDialogDisabled()) return false;
    return Debug() || status == Status::Required || ConsentsHelper::IsTcfDialogRequired();
}

bool Consent::IsOptionsDialogRequired() {
    if (!isInitialized_) {
        Log::Error(
            "Attempting to check if TCF options consent dialog is required before TCF consent is initialized. This "
            "operation is not supported and might return wrong or invalid information.");
    }
    // The library's answer is returned even before initialisation; the check above only logs.
    return library_.IsOptionsDialogRequired();
}

Status Consent::GetStatus() {
    if (!isInitialized_) {
        Log::Warn(
            "Attempting to access TCF consent status before TCF consent is initialized. This operation is supported "
            "but might return outdated information.");
    }
    const Status status = IntToStatus(library_.GetStatus());
    // Reading the status can therefore fire `StatusChanged` before this method returns.
    ReportStatus(status);
    return status;
}

void Consent::ReportStatus(Status status) {
    // Only a repeat of Unknown is silent. Going from Required to Required still logs and fires the
    // event.
    if (lastStatus_ == Status::Unknown && status == Status::Unknown) return;
    Log::Info(
        fmt::format("Notifying TCF consent status change from {} to {}.", EnumName(lastStatus_), EnumName(status)));
    // Stored before the event, so code run by a handler already works with the new status.
    lastStatus_ = status;
    StatusChanged.Fire(*this, status);
}

void Consent::ReportShowing(bool isOptionsDialog) {
    // The exchange sets the flag and yields its old value, so a second report while a dialog is up
    // fires no event.
    if (std::exchange(isDialogShowing_, true)) {
        return Log::Error("Failed to notify TCF consent is ready to show again because it is already showing.");
    }
    Log::Info("Notifying TCF consent dialog is ready to show.");
    DialogShowing.Fire(*this, isOptionsDialog);
}

void Consent::ReportDismissal(bool isOptionsDialog) {
    // Clearing the flag here pairs the events: a dismissal is announced only after a showing, and
    // only once.
    if (!std::exchange(isDialogShowing_, false)) return;
    Log::Info("Notifying TCF consent dialog has been dismissed.");
    DialogDismissed.Fire(*this, isOptionsDialog);
}

void Consent::Dispose() {
    // Later calls do nothing. The flag is set before the stop request because stop callbacks run
    // inside `request_stop`, and an operation they start is then refused.
    if (std::exchange(isDisposed_, true)) return;
    cancellation_.request_stop();
    consentsHelper_.Dispose();
}

}  // namespace Harbex::TcfConsent
