#pragma once

#include "standins/adverts/local_mediation.h"

namespace StandIns {

/// An auction with one bidder, who bids a fixed price after a short delay.
class LocalBidding : public IHeaderBiddingSdk {
public:
    void Script(AdvertBehaviour behaviour) { behaviour_ = behaviour; }

    void Initialize(const std::string& appId, const Options& options) override;
    bool IsInitialized() const override { return isInitialized_; }
    bool IsTestMode() const override { return isTestMode_; }
    std::unique_ptr<Object> Request(const Slot& slot, std::function<void(const Answer&)> onAnswer) override;

private:
    AdvertBehaviour behaviour_ = AdvertBehaviour::Normal;
    bool isInitialized_ = false;
    bool isTestMode_ = false;
};

/// Shows the catalog's house advert over the whole screen.
class LocalHouseAds : public Object, public IHouseAdView {
public:
    void Script(AdvertBehaviour behaviour) { behaviour_ = behaviour; }

    void Prepare(const std::string& placement) override;
    void Present(const std::string& placement, Rect area) override;

private:
    void Open(const std::string& placement, Rect area);

    AdvertBehaviour behaviour_ = AdvertBehaviour::Normal;
    Handle<AdvertView> view_;
};

/// Binds the three advertising stand-ins under their own classes and their interfaces.
void InstallAdverts(Container& container);

}  // namespace StandIns
