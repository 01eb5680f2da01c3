#pragma once

#include "engine/di/container.h"
#include "framework/privacy/consents_service.h"
#include "framework/privacy/dialog_adapter_factory.h"

// The two consent flows whose dialogs the game draws itself: the age check, by which the backend decides on feature
// eligibility ("Fev"), and the consent to personalised adverts.
namespace YelnGames::Framework {

template <class T>
class IDialogPresenter {
public:
    virtual ~IDialogPresenter() = default;
    virtual Task<T> ShowWithResultAsync() = 0;
};

/// Gives the player's age in whole years.
using IAgeCheckPresenter = IDialogPresenter<int>;
/// Gives whether the player accepted.
using IGdprPresenter = IDialogPresenter<bool>;

template <class T>
class IAsyncDialogAdapter {
public:
    virtual ~IAsyncDialogAdapter() = default;
    /// Whether the dialog is required.
    virtual Task<bool> InitializeAsync() = 0;
    virtual Task<T> ShowAsync() = 0;
};

using IAsyncFevDialogAdapter = IAsyncDialogAdapter<int>;
using IAsyncGdprDialogAdapter = IAsyncDialogAdapter<bool>;

/// Shows its dialog through whichever presenter the container holds at that moment.
template <class T>
class CustomDialogAdapter : public IAsyncDialogAdapter<T> {
public:
    using Interface = IAsyncDialogAdapter<T>;

    CustomDialogAdapter(IConsentsService& consents, Container& container)
        : consents_(consents), container_(container) {}

    Task<T> ShowAsync() override {
        auto* presenter = container_.TryResolve<IDialogPresenter<T>>();
        if (!presenter) throw std::logic_error("No presenter is bound for a consent dialog that must be shown.");
        return presenter->ShowWithResultAsync();
    }

protected:
    IConsentsService& consents_;

private:
    Container& container_;
};

class CustomFevDialogAdapter : public CustomDialogAdapter<int> {
public:
    using CustomDialogAdapter::CustomDialogAdapter;
    Task<bool> InitializeAsync() override { return Task<bool>::FromResult(consents_.IsAgeCheckRequired()); }
};

class CustomGdprDialogAdapter : public CustomDialogAdapter<bool> {
public:
    using CustomDialogAdapter::CustomDialogAdapter;
    Task<bool> InitializeAsync() override;
};

template <class Adapter>
class CustomDialogAdapterFactory : public DialogAdapterFactoryBase<typename Adapter::Interface> {
public:
    CustomDialogAdapterFactory(IConsentsService& consents, Container& container)
        : consents_(consents), container_(container) {}

    std::unique_ptr<typename Adapter::Interface> Create() override {
        return std::make_unique<Adapter>(consents_, container_);
    }

private:
    IConsentsService& consents_;
    Container& container_;
};

using CustomFevDialogAdapterFactory = CustomDialogAdapterFactory<CustomFevDialogAdapter>;
using CustomGdprDialogAdapterFactory = CustomDialogAdapterFactory<CustomGdprDialogAdapter>;

class IFevService {
public:
    virtual ~IFevService() = default;
    /// Asks for the player's age and sends it, when the backend wants it. The player may take any time.
    virtual Task<> StartAsync() = 0;
};

class FevService : public Object, public IFevService {
public:
    FevService(IConsentsService& consents, DialogAdapterFactoryBase<IAsyncFevDialogAdapter>& factory)
        : consents_(consents), factory_(factory) {}

    Task<> StartAsync() override { return ProcessAgeCheckAsync(); }

private:
    Task<> ProcessAgeCheckAsync();

    IConsentsService& consents_;
    DialogAdapterFactoryBase<IAsyncFevDialogAdapter>& factory_;
};

class IGdprService {
public:
    virtual ~IGdprService() = default;
    /// Asks until the player accepts, or the dialog is no longer required.
    virtual Task<> StartAsync() = 0;
    virtual void RedirectToPrivacy() = 0;
    virtual void RedirectToOptions() = 0;
};

class GdprService : public Object, public IGdprService {
public:
    static constexpr const char* ConsentId = "personalised-ads-and-ua";
    static constexpr const char* SectionPrivacy = "button-privacy";
    static constexpr const char* SectionOptions = "button-options";

    GdprService(IConsentsService& consents, DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>& factory,
                IApplicationAdapter& application)
        : consents_(consents), factory_(factory), application_(application) {}

    Task<> StartAsync() override;
    void RedirectToPrivacy() override { RedirectToSection(SectionPrivacy); }
    void RedirectToOptions() override { RedirectToSection(SectionOptions); }

private:
    void RedirectToSection(std::string_view sectionId);

    IConsentsService& consents_;
    DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>& factory_;
    IApplicationAdapter& application_;
};

}  // namespace YelnGames::Framework
