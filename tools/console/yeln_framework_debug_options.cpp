/*
 * Offers the framework's settings and actions as entries for a debug console. Options binds each
 * entry to a method of the single page object, so an edit or a press ends in one of the short
 * methods below. Two kinds of state sit behind them: the icon and portfolio names are kept in the
 * page until a button uses them, while the skip flags are read from and written to YelnFramework
 * itself.
 */
#include "tools/console/yeln_framework_debug_options.h"

#include "engine/base/log.h"
#include "framework/core/common/extensions.h"
#include "framework/core/yeln_framework.h"

namespace Studio {

using namespace YelnGames::Framework;

// Built on the first call and kept until the program ends, so the `this` pointers that Options
// binds into its entries stay valid while the program runs.
YelnFrameworkDebugOptions& YelnFrameworkDebugOptions::Instance() {
    static YelnFrameworkDebugOptions instance;
    return instance;
}

OptionContainer YelnFrameworkDebugOptions::Options() {
    using Page = YelnFrameworkDebugOptions;
    // T is deduced from the setter alone, since the getter is a plain auto: SetIconName gives
    // std::string although IconName returns a const reference, and the skip flags give bool.
    const auto property = [this]<class T>(const char* category, const char* name, auto get, void (Page::*set)(T)) {
        return OptionDefinition::Property<T>(category, name, std::bind_front(get, this), std::bind_front(set, this));
    };
    // Takes const methods only, so a button can use the page's fields but not change them.
    const auto button = [this](const char* category, const char* name, void (Page::*action)() const) {
        return OptionDefinition::Button(category, name, std::bind_front(action, this));
    };
    return {
        property("Icon", "IconName", &Page::IconName, &Page::SetIconName),
        button("Icon", "SetIcon", &Page::SetIcon),
        property("Ads", "IsRewardedSkipped", &Page::IsRewardedSkipped, &Page::SetIsRewardedSkipped),
        property("Ads", "IsInterstitialSkipped", &Page::IsInterstitialSkipped, &Page::SetIsInterstitialSkipped),
        button("Ads", "ShowBanner", &Page::ShowBanner),
        button("Ads", "HideBanner", &Page::HideBanner),
        button("Ads", "ShowInterstitial", &Page::ShowInterstitial),
        button("Ads", "ShowAppOpen", &Page::ShowAppOpen),
        button("Ads", "ShowRewarded", &Page::ShowRewarded),
        property("Ads", "PortfolioName", &Page::PortfolioName, &Page::SetPortfolioName),
        button("Ads", "ShowPortfolio", &Page::ShowPortfolio),
        button("Ads", "ShowMediationDebugger", &Page::ShowMediationDebugger),
        button("Harbex", "GetHarbexAccountId", &Page::GetHarbexAccountId),
    };
}

void YelnFrameworkDebugOptions::SetIcon() const {
    iOS::SetAlternateIconName(iconName_);
}

bool YelnFrameworkDebugOptions::IsRewardedSkipped() const {
    // Read from the framework on each call, so a change made elsewhere shows here too.
    return YelnFramework::IsRewardedSkipped;
}

void YelnFrameworkDebugOptions::SetIsRewardedSkipped(bool isSkipped) {
    YelnFramework::IsRewardedSkipped = isSkipped;
}

bool YelnFrameworkDebugOptions::IsInterstitialSkipped() const {
    return YelnFramework::IsInterstitialSkipped;
}

void YelnFrameworkDebugOptions::SetIsInterstitialSkipped(bool isSkipped) {
    YelnFramework::IsInterstitialSkipped = isSkipped;
}

void YelnFrameworkDebugOptions::ShowBanner() const {
    YelnFramework::ShowBanner();
}

void YelnFrameworkDebugOptions::HideBanner() const {
    YelnFramework::HideBanner();
}

void YelnFrameworkDebugOptions::ShowInterstitial() const {
    YelnFramework::ForceToShowInterstitial();
}

void YelnFrameworkDebugOptions::ShowAppOpen() const {
    YelnFramework::ForceToShowAppOpen();
}

void YelnFrameworkDebugOptions::ShowRewarded() const {
    YelnFramework::ShowRewardedVideo("");
}

void YelnFrameworkDebugOptions::ShowPortfolio() const {
    YelnFramework::ShowPortfolio(portfolioName_);
}

void YelnFrameworkDebugOptions::ShowMediationDebugger() const {
    YelnFramework::ShowMediationDebugger();
}

void YelnFrameworkDebugOptions::GetHarbexAccountId() const {
    const auto id = YelnFramework::GetHarbexAccountId();
    // Without an id there is nothing to dereference, so this warns and leaves the clipboard as it
    // was.
    if (!id) return Log::Warning("There is no Harbex account id to copy: the player is not logged in.");
    Extensions::CopyToClipboard(*id);
    Log::Info("Harbex account id copied to clipboard successfully!");
    Log::Info("{}", *id);
}

}  // namespace Studio
