/*
 * Puts backend client calls behind interfaces, so that the privacy service can reach them through
 * injected objects. The payment-services step has no work to wait for, and the tracking service
 * answers with a constant status without creating a dialog. The prompting path is separate: it
 * takes a dialog adapter from the factory for each round and awaits the answer, which a callback
 * delivers through a completion source. The privacy page adapter unwraps the session and passes
 * the other arguments on unchanged.
 */
#pragma once

#include "engine/base/enums.h"
#include "framework/privacy/dialog_adapter_factory.h"
#include "framework/privacy/privacy_contracts.h"

// The privacy steps that have next to nothing to do on this platform, and the backend's privacy page.
namespace YelnGames::Framework {

/// The payment-services act.
class IPsaService {
public:
    virtual ~IPsaService() = default;
    virtual Task<> StartAsync() = 0;
    virtual bool IsPaymentServicesActApplicable() const = 0;
};

class PsaService : public IPsaService {
public:
    Task<> StartAsync() override { return {}; }
    bool IsPaymentServicesActApplicable() const override { return Harbex::Consents::IsPaymentServicesActApplicable(); }
};

class IAttDialogAdapter {
public:
    virtual ~IAttDialogAdapter() = default;
    /// Asks for the tracking authorisation.
    virtual Task<TrackingStatus> InitializeAsync() = 0;
};

class AttDialogAdapter : public IAttDialogAdapter {
public:
    static TrackingStatus GetAttState() { return Harbex::TrackingAuthorization::GetStatus(); }
    void Initialize(std::function<void(TrackingStatus)> onComplete) const {
        authorization_.RequestAuthorization(std::move(onComplete));
    }
    Task<TrackingStatus> InitializeAsync() override {
        const CompletionSource<TrackingStatus> answer;
        // The lambda holds its own copy of the source, because the answer may come after this
        // method has returned. Both copies refer to one result, so setting it here completes the
        // task handed out below.
        Initialize([answer](TrackingStatus status) { answer.SetResult(status); });
        return answer.GetTask();
    }

private:
    Harbex::TrackingAuthorization authorization_;
};

class AttDialogAdapterFactory : public DialogAdapterFactoryBase<IAttDialogAdapter> {
public:
    std::unique_ptr<IAttDialogAdapter> Create() override { return std::make_unique<AttDialogAdapter>(); }
};

class IAppTrackingTransparencyService {
public:
    virtual ~IAppTrackingTransparencyService() = default;
    virtual bool IsTrackingAvailable() const = 0;
    virtual Task<TrackingStatus> StartAsync() = 0;
    virtual TrackingStatus GetTrackingStatus() const = 0;
};

/// Android has no tracking prompt, so tracking counts as authorised without asking.
class AppTrackingTransparencyService : public Object, public IAppTrackingTransparencyService {
public:
    explicit AppTrackingTransparencyService(AttDialogAdapterFactory& factory) : factory_(factory) {}

    bool IsTrackingAvailable() const override { return false; }
    // The task is already complete when it is returned, so awaiting this step never waits for the
    // player.
    Task<TrackingStatus> StartAsync() override { return Task<TrackingStatus>::FromResult(GetTrackingStatus()); }
    TrackingStatus GetTrackingStatus() const override { return TrackingStatus::Authorized; }

    /// For platforms with a prompt: asks until the player has decided.
    Task<TrackingStatus> ProcessAttApprovalAsync() {
        // Starting undecided makes the loop run at least once. If the first dialog gives
        // NotDetermined and the second Authorized, two dialogs are created and Authorized is
        // returned.
        TrackingStatus status = TrackingStatus::NotDetermined;
        while (status == TrackingStatus::NotDetermined) {
            // Each round has its own adapter, which stays alive in the coroutine's frame during
            // the await and is destroyed before the next round begins.
            const auto dialog = factory_.Create();
            status = co_await dialog->InitializeAsync();
        }
        // A number that matches no enumerator has an empty name. It would also end the loop above,
        // so it is turned into an exception here and not returned as a decision.
        if (EnumName(status).empty()) throw std::out_of_range("The tracking prompt gave an unknown status.");
        co_return status;
    }

private:
    // Borrowed, so the factory must outlive the service and any approval loop still waiting.
    AttDialogAdapterFactory& factory_;
};

class IPrivacyWebAdapter {
public:
    virtual ~IPrivacyWebAdapter() = default;
    /// `args` are further query parameters.
    virtual void Open(const ISessionAdapter& session, const std::string& locale, const Harbex::TextMap& args) = 0;
    virtual void OpenCustom(const ISessionAdapter& session, const std::string& locale, const std::string& baseUrl,
                            const Harbex::TextMap& args) = 0;
};

class PrivacyWebAdapter : public IPrivacyWebAdapter {
public:
    void Open(const ISessionAdapter& session, const std::string& locale, const Harbex::TextMap& args) override {
        Harbex::PrivacyWeb::Open(session.GetAdaptee(), locale, args);
    }
    void OpenCustom(const ISessionAdapter& session, const std::string& locale, const std::string& baseUrl,
                    const Harbex::TextMap& args) override {
        Harbex::PrivacyWeb::OpenCustom(session.GetAdaptee(), locale, baseUrl, args);
    }
};

}  // namespace YelnGames::Framework
