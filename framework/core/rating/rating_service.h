#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "engine/sdk/rating_prompt.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class YelnFrameworkSettings;

/// Decides when to ask the player for a rating. The asking itself is the platform's prompt's.
class RatingService : public Object {
public:
    RatingService(YelnFrameworkSettings& settings, IRatingPrompt& prompt) : settings_(settings), prompt_(prompt) {}

    /// Until this has run, the service is disabled.
    void Initialize();
    /// Counts one opportunity, and prompts when enough have passed and the player is happy. True when it prompted.
    bool OnReadyToShowRating(bool isPlayerHappy);
    /// The prompt still applies its own conditions.
    bool TryToShow();
    bool WillShowFirstRating() const;
    void ForceShow() { prompt_.ForceShow(); }
    /// Prompts for another application, whose store page exists before this one is published.
    Task<> ForceShowTesting();

private:
    void DebugLog(std::string_view message) const;

    YelnFrameworkSettings& settings_;
    IRatingPrompt& prompt_;
    bool isEnabled_ = false;
    int minimumGamesPlayed_ = 0;
    int firstRatingThreshold_ = 0;
};

class RatingInstaller {
public:
    static void Install(Container& container);
};

/// Put it in a scene to have the prompt show nothing.
class CustomAndroidRatingWindow : public Component, public IRatingAlert {
public:
    void Show(const IRatingPrompt::Texts&, std::function<void(Choice)> onDismiss) override {
        onDismiss_ = std::move(onDismiss);
    }

private:
    std::function<void(Choice)> onDismiss_;
};

}  // namespace YelnGames::Framework
