/*
 * Puts the backend client's eraser and erasure dialog behind interfaces, once with callbacks and
 * once with tasks. An `EraserProvider` builds one `EraserAdapter` on first use and keeps it, while
 * dialogs come fresh from a factory for each attempt. The callback methods pass straight to the
 * wrapped client object; the task methods reach the same object through the extension functions,
 * which supply the callbacks themselves.
 */
#pragma once

#include "engine/di/container.h"
#include "framework/privacy/dialog_adapter_factory.h"
#include "framework/privacy/privacy_contracts.h"

namespace YelnGames::Framework {

/// The eraser's operations as tasks, which fail with a `HarbexException<Harbex::Eraser::ErrorCode>`.
namespace EraserExtensions {
Task<Harbex::Eraser::Erasure> RequestErasureAsync(Harbex::Eraser& eraser);
Task<Harbex::Eraser::Erasure> GetErasureStateAsync(Harbex::Eraser& eraser);
Task<> CancelErasureAsync(Harbex::Eraser& eraser);
}  // namespace EraserExtensions

/// The dialog's operations as tasks, as `IAsyncErasureDialogAdapter` describes them.
namespace ErasureDialogExtensions {
Task<> InitializeAsync(Harbex::ErasureDialog& dialog);
Task<> ShowAsync(Harbex::ErasureDialog& dialog);
}  // namespace ErasureDialogExtensions

class IEraserAdapter {
public:
    using Eraser = Harbex::Eraser;

    virtual ~IEraserAdapter() = default;
    virtual void RequestErasure(Eraser::ErasureCallback onSuccess, Eraser::ErrorCallback onError) = 0;
    virtual void GetErasureState(Eraser::ErasureCallback onSuccess, Eraser::ErrorCallback onError) = 0;
    virtual void CancelErasure(Eraser::CancelCallback onSuccess, Eraser::ErrorCallback onError) = 0;
};

/// Each task fails with a `HarbexException<Harbex::Eraser::ErrorCode>`.
class IEraserAdapterAsync {
public:
    virtual ~IEraserAdapterAsync() = default;
    virtual ErasureTask RequestErasureAsync() = 0;
    virtual ErasureTask GetErasureStateAsync() = 0;
    virtual Task<> CancelErasureAsync() = 0;
};

// Both forms work on the one `eraser_`, so disposing of it affects both. `IDisposable` belongs to
// neither interface; `ProviderBase::Dispose` finds it by a cast.
class EraserAdapter : public IEraserAdapter, public IEraserAdapterAsync, public IDisposable {
public:
    explicit EraserAdapter(Harbex::Session& session) : eraser_(session) {}

    void RequestErasure(Eraser::ErasureCallback onSuccess, Eraser::ErrorCallback onError) override {
        eraser_.RequestErasure(std::move(onSuccess), std::move(onError));
    }
    void GetErasureState(Eraser::ErasureCallback onSuccess, Eraser::ErrorCallback onError) override {
        eraser_.GetErasureState(std::move(onSuccess), std::move(onError));
    }
    void CancelErasure(Eraser::CancelCallback onSuccess, Eraser::ErrorCallback onError) override {
        eraser_.CancelErasure(std::move(onSuccess), std::move(onError));
    }
    ErasureTask RequestErasureAsync() override;
    ErasureTask GetErasureStateAsync() override;
    // A cancellation yields no record, so this needs no `Adapt` step, unlike the two above.
    Task<> CancelErasureAsync() override { return EraserExtensions::CancelErasureAsync(eraser_); }
    void Dispose() override { eraser_.Dispose(); }

private:
    Eraser eraser_;
};

template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual T& Get() = 0;
};

/// Makes its adapter once, for the session that is current at the first `Get`.
template <class T>
class ProviderBase : public IProvider<T>, public IDisposable {
public:
    // Only stores the reference. The session provider has to exist by now, but no session is asked
    // for until `Get`.
    explicit ProviderBase(ISessionProvider& sessionProvider) : sessionProvider_(sessionProvider) {}

    T& Get() override {
        // If the session is A at the first call and B at the second, both calls return the adapter
        // made for A.
        if (!adapter_) adapter_ = CreateAdapter(sessionProvider_.Get().GetAdaptee());
        return *adapter_;
    }
    void Dispose() override {
        // Before the first `Get` the pointer is null, the cast gives null and nothing is disposed.
        // The same holds for an adapter that is no `IDisposable`, so `T` itself need not declare
        // `Dispose`.
        if (auto* disposable = dynamic_cast<IDisposable*>(adapter_.get())) disposable->Dispose();
    }

protected:
    // Called from `Get` and not from the constructor, where the derived class's override could not
    // be reached yet.
    virtual std::unique_ptr<T> CreateAdapter(Harbex::Session& session) = 0;

private:
    ISessionProvider& sessionProvider_;
    std::unique_ptr<T> adapter_;
};

using IEraserProvider = IProvider<IEraserAdapterAsync>;

class EraserProvider : public ProviderBase<IEraserAdapterAsync> {
public:
    using ProviderBase::ProviderBase;

protected:
    std::unique_ptr<IEraserAdapterAsync> CreateAdapter(Harbex::Session& session) override {
        return std::make_unique<EraserAdapter>(session);
    }
};

class IErasureDialogAdapter {
public:
    using Dialog = Harbex::ErasureDialog;

    virtual ~IErasureDialogAdapter() = default;
    virtual void Initialize(Dialog::Callback onSuccess, Dialog::ErrorCallback onError) = 0;
    virtual void Show(Dialog::Callback callback) = 0;
    // `ShowAsync` carries no value, so the outcome has to be asked for here, on the same dialog
    // object.
    virtual bool GetErasureCompleted() const = 0;
};

class IAsyncErasureDialogAdapter {
public:
    // Needed because the factory returns adapters as `std::unique_ptr` to this interface, and they
    // are deleted through it.
    virtual ~IAsyncErasureDialogAdapter() = default;
    /// Fails with a `HarbexException<Harbex::ErasureDialog::ErrorCode>`.
    virtual Task<> InitializeAsync() = 0;
    /// Ends when the dialog is dismissed.
    virtual Task<> ShowAsync() = 0;
};

class ErasureDialogAdapter : public IErasureDialogAdapter, public IAsyncErasureDialogAdapter {
public:
    // The parameters must keep this order, as `BackendDialogAdapterFactory::Create` passes the
    // session and then the culture's name through `std::make_unique`.
    ErasureDialogAdapter(Harbex::Session& session, const std::string& locale) : dialog_(session, locale) {}

    void Initialize(Dialog::Callback onSuccess, Dialog::ErrorCallback onError) override {
        dialog_.Initialize(std::move(onSuccess), std::move(onError));
    }
    void Show(Dialog::Callback callback) override { dialog_.Show(std::move(callback)); }
    bool GetErasureCompleted() const override { return dialog_.GetErasureCompleted(); }
    Task<> InitializeAsync() override { return ErasureDialogExtensions::InitializeAsync(dialog_); }
    Task<> ShowAsync() override { return ErasureDialogExtensions::ShowAsync(dialog_); }
    void Dispose() { dialog_.Dispose(); }

private:
    Dialog dialog_;
};

using ErasureDialogAdapterFactory = BackendDialogAdapterFactory<IAsyncErasureDialogAdapter, ErasureDialogAdapter>;

}  // namespace YelnGames::Framework
