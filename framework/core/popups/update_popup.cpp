#include "framework/core/popups/update_popup.h"

#include "engine/assets/fields.h"
#include "engine/base/encoding.h"
#include "engine/ui/text.h"
#include "framework/core/yeln_framework.h"

namespace YelnGames::Framework {

REGISTER_TYPE(UpdatePopup);

void UpdatePopup::Describe(Fields<UpdatePopup>& f) {
    f.Base<YelnPopup>();
    f.Required("content", &UpdatePopup::content_);
    f.Required("storeText", &UpdatePopup::storeText_);
    f.Required("storeSite", &UpdatePopup::storeSite_);
    f.Action("UpdateApp", &UpdatePopup::UpdateApp);
}

void UpdatePopup::Init() {
    const YelnFrameworkSettings& settings = YelnFramework::Settings();
    const auto site = [this](Platform platform) { return storeSite_.ValueFor(platform).value_or(""); };
    storeUrl_ = {site(Platform::Ios) + "/us/app/id" + PercentEncode(settings.AppleStoreId.value_or("")),
                 site(Platform::Android) + "/store/apps/details?id=" + PercentEncode(Device::Facts().identifier)};
    content_->SetText(FillPlaceholders(content_->GetText(),
                                       {Device::Facts().productName, settings.LatestAppVersion(), storeText_.Text()}));
}

void UpdatePopup::UpdateApp() {
    Device::OpenUrl(storeUrl_.Text());
}

}  // namespace YelnGames::Framework
