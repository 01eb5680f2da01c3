#pragma once

#include "engine/di/container.h"
#include "framework/privacy/tcf/tcf_types.h"

namespace YelnGames::Framework {

namespace TcfConsent = Harbex::TcfConsent;

class HarbexAppConfiguration;
class IDebugAdapter;
class ISessionProvider;
class YelnFrameworkSettings;

/// The framework's view of the TCF bridge.
class IConsentAdapter : public TcfConsent::IConsent {};

/// Forwards to one consent object of the bridge, and raises that object's events again.
class ConsentAdapter : public Object, public IConsentAdapter {
public:
    explicit ConsentAdapter(std::unique_ptr<IConsent> consent);

    bool IsLoggingEnabled() const override { return consent_->IsLoggingEnabled(); }
    void SetIsLoggingEnabled(bool enabled) override { consent_->SetIsLoggingEnabled(enabled); }
    Task<TcfConsent::Result> InitializeAsync(std::shared_ptr<const TcfConsent::Settings> settings,
                                             std::stop_token cancellationToken) override {
        return consent_->InitializeAsync(std::move(settings), std::move(cancellationToken));
    }
    Task<TcfConsent::Result> ShowDialogAsync(bool isOptionsDialog, std::stop_token cancellationToken) override {
        return consent_->ShowDialogAsync(isOptionsDialog, std::move(cancellationToken));
    }
    Task<TcfConsent::Result> ShowDialogIfRequiredAsync(std::stop_token cancellationToken) override {
        return consent_->ShowDialogIfRequiredAsync(std::move(cancellationToken));
    }
    bool IsDialogRequired() override { return consent_->IsDialogRequired(); }
    bool IsOptionsDialogRequired() override { return consent_->IsOptionsDialogRequired(); }
    TcfConsent::Status GetStatus() override { return consent_->GetStatus(); }

private:
    std::unique_ptr<IConsent> consent_;
};

class ConsentAdapterFactory {
public:
    explicit ConsentAdapterFactory(ISessionProvider& sessionProvider) : sessionProvider_(sessionProvider) {}

    /// For the current session.
    std::unique_ptr<IConsentAdapter> Create() const;

private:
    ISessionProvider& sessionProvider_;
};

/// The IAB TCF consent flow, which `TcfConsentDialogEnabled` switches on.
class ITcfConsentService {
public:
    virtual ~ITcfConsentService() = default;

    /// Initialises the bridge and, when allowed and required, shows the onboarding dialog.
    virtual Task<> StartAsync(bool isTcfConsentDialogEnabled) = 0;
    virtual bool IsOptionsDialogRequired() const = 0;
    virtual Task<> OnShowOptionsDialogButtonClicked() = 0;
    /// The consent was obtained, or none is required.
    virtual bool IsConsentGiven() const = 0;
};

class TcfConsentService : public Object, public ITcfConsentService, public IDisposable {
public:
    TcfConsentService(ConsentAdapterFactory& consentFactory, IDebugAdapter& debug, YelnFrameworkSettings& settings,
                      HarbexAppConfiguration& appConfiguration)
        : consentFactory_(consentFactory), debug_(debug), settings_(settings), appConfiguration_(appConfiguration) {}

    Task<> StartAsync(bool isTcfConsentDialogEnabled) override;
    bool IsOptionsDialogRequired() const override;
    Task<> OnShowOptionsDialogButtonClicked() override;
    bool IsConsentGiven() const override;
    void Dispose() override { cancellation_.request_stop(); }

private:
    Task<> ReadAppConfiguration();
    Task<> Initialize();
    Task<> ObtainTcfConsent();
    IConsentAdapter* Current() const { return consents_.empty() ? nullptr : consents_.back().get(); }

    std::stop_source cancellation_;
    ConsentAdapterFactory& consentFactory_;
    IDebugAdapter& debug_;
    YelnFrameworkSettings& settings_;
    HarbexAppConfiguration& appConfiguration_;
    /// One for each initialisation. A replaced one may still have work in flight, so it is kept.
    std::vector<std::unique_ptr<IConsentAdapter>> consents_;
    /// The setting replaces it only once the remote configuration has been fetched.
    bool isDialogEnabled_ = true;
};

}  // namespace YelnGames::Framework
