/*
 * Answers header bidding and house advert calls in-process, with the scripted behaviour choosing
 * the outcome. A bid comes back as JSON through the request's callback, while a house advert is
 * prepared, opened a frame after it is presented, and followed through the `Reported` events. One
 * view handle keeps a second house advert from opening over the first.
 */
#include "standins/adverts/local_adverts.h"

#include "engine/async/waits.h"
#include "engine/base/json.h"
#include "engine/di/container.h"
#include "engine/host/screen.h"

namespace StandIns {
namespace {

constexpr Seconds kAnswerDelay = 200ms;
constexpr double kBidPrice = 0.004;

}  // namespace

void LocalBidding::Initialize(const std::string& appId, const Options& options) {
    isInitialized_ = !appId.empty();
    isTestMode_ = options.isTesting;
}

std::unique_ptr<Object> LocalBidding::Request(const Slot& slot, std::function<void(const Answer&)> onAnswer) {
    auto request = std::make_unique<Object>();
    // The caller still gets a request object, but its callback is never invoked.
    if (behaviour_ == AdvertBehaviour::Silence) return request;

    Json payload{{"slot", slot.id}, {"width", slot.width}, {"height", slot.height}};
    const bool isBid = isInitialized_ && CanFill(behaviour_);
    if (isBid) {
        payload["price"] = kBidPrice;
    } else {
        payload["error"] = "No bid";
    }
    After(request.get(), DelayUnscaled(kAnswerDelay),
          std::bind_front(std::move(onAnswer), Answer{isBid, DumpJson(payload)}));
    return request;
}

void LocalHouseAds::Prepare(const std::string& placement) {
    After(this, DelayUnscaled(kAnswerDelay), [this, placement] {
        Reported.Fire(placement, behaviour_ == AdvertBehaviour::NoFill ? Report::Failed : Report::Ready);
    });
}

void LocalHouseAds::Present(const std::string& placement, Rect area) {
    After(this, NextFrame(), [this, placement, area] { Open(placement, area); });
}

void LocalHouseAds::Open(const std::string& placement, Rect area) {
    // Presenting while a view is open is dropped without a report.
    if (view_ || behaviour_ == AdvertBehaviour::Silence) return;
    if (behaviour_ == AdvertBehaviour::DisplayFailure) return Reported.Fire(placement, Report::Failed);

    const AdvertCatalog& catalog = AdvertCatalog::Get();
    view_ = &AdvertView::Open(catalog.interstitial, catalog.house);
    // Subscribed before the early close below, so that close is reported as `Hidden`, after
    // `Shown`.
    view_->Closed.Subscribe(this, [this, placement] { Reported.Fire(placement, Report::Hidden); });
    // Turns a share of the screen into points: the full area of 1080 by 1920 pixels at 320 dpi
    // gives 540 by 960.
    Resized.Fire(placement, area.Size() * Screen::Size() * kPointsPerInch / Screen::Dpi());
    Reported.Fire(placement, Report::Shown);
    if (behaviour_ == AdvertBehaviour::EarlyClose) view_->Close();
}

void InstallAdverts(Container& container) {
    container.Bind<LocalMediation>().As<IMediationSdk>();
    container.Bind<LocalBidding>().As<IHeaderBiddingSdk>();
    container.Bind<LocalHouseAds>().As<IHouseAdView>();
}

}  // namespace StandIns
