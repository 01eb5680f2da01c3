#pragma once

#include "framework/core/popups/yeln_popup.h"
#include "framework/core/settings/yeln_platform_specific.h"

namespace Engine {
class Text;
}

namespace YelnGames::Framework {

/// Tells the player that this version is too old, and sends them to the store. It cannot be dismissed.
class UpdatePopup : public YelnPopup {
public:
    static void Describe(Fields<UpdatePopup>& f);

    void UpdateApp();

protected:
    void Init() override;

private:
    /// In its authored text {0} is the product's name, {1} the latest version and {2} the store's name.
    Handle<Text> content_;
    YelnPlatformSpecificString storeText_;
    /// Each store's scheme and host.
    YelnPlatformSpecificString storeSite_;
    YelnPlatformSpecificString storeUrl_;
};

}  // namespace YelnGames::Framework
