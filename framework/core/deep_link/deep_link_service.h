#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/di/container.h"
#include "framework/core/deep_link/uri.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// A link that opened the application.
struct DeepLinkData {
    /// One value per name, in the link's order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// A missing value is ignored.
    void AddParam(const std::string& name, const std::optional<std::string>& value, bool overrideExisting = false);
    std::string ToString() const;

    Framework::Uri Uri;
    Parameters Params;
};

/// Receives the link that launched the application and those that arrive while it runs.
class DeepLinkService : public Object {
public:
    void Init();
    void OnDeepLinkActivated(const std::string& url);

    static std::optional<DeepLinkData> TryParseUrl(const std::string& url);
    /// Keeps the pieces of the form "name=value", and of names that differ only in case the first. None when a value
    /// cannot be decoded.
    static std::optional<DeepLinkData::Parameters> ParseQuery(std::string_view query);

    /// The canonical form of the last link, or "[none]".
    const std::string& ActiveDeeplinkURL() const { return activeDeeplinkURL_; }
    const std::optional<DeepLinkData>& ActiveDeepLinkData() const { return activeDeepLinkData_; }

    Event<const DeepLinkData&> DeepLinkAction;

private:
    std::string activeDeeplinkURL_ = "[none]";
    std::optional<DeepLinkData> activeDeepLinkData_;
};

class DeepLinkInstaller {
public:
    static void Install(Container& container) { container.Bind<DeepLinkService>(); }
};

}  // namespace YelnGames::Framework
