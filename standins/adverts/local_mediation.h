#pragma once

#include <map>
#include <stop_token>

#include "engine/sdk/advert_sdks.h"
#include "standins/adverts/advert_view.h"

namespace StandIns {

inline constexpr float kPointsPerInch = 160;

/// How a stand-in answers. Tests choose; the game leaves it at `Normal`.
enum class AdvertBehaviour {
    Normal,
    NoFill,          ///< Loads fail.
    Silence,         ///< A show is never answered.
    DisplayFailure,  ///< A show fails.
    EarlyClose,      ///< The advert is closed as soon as it is displayed.
    SlowDisplay,     ///< The advert is displayed only after the full-screen formats' show time-out has passed.
};

/// Nothing loads while the device is offline.
bool CanFill(AdvertBehaviour behaviour);

/// A mediation that loads after a short delay and draws its adverts with the engine. It has one unit per format.
class LocalMediation : public Object, public IMediationSdk {
public:
    void Script(Format format, AdvertBehaviour behaviour) { SlotOf(format).behaviour = behaviour; }
    /// What the mediation debugger shows.
    std::string Report() const;

    void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void SetHasUserConsent(bool consent) override { hasConsent_ = consent; }
    void Initialize() override;
    void ShowMediationDebugger() override;
    void SetLocalExtraParameter(Format format, const std::string& unit, const std::string& key,
                                const std::string& value) override;

    void Load(Format format, const std::string& unit) override;
    bool IsReady(Format format, const std::string& unit) const override;
    void Show(Format format, const std::string& unit, const std::string& placement) override;

    void CreateBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void SetBannerAutoRefresh(const std::string&, bool refreshes) override { bannerRefreshes_ = refreshes; }
    float AdaptiveBannerHeight() const override;
    float ScreenDensity() const override;

private:
    enum class State { Empty, Loading, Ready, Showing };

    struct Slot {
        State state = State::Empty;
        AdvertBehaviour behaviour = AdvertBehaviour::Normal;
        std::string unit;
        std::map<std::string, std::string> extraParameters;
    };

    Slot& SlotOf(Format format) { return slots_[static_cast<int>(format)]; }
    const Slot& SlotOf(Format format) const { return slots_[static_cast<int>(format)]; }
    AdInfo InfoOf(Format format, const std::string& placement) const;
    const Creative& NextCreative();
    Task<> Fill(Format format);
    Task<> Present(Format format, std::string placement);
    Task<> RunBanner(std::stop_token stop);
    void LoadBanner();
    void UpdateBanner();

    std::array<Slot, kFormats.size()> slots_;
    std::size_t creativesShown_ = 0;
    bool hasKey_ = false, doNotSell_ = false, hasConsent_ = false;

    Handle<AdvertView> banner_;
    std::stop_source bannerLife_;
    Color bannerColor_{0, 0, 0, 0};
    bool isBannerWanted_ = false;
    bool bannerRefreshes_ = true;
};

}  // namespace StandIns
