/*
 * Joins the separate privacy services behind one interface. Start-up is the one method with a
 * sequence of its own; the others hand each call to a single service, adding at most the session,
 * the culture name or the feature to ask about. No answer is cached here, so each one comes from
 * the service at the time of the call.
 */
#pragma once

#include "framework/core/common/yeln_log.h"
#include "framework/privacy/custom_dialog_services.h"
#include "framework/privacy/erasure_service.h"
#include "framework/privacy/platform_services.h"
#include "framework/privacy/tcf_consent_service.h"
#include "framework/privacy/terms_service.h"

namespace YelnGames::Framework {

/// Puts the privacy steps in order. It has no state and sets no time limit of its own.
class PrivacyService : public Object, public IPrivacyService {
public:
    PrivacyService(ICultureInfo& cultureInfo, IConsentsService& consents, IErasureService& erasure,
                   IPrivacyWebAdapter& privacyWeb, ISessionProvider& sessionProvider, ITermsService& terms,
                   IAppTrackingTransparencyService& tracking, IFevService& ageCheck, ITcfConsentService& tcfConsent,
                   IDebugAdapter& debug, IPsaService& psa);

    Task<> InitializeAsync() override;
    // The service's own task is returned, so a failure reaches the caller, unlike in
    // `InitializeAsync`, which logs it.
    ErasureTask RequestErasureAsync() override { return erasure_.RequestErasureAsync(); }
    // Session and culture name are looked up on each call, so the page follows a change of either.
    // The empty map means no further query parameters.
    void ShowPrivacyPage() override { privacyWeb_.Open(sessionProvider_.Get(), cultureInfo_.Name(), {}); }
    bool IsPersonalizedOffersAllowed() const override {
        return consents_.IsFeatureEligible(Harbex::Consents::Fev::PersonalizedOffers);
    }
    Task<bool> IsErasureRequested() override { return erasure_.IsErasureRequested(); }
    bool IsOptionsDialogRequired() const override { return tcfConsent_.IsOptionsDialogRequired(); }
    Task<> OnShowOptionsDialogButtonClicked() override { return tcfConsent_.OnShowOptionsDialogButtonClicked(); }
    TrackingStatus GetTrackingStatus() const override { return tracking_.GetTrackingStatus(); }
    bool IsPaymentServicesActApplicable() const override { return psa_.IsPaymentServicesActApplicable(); }

private:
    // None of these objects is owned. They must outlive this service and its running tasks,
    // because a suspended `InitializeAsync` still uses the ones for its later steps.
    ICultureInfo& cultureInfo_;
    IConsentsService& consents_;
    IErasureService& erasure_;
    IPrivacyWebAdapter& privacyWeb_;
    ISessionProvider& sessionProvider_;
    ITermsService& terms_;
    IAppTrackingTransparencyService& tracking_;
    IFevService& ageCheck_;
    ITcfConsentService& tcfConsent_;
    IDebugAdapter& debug_;
    IPsaService& psa_;
};

}  // namespace YelnGames::Framework
