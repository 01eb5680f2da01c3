#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/math.h"

// The outside advertising components. The application binds them in the root container. Everything is called on the
// main thread and reports back on it, in a later frame.
namespace Engine {

/// Loads adverts from many networks and shows them full screen or as a banner at the bottom.
class IMediationSdk {
public:
    enum class Format { Interstitial, AppOpen, Rewarded, Banner, MediumRectangle };
    static constexpr std::array kFormats = {Format::Interstitial, Format::AppOpen, Format::Rewarded, Format::Banner,
                                            Format::MediumRectangle};
    enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

    struct AdInfo {
        /// "INTER", "APPOPEN", "REWARDED", "BANNER" or "MREC".
        std::string AdFormat;
        std::string NetworkName;
        std::string AdUnitIdentifier;
        std::string Placement;
        /// In US dollars.
        double Revenue = 0;
    };

    /// A show reports `Displayed`, `RevenuePaid`, `RewardReceived` where it was earned, and `Hidden`, in that order.
    struct Callbacks {
        Event<const AdInfo&> Loaded, Displayed, RevenuePaid, RewardReceived, Clicked, Hidden;
        Event<const std::string&> LoadFailed, DisplayFailed;
    };

    virtual ~IMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    /// Every call is answered by `Initialized`.
    virtual void Initialize() = 0;
    virtual void ShowMediationDebugger() = 0;
    /// Goes into the unit's following loads.
    virtual void SetLocalExtraParameter(Format format, const std::string& unit, const std::string& key,
                                        const std::string& value) = 0;

    virtual void Load(Format format, const std::string& unit) = 0;
    virtual bool IsReady(Format format, const std::string& unit) const = 0;
    virtual void Show(Format format, const std::string& unit, const std::string& placement) = 0;

    /// A new banner loads by itself and is hidden until shown.
    virtual void CreateBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void SetBannerAutoRefresh(const std::string& unit, bool refreshes) = 0;
    /// In points, for the full width of the screen.
    virtual float AdaptiveBannerHeight() const = 0;
    /// Pixels per point.
    virtual float ScreenDensity() const = 0;

    Callbacks& On(Format format) { return callbacks_[static_cast<int>(format)]; }
    Event<ConsentDialogState> Initialized;

private:
    std::array<Callbacks, kFormats.size()> callbacks_;
};

/// Auctions an advert slot ahead of the mediation's own load.
class IHeaderBiddingSdk {
public:
    enum class RichMediaPolicy { Automatic, None, Custom };
    enum class Kind { Banner, Video };

    struct Options {
        bool isTesting = false;
        bool isLogging = false;
        bool usesGeoLocation = false;
        RichMediaPolicy richMediaPolicy = RichMediaPolicy::Automatic;
        std::vector<std::string> richMediaVersions;
        std::string adNetwork;
    };
    struct Slot {
        Kind kind;
        int width, height;
        std::string id;
    };
    struct Answer {
        bool isBid;
        /// The bid or the error, as JSON.
        std::string payload;
    };

    virtual ~IHeaderBiddingSdk() = default;

    virtual void Initialize(const std::string& appId, const Options& options) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsTestMode() const = 0;
    /// Destroying the returned request withdraws it.
    virtual std::unique_ptr<Object> Request(const Slot& slot, std::function<void(const Answer&)> onAnswer) = 0;
};

/// Renders the maker's own adverts.
class IHouseAdView {
public:
    enum class Report { Ready, Failed, Shown, Hidden };

    virtual ~IHouseAdView() = default;

    /// Answered by `Ready` or `Failed`.
    virtual void Prepare(const std::string& placement) = 0;
    /// `area` is in fractions of the screen. Answered by `Shown` and then `Hidden`, or by `Failed`.
    virtual void Present(const std::string& placement, Rect area) = 0;

    Event<const std::string&, Report> Reported;
    /// The size of a placement's content, in points.
    Event<const std::string&, Vec2> Resized;
};

}  // namespace Engine
