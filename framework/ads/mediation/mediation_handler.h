/*
 * Declares the advert service that owns the start-up of the mediation SDK and passes consent and
 * debugger calls straight to it. The SDKs and the bidding handler are held by reference and must
 * outlive it.
 */
#pragma once

#include "engine/sdk/analytics_sdks.h"
#include "framework/ads/ad_service.h"

namespace YelnGames::Framework {

class HeaderBiddingHandler;

/// The advert service over the mediation SDK.
class MediationHandler final : public AdService {
public:
    MediationHandler(IMediationSdk& sdk, IAppEventsSdk& appEvents, HeaderBiddingHandler& headerBidding,
                     const Parts& parts);

    /// Ends when the SDK has started.
    Task<> Init(Node* handlerTransform) override;
    // False until the SDK has answered, so it has meaning only once `Init` has ended.
    bool ShouldShowConsent() const override { return isConsentAvailable_; }
    void SetConsent(bool consent) override { sdk_.SetHasUserConsent(consent); }
    void ShowMediationDebugger() override { sdk_.ShowMediationDebugger(); }
    void Dispose() override {}

private:
    std::string_view TAG() const override { return "MediationHandler"; }
    void OnInitialized() override;
    // Begins the first loads; `OnInitialized` starts it without waiting for it.
    Task<> GameReadyToStart() override;

    void OnSdkInitialized(IMediationSdk::ConsentDialogState consentDialog);
    void ForwardFormatEvents();
    void OnImpressionRevenue(const IMediationSdk::AdInfo& info);
    void TryTrackTRoasEvent(const IMediationSdk::AdInfo& info);
    /// What `work` throws becomes a crash report that begins with `prefix`.
    void ReportingCrashes(const std::string& prefix, const std::function<void()>& work);

    IMediationSdk& sdk_;
    IAppEventsSdk& appEvents_;
    HeaderBiddingHandler& headerBiddingHandler_;
    // Joins the SDK's callback to the awaiting `Init`, which replaces it at each call.
    CompletionSource<> initCompletionSource_;
    bool isConsentAvailable_ = false;
};

}  // namespace YelnGames::Framework
