/*
 * Asks the header bidding SDK for one bid per advert format and stores each answer in the
 * mediation SDK as a local extra parameter of the matching ad unit. `Init` starts the SDK and must
 * run before `RequestAds`, which goes through banner, interstitial and rewarded in turn. A bid is
 * asked for under the bidder's own slot id, but its answer is filed under the mediation's ad unit
 * id, so both settings must be filled for the same format.
 */
#include "framework/ads/mediation/header_bidding_handler.h"

#include "engine/base/enums.h"
#include "engine/base/log.h"
#include "framework/ads/mediation/mediation_formats.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

using Format = IMediationSdk::Format;
using Kind = IHeaderBiddingSdk::Kind;

constexpr int kSlotWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kVideoHeight = 480;
constexpr char kResponseKey[] = "local_bidding_response";
constexpr char kErrorKey[] = "local_bidding_error";

}  // namespace

void HeaderBiddingHandler::Init() {
    sdk_.Initialize(settings_.HeaderBiddingAppId().Text(),
                    {.usesGeoLocation = true,
                     .richMediaPolicy = IHeaderBiddingSdk::RichMediaPolicy::Custom,
                     .richMediaVersions = {"1.0", "2.0", "3.0"},
                     .adNetwork = std::string(kMediationName)});
    Log::Info("{} is initialised.", kHeaderBiddingName);
    Log::Info("{} initialisation status: {}", kHeaderBiddingName, sdk_.IsInitialized());
    Log::Info("{} test mode: {}", kHeaderBiddingName, sdk_.IsTestMode());
}

void HeaderBiddingHandler::RequestAds() {
    Log::Info("Requesting bids from {}.", kHeaderBiddingName);
    RequestBanner();
    RequestVideoInterstitial();
    RequestRewardedVideo();
}

// An empty slot returns before the reset, so an earlier request stays in place.
void HeaderBiddingHandler::RequestBanner() {
    const std::string slot = Slots().BannerAdUnit.Text();
    if (slot.empty()) return;
    // Assignment alone would create the new request while the old one still lives; the reset ends
    // the old one first.
    bannerAdRequest_.reset();
    bannerAdRequest_ =
        Request({Kind::Banner, kSlotWidth, kBannerHeight, slot}, Format::Banner, Units().BannerAdUnit.Text());
    Log::Info("Requested the Banner bid from {}.", kHeaderBiddingName);
}

void HeaderBiddingHandler::RequestVideoInterstitial() {
    RequestVideo(interstitialVideoAdRequest_, Slots().InterstitialAdUnit.Text(), Format::Interstitial,
                 Units().InterstitialAdUnit.Text());
}

void HeaderBiddingHandler::RequestRewardedVideo() {
    RequestVideo(rewardedVideoAdRequest_, Slots().RewardedVideoAdUnit.Text(), Format::Rewarded,
                 Units().RewardedVideoAdUnit.Text());
}

// Slots are the bidder's ids and `Units` the mediation's, in the same type, so they are easily
// swapped. Absent settings give empty slots, and then nothing is requested.
AdUnitDetails HeaderBiddingHandler::Slots() const {
    return settings_.HeaderBiddingAdUnits().value_or(AdUnitDetails{});
}

AdUnitDetails HeaderBiddingHandler::Units() const {
    return settings_.MediationAdUnits().value_or(AdUnitDetails{});
}

void HeaderBiddingHandler::RequestVideo(std::unique_ptr<Object>& request, const std::string& slot, Format format,
                                        const std::string& unit) {
    if (slot.empty()) return;
    // The request is kept after its answer, so a later call finds it set and asks for no second
    // bid.
    if (!request) request = Request({Kind::Video, kSlotWidth, kVideoHeight, slot}, format, unit);
    Log::Info("Requested the {} bid from {}.", EnumName(format), kHeaderBiddingName);
}

std::unique_ptr<Object> HeaderBiddingHandler::Request(const IHeaderBiddingSdk::Slot& slot, Format format,
                                                      const std::string& unit) {
    // The format and unit are captured by copy because the answer may come after the caller's
    // strings are gone; `this` must still be alive then.
    return sdk_.Request(slot, [this, format, unit](const IHeaderBiddingSdk::Answer& answer) {
        mediation_.SetLocalExtraParameter(format, unit, answer.isBid ? kResponseKey : kErrorKey, answer.payload);
        Log::Info("{} answered for {}: {}", kHeaderBiddingName, EnumName(format), answer.payload);
    });
}

}  // namespace YelnGames::Framework
