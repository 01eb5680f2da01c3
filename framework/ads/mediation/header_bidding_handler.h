#pragma once

#include "engine/sdk/advert_sdks.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class YelnFrameworkSettings;
struct AdUnitDetails;

inline constexpr std::string_view kHeaderBiddingName = "LocalBidding";

/// Asks for bids and hands each answer to the mediation, which takes it into that unit's next load.
class HeaderBiddingHandler {
public:
    HeaderBiddingHandler(const YelnFrameworkSettings& settings, IHeaderBiddingSdk& sdk, IMediationSdk& mediation)
        : settings_(settings), sdk_(sdk), mediation_(mediation) {}

    void Init();
    void RequestAds();
    /// Replaces the earlier request.
    void RequestBanner();
    // These ask once in a run.
    void RequestVideoInterstitial();
    void RequestRewardedVideo();

private:
    AdUnitDetails Slots() const;
    AdUnitDetails Units() const;
    void RequestVideo(std::unique_ptr<Object>& request, const std::string& slot, IMediationSdk::Format format,
                      const std::string& unit);
    std::unique_ptr<Object> Request(const IHeaderBiddingSdk::Slot& slot, IMediationSdk::Format format,
                                    const std::string& unit);

    const YelnFrameworkSettings& settings_;
    IHeaderBiddingSdk& sdk_;
    IMediationSdk& mediation_;
    std::unique_ptr<Object> bannerAdRequest_;
    std::unique_ptr<Object> interstitialVideoAdRequest_;
    std::unique_ptr<Object> rewardedVideoAdRequest_;
};

}  // namespace YelnGames::Framework
