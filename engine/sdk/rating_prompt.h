#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// Asks the player to rate the application and sends them to its store page. Bound in the root container.
class IRatingPrompt {
public:
    struct Conditions {
        std::chrono::seconds delayAfterLaunch{};
        std::chrono::seconds delayAfterInstall{};
        int minSessionsCount = 0;
        int minCustomEventsCount = 0;
        bool requireInternetConnection = true;
        std::chrono::seconds postponeCooldown{};
    };

    /// A button without a text is left out.
    struct Texts {
        std::string title;
        std::string message;
        std::string rateButton;
        std::string postponeButton;
        std::string rejectButton;
    };

    virtual ~IRatingPrompt() = default;

    /// The store page of the application with that identifier.
    virtual std::string StoreUrlOf(std::string_view applicationIdentifier) const = 0;
    virtual void Init(std::string storeUrl, Conditions conditions, Texts texts, bool useNativeReviewOnIos) = 0;

    virtual const std::string& StoreUrl() const = 0;
    virtual void SetStoreUrl(std::string url) = 0;

    /// Shows the prompt when the conditions hold and the player has neither rated nor refused; says whether it did.
    virtual bool Show() = 0;
    virtual void ForceShow() = 0;
};

/// A component that takes the place of the prompt's own dialog while it is in a loaded scene.
class IRatingAlert {
public:
    enum class Choice { Rate, Postpone, Reject };

    virtual ~IRatingAlert() = default;
    virtual void Show(const IRatingPrompt::Texts& texts, std::function<void(Choice)> onDismiss) = 0;
};

}  // namespace Engine
