/*
 * Declares the terms of service flow and the layers beneath it. TosDialogAdapter wraps one backend
 * dialog and offers it both with callbacks and as tasks. TermsService uses only the task form,
 * gets its dialogs from a factory and records the acceptance through the consents service.
 */
#pragma once

#include "framework/backend/client/privacy_dialogs.h"
#include "framework/privacy/consents_service.h"
#include "framework/privacy/dialog_adapter_factory.h"

namespace YelnGames::Framework {

using TosState = Harbex::TosDialog::TosState;

// TosId names the consent that is updated on acceptance, and the section id picks the part of it
// that the redirect opens.
struct TosConstants {
    static constexpr const char* Tag = "TosDialog";
    static constexpr const char* TosId = "tos";
    static constexpr const char* TosButtonLinkSectionId = "button-tos";
};

/// The dialog's operations as tasks, as `IAsyncTosDialogAdapter` describes them.
namespace TosDialogExtensions {
// The dialog is taken by reference and must stay alive until the task has ended.
Task<TosState> InitializeAsync(Harbex::TosDialog& dialog);
Task<TosState> ShowAsync(Harbex::TosDialog& dialog);
}  // namespace TosDialogExtensions

// The callback form of the dialog, which mirrors the backend class.
class ITosDialogAdapter {
public:
    virtual ~ITosDialogAdapter() = default;
    virtual void Initialize(Harbex::TosDialog::StateCallback onSuccess, Harbex::TosDialog::ErrorCallback onError) = 0;
    virtual TosState GetTosState() const = 0;
    virtual void Show(Harbex::TosDialog::StateCallback callback) = 0;
};

class IAsyncTosDialogAdapter {
public:
    virtual ~IAsyncTosDialogAdapter() = default;
    /// Fails with a `HarbexException<Harbex::TosDialog::ErrorCode>`.
    virtual Task<TosState> InitializeAsync() = 0;
    /// Ends when the dialog is dismissed.
    virtual Task<TosState> ShowAsync() = 0;
};

// Both interfaces act on the same dialog_, so a state reached through one shows in the other. The
// tasks refer to that member, and the adapter must therefore outlive them.
class TosDialogAdapter : public ITosDialogAdapter, public IAsyncTosDialogAdapter {
public:
    TosDialogAdapter(Harbex::Session& session, const std::string& locale) : dialog_(session, locale) {}

    void Initialize(Harbex::TosDialog::StateCallback onSuccess, Harbex::TosDialog::ErrorCallback onError) override {
        dialog_.Initialize(std::move(onSuccess), std::move(onError));
    }
    TosState GetTosState() const override { return dialog_.GetTosState(); }
    void Show(Harbex::TosDialog::StateCallback callback) override { dialog_.Show(std::move(callback)); }
    Task<TosState> InitializeAsync() override { return TosDialogExtensions::InitializeAsync(dialog_); }
    Task<TosState> ShowAsync() override { return TosDialogExtensions::ShowAsync(dialog_); }
    void Dispose() { dialog_.Dispose(); }

private:
    Harbex::TosDialog dialog_;
};

using TosDialogAdapterFactory = BackendDialogAdapterFactory<IAsyncTosDialogAdapter, TosDialogAdapter>;

class ITermsService {
public:
    virtual ~ITermsService() = default;
    /// Shows the terms until the player accepts them. After 30 s the task fails, while the dialog stays.
    virtual Task<> StartAsync() = 0;
    // Opens the section of the terms consent that the button links to, without touching the
    // acceptance.
    virtual void RedirectToTermsOfService() = 0;
};

class TermsService : public Object, public ITermsService {
public:
    // Only references are kept, so all three arguments must outlive the service.
    TermsService(IConsentsService& consents, DialogAdapterFactoryBase<IAsyncTosDialogAdapter>& factory,
                 IApplicationAdapter& application)
        : consents_(consents), factory_(factory), application_(application) {}

    Task<> StartAsync() override;
    void RedirectToTermsOfService() override;

private:
    // The loop behind StartAsync, which puts the time limit around it.
    Task<> ProcessToSApprovalAsync();

    IConsentsService& consents_;
    DialogAdapterFactoryBase<IAsyncTosDialogAdapter>& factory_;
    IApplicationAdapter& application_;
    /// Kept, since the approval goes on from inside a dialog's own callback.
    std::vector<std::unique_ptr<IAsyncTosDialogAdapter>> dialogs_;
    // Set once the player accepts in a dialog and never cleared, so a later StartAsync ends
    // without showing one.
    bool accepted_ = false;
};

}  // namespace YelnGames::Framework
