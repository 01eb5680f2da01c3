#pragma once

#include <string>
#include <string_view>

#include "engine/base/strings.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

enum class StartType { First, Retry, Continue };
enum class EndType { Success, Fail, Quit, Skip };
/// The category of an analytics event.
enum class EventType { Level = 2 };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, Portfolio, AppOpen };

/// One impression of an advert.
struct ImpressionData {
    /// The mediation that served it; empty in a revenue impression.
    std::string MediationType{};
    /// The format, as the mediation names it.
    std::string ADType{};
    double Revenue = 0;
    std::string NetworkName{};
    /// The game's name for the place where it showed.
    std::string Placement{};
    /// What the game passed with its request.
    EventParameters Extras{};

    bool IsBanner() const { return TypeContains("banner") || TypeContains("leader"); }
    bool IsInterstitial() const { return TypeContains("inter"); }
    bool IsRewarded() const { return TypeContains("rewarded"); }

private:
    bool TypeContains(std::string_view word) const { return ContainsText(ToLower(ADType), word); }
};

}  // namespace YelnGames::Framework
