/*
 * Declares the four advert formats that run over the mediation SDK. Interstitial and app-open
 * adverts inherit loading, showing and retrying from one template and supply only the placement
 * and the reports through its virtual hooks. The rewarded advert and the banner derive straight
 * from their own base classes. All hold the SDK by reference, so it must outlive them.
 */
#pragma once

#include "engine/sdk/advert_sdks.h"
#include "framework/ads/formats/banner_ad.h"
#include "framework/ads/formats/interruption_ads.h"
#include "framework/ads/formats/rewarded_video_ad.h"

// The advert formats over the mediation SDK. Each hears the SDK from its construction until `Destroy`.
namespace YelnGames::Framework {

/// The mediation's name in logs and analytics.
inline constexpr std::string_view kMediationName = "LocalMediation";

/// The SDK calls of the interstitial and the app-open advert, which differ only in what they report.
template <std::derived_from<InterruptionAd> Base>
class MediationInterruption : public Base {
public:
    void Fetch() override;
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement, const EventParameters& extras) override;

protected:
    MediationInterruption(IMediationSdk& sdk, IMediationSdk::Format format, YelnAnalytics& analytics,
                          std::string adUnit, bool autoFetch, ExpBackoff& backoff);

    // Gives the placement text for the SDK's show call; the base class has already received the
    // caller's own.
    virtual std::string SdkPlacement(const std::string& placement) const = 0;
    // The report hooks run after the base class has handled the same event.
    virtual void ReportDisplayed() = 0;
    virtual void ReportClicked() = 0;
    virtual void ReportHidden() = 0;

private:
    // Final because the constructor calls it: an override further down would not be reached from
    // there.
    void RegisterEvents() final;
    void UnregisterEvents() final;
    void OnLoadFailed();

    IMediationSdk& sdk_;
    // Selects both the SDK calls and the callbacks, so it must match the kind of advert in `Base`.
    IMediationSdk::Format format_;
    // Not owned. It calls back into this object's `Fetch`.
    ExpBackoff& backoff_;
};

class MediationInterstitial final : public MediationInterruption<YelnInterstitialAd> {
public:
    MediationInterstitial(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit, bool autoFetch,
                          ExpBackoff& backoff);

private:
    std::string SdkPlacement(const std::string& placement) const override { return placement; }
    void ReportDisplayed() override;
    void ReportClicked() override;
    // Pairs with the `true` fired on display, so listeners can treat the event as on and off.
    void ReportHidden() override { OnInterstitialShown.Fire(false); }
};

class MediationAppOpenAd final : public MediationInterruption<AppOpenAd> {
public:
    MediationAppOpenAd(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit, bool autoFetch,
                       ExpBackoff& backoff);

private:
    // The SDK gets an empty placement for app-open adverts; the caller's goes to the base class
    // alone.
    std::string SdkPlacement(const std::string&) const override { return {}; }
    void ReportDisplayed() override;
    void ReportClicked() override;
    void ReportHidden() override { OnAppOpenAdShown.Fire(false); }
};

class MediationRewarded final : public RewardedVideoAd {
public:
    MediationRewarded(IMediationSdk& sdk, YelnAnalytics& analytics, std::string mediation, std::string adUnit,
                      bool autoFetch, ExpBackoff& backoff);

    void Fetch() override;
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement, const EventParameters& extras) override;

private:
    void RegisterEvents() override;
    void UnregisterEvents() override;

    IMediationSdk& sdk_;
};

// Makes no load call and has no backoff: the SDK creates the banner in `InitializeAd`, and its
// load events drive the rest.
class MediationBanner final : public BannerAd {
public:
    MediationBanner(IMediationSdk& sdk, YelnAnalytics& analytics, std::string adUnit);

    void InitializeAd() override;
    void Show() override;
    void Hide() override;
    void StartAutoRefresh() override;
    void StopAutoRefresh() override;
    void Destroy() override;

private:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnLoaded();

    IMediationSdk& sdk_;
};

}  // namespace YelnGames::Framework
