/*
 * Plays the part of an advert mediation: each format has a slot that moves from empty through
 * loading and ready to showing, and back to empty when the view closes. Full-screen formats go
 * through `Load`, `Fill`, `Show` and `Present`, and answer through the format's callbacks. The
 * banner instead has a loop that replaces its view at intervals until its stop source is
 * triggered. The scripted behaviour in the slot is read at the moment of each outcome, so a change
 * applies to loads and shows already under way.
 */
#include "standins/adverts/local_mediation.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/base/enums.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"

namespace StandIns {
namespace {

constexpr Seconds kStartDelay = 100ms;
constexpr Seconds kLoadDelay = 300ms;
constexpr Seconds kBannerRefresh = 30s;
/// Of scaled time, as the show time-out counts, and half a second longer than it.
constexpr Seconds kSlowDisplayDelay = 3.5s;
/// The banner's template is this share of the screen's width tall.
constexpr float kBannerAspect = 90.f / 750;
constexpr char kNoFill[] = "No fill";

struct FormatFacts {
    const char* name;
    double revenue;
};
// Indexed by the numeric value of `Format`, so the rows must keep the order of that enum.
constexpr FormatFacts kFacts[] = {
    {"INTER", 0.008}, {"APPOPEN", 0.005}, {"REWARDED", 0.015}, {"BANNER", 0.0004}, {"MREC", 0.001}};

}  // namespace

bool CanFill(AdvertBehaviour behaviour) {
    return behaviour != AdvertBehaviour::NoFill && Device::NetworkReachability() != Reachability::Offline;
}

void LocalMediation::Initialize() {
    // What was loaded for an earlier start belongs to listeners that have gone.
    for (Slot& slot : slots_) {
        // Loading and showing slots are left alone: a pending `Fill` or an open view will still
        // set their state.
        if (slot.state == State::Ready) slot.state = State::Empty;
    }
    After(this, DelayUnscaled(kStartDelay), [this] { Initialized.Fire(ConsentDialogState::DoesNotApply); });
}

std::string LocalMediation::Report() const {
    std::string report =
        fmt::format("SDK key set: {}\nConsent: {}\nDo not sell: {}\n", hasKey_, hasConsent_, doNotSell_);
    for (const Format format : kFormats) {
        const Slot& slot = SlotOf(format);
        // A format that was never given a unit has nothing to report.
        if (slot.unit.empty()) continue;
        report += fmt::format("\n{}: {} ({})", EnumName(format), EnumName(slot.state), slot.unit);
        for (const auto& [key, value] : slot.extraParameters) report += "\n    with " + key;
    }
    return report;
}

void LocalMediation::ShowMediationDebugger() {
    AdvertView::Open(AdvertCatalog::Get().debugger, {.headline = "LocalMediation", .slogan = Report()});
}

void LocalMediation::SetLocalExtraParameter(Format format, const std::string&, const std::string& key,
                                            const std::string& value) {
    SlotOf(format).extraParameters[key] = value;
}

void LocalMediation::Load(Format format, const std::string& unit) {
    Slot& slot = SlotOf(format);
    slot.unit = unit;
    // While a load is running, only the unit changes: loading "a" and then "b" within the delay
    // gives one answer, and its info names "b".
    if (slot.state == State::Empty || slot.state == State::Ready) Fill(format);
}

Task<> LocalMediation::Fill(Format format) {
    Slot& slot = SlotOf(format);
    // Set before the wait, so that another `Load` in the meantime does not start a second fill.
    slot.state = State::Loading;
    co_await DelayUnscaled(kLoadDelay);
    slot.state = CanFill(slot.behaviour) ? State::Ready : State::Empty;
    if (slot.state == State::Ready) {
        On(format).Loaded.Fire(InfoOf(format, ""));
    } else {
        On(format).LoadFailed.Fire(kNoFill);
    }
}

bool LocalMediation::IsReady(Format format, const std::string& unit) const {
    // An advert loaded for another unit of the same format does not count as ready.
    return SlotOf(format).state == State::Ready && SlotOf(format).unit == unit;
}

void LocalMediation::Show(Format format, const std::string& unit, const std::string& placement) {
    if (IsReady(format, unit)) {
        Present(format, placement);
    } else {
        // Put off by a frame, so that the failure arrives after `Show` has returned, as the
        // outcomes of `Present` do.
        After(this, NextFrame(), [this, format] { On(format).DisplayFailed.Fire("Not ready"); });
    }
}

// The placement is taken by value because the coroutine outlives the call, and a reference could
// dangle after the first wait.
Task<> LocalMediation::Present(Format format, std::string placement) {
    Slot& slot = SlotOf(format);
    Callbacks& on = On(format);
    // Leaving `Ready` before the wait makes a second `Show` in the same frame fail as not ready.
    slot.state = State::Showing;
    co_await NextFrame();
    if (slot.behaviour == AdvertBehaviour::SlowDisplay) co_await Delay(kSlowDisplayDelay);
    if (slot.behaviour == AdvertBehaviour::Silence || slot.behaviour == AdvertBehaviour::DisplayFailure) {
        // A silent show uses up the advert too, so the next `Load` can fill the slot again.
        slot.state = State::Empty;
        if (slot.behaviour == AdvertBehaviour::DisplayFailure) on.DisplayFailed.Fire("The advert cannot be rendered");
        co_return;
    }

    const AdvertCatalog& catalog = AdvertCatalog::Get();
    const bool isRewarded = format == Format::Rewarded;
    const Template& frame = isRewarded                  ? catalog.rewarded
                            : format == Format::AppOpen ? catalog.appOpen
                                                        : catalog.interstitial;
    AdvertView& view = AdvertView::Open(frame, NextCreative());
    const AdInfo info = InfoOf(format, placement);
    // The info is copied because this coroutine has ended by the time of a click. The callbacks
    // belong to the format and may be held by reference.
    view.Clicked.Subscribe(this, [&on, info] { on.Clicked.Fire(info); });
    if (isRewarded) view.Finished.Subscribe(this, [&on, info] { on.RewardReceived.Fire(info); });
    view.Closed.Subscribe(this, [&slot, &on, info] {
        // Emptied before the event, so that a `Hidden` handler can call `Load` at once and have it
        // start.
        slot.state = State::Empty;
        on.Hidden.Fire(info);
    });

    on.Displayed.Fire(info);
    on.RevenuePaid.Fire(info);
    // Comes last, so that the close follows `Displayed` and `RevenuePaid`.
    if (slot.behaviour == AdvertBehaviour::EarlyClose) view.Close();
}

void LocalMediation::CreateBanner(const std::string& unit) {
    SlotOf(Format::Banner).unit = unit;
    RunBanner(Renew(bannerLife_));
}

// The loop has no exit of its own: it ends through the stop token that both waits take.
Task<> LocalMediation::RunBanner(std::stop_token stop) {
    co_await DelayUnscaled(kLoadDelay, stop);
    LoadBanner();
    while (true) {
        co_await DelayUnscaled(kBannerRefresh, stop);
        // With refreshing off the loop keeps its rhythm, so turning it on again takes effect at
        // the next tick, up to 30 seconds later.
        if (bannerRefreshes_) LoadBanner();
    }
}

void LocalMediation::LoadBanner() {
    Slot& slot = SlotOf(Format::Banner);
    Callbacks& on = On(Format::Banner);
    slot.state = CanFill(slot.behaviour) ? State::Ready : State::Empty;
    // The old view goes whatever the outcome, so a failed refresh leaves no banner on screen.
    if (banner_) banner_->Close();
    if (slot.state == State::Empty) return on.LoadFailed.Fire(kNoFill);

    banner_ = &AdvertView::Open(AdvertCatalog::Get().banner, NextCreative());
    const AdInfo info = InfoOf(Format::Banner, "");
    banner_->Clicked.Subscribe(this, [&on, info] { on.Clicked.Fire(info); });
    // Gives the new view the colour and visibility that were set on the one before, or before
    // there was one.
    UpdateBanner();
    on.Loaded.Fire(info);
    // A banner loaded while hidden earns nothing for that load.
    if (isBannerWanted_) on.RevenuePaid.Fire(info);
}

void LocalMediation::ShowBanner(const std::string&) {
    isBannerWanted_ = true;
    UpdateBanner();
}

void LocalMediation::HideBanner(const std::string&) {
    isBannerWanted_ = false;
    UpdateBanner();
}

void LocalMediation::DestroyBanner(const std::string&) {
    // Without the stop, the loop would bring a new banner back at its next refresh.
    bannerLife_.request_stop();
    isBannerWanted_ = false;
    SlotOf(Format::Banner).state = State::Empty;
    if (banner_) banner_->Close();
}

void LocalMediation::SetBannerBackgroundColor(const std::string&, Color color) {
    bannerColor_ = color;
    UpdateBanner();
}

void LocalMediation::UpdateBanner() {
    if (!banner_) return;
    banner_->SetBackgroundColor(bannerColor_);
    banner_->GetNode().SetActive(isBannerWanted_);
}

float LocalMediation::AdaptiveBannerHeight() const {
    // In points: 1080 pixels at 320 dpi give 1080 * 0.12 / 2 = 64.8.
    return Screen::Size().x * kBannerAspect / ScreenDensity();
}

float LocalMediation::ScreenDensity() const {
    return Screen::Dpi() / kPointsPerInch;
}

IMediationSdk::AdInfo LocalMediation::InfoOf(Format format, const std::string& placement) const {
    const FormatFacts& facts = kFacts[static_cast<int>(format)];
    return {facts.name, "LocalNetwork", SlotOf(format).unit, placement, facts.revenue};
}

const Creative& LocalMediation::NextCreative() {
    const auto& creatives = AdvertCatalog::Get().creatives;
    // Banners and full-screen adverts share the counter: with three creatives the indices run 0,
    // 1, 2, 0. The catalog must hold at least one, as the remainder by zero is undefined.
    return creatives[creativesShown_++ % creatives.size()];
}

}  // namespace StandIns
