/*
 * Declares one shared page whose Options lists its getters, setters and buttons for a console;
 * names typed there wait in the two private strings until SetIcon or ShowPortfolio passes them on.
 */
#pragma once

#include "tools/console/option_container.h"

namespace Studio {

/// The framework's page of the console.
class YelnFrameworkDebugOptions {
public:
    static YelnFrameworkDebugOptions& Instance();
    OptionContainer Options();

    const std::string& IconName() const { return iconName_; }
    // Takes its own copy and moves it in, so the caller's string need not outlive the call.
    void SetIconName(std::string name) { iconName_ = std::move(name); }
    void SetIcon() const;

    bool IsRewardedSkipped() const;
    void SetIsRewardedSkipped(bool isSkipped);
    bool IsInterstitialSkipped() const;
    void SetIsInterstitialSkipped(bool isSkipped);
    void ShowBanner() const;
    void HideBanner() const;
    void ShowInterstitial() const;
    void ShowAppOpen() const;
    void ShowRewarded() const;
    const std::string& PortfolioName() const { return portfolioName_; }
    void SetPortfolioName(std::string name) { portfolioName_ = std::move(name); }
    void ShowPortfolio() const;
    void ShowMediationDebugger() const;

    /// Copies it to the clipboard.
    void GetHarbexAccountId() const;

private:
    std::string iconName_;
    // Gives ShowPortfolio a name to send before anyone has typed one.
    std::string portfolioName_ = "PortfolioPromo.Default";
};

}  // namespace Studio
