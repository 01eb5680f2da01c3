/*
 * Binds the settings asset to its field names in the file and gives the rest of the game one
 * shared way to reach it. The first successful call to Settings loads the asset, and later calls
 * reuse it through a static handle. The two report functions serve the service registry's
 * templates, which hand them only the type.
 */
#include "game/core/yeln_settings.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/core/yeln.h"

namespace Sanavel {

REGISTER_TYPE(YelnSettings);

void YelnSettings::Describe(Fields<YelnSettings>& f) {
    // This is the one required block; the others may be left out of the file.
    f.Required("sceneServiceSettings", &YelnSettings::sceneServiceSettings_);
    f.Optional("levelServiceSettings", &YelnSettings::levelServiceSettings_);
    f.Optional("soundServiceSettings", &YelnSettings::soundServiceSettings_);
    f.Optional("musicServiceSettings", &YelnSettings::musicServiceSettings_);
    f.Optional("currencySettings", &YelnSettings::currencySettings_);
    f.Optional("popupServiceSettings", &YelnSettings::popupServiceSettings_);
    f.Optional("feedbackServiceSettings", &YelnSettings::feedbackServiceSettings_);
    f.Optional("tutorialServiceSettings", &YelnSettings::tutorialServiceSettings_);
    f.Optional("cameraServiceSettings", &YelnSettings::cameraServiceSettings_);
    f.Optional("incomeSettings", &YelnSettings::incomeSettings_);
    f.Optional("itemPriceSettings", &YelnSettings::itemPriceSettings_);
    f.Optional("analyticsServiceSettings", &YelnSettings::analyticsServiceSettings_);
}

YelnSettings* Yeln::Settings() {
    static Handle<YelnSettings> settings;
    // The check comes before the load, so a missing asset yields null. Nothing is remembered in
    // that case, and the next call looks again.
    if (!settings && Assets::HasDocument(YelnSettings::kResourceName)) {
        settings = &Assets::Load<YelnSettings>(YelnSettings::kResourceName);
    }
    return settings.Get();
}

void Yeln::ReportDuplicate(const std::type_info& type) {
    Log::Info("{} service is already registered.", TypeName(type));
}

void Yeln::ReportMissing(const std::type_info& type) {
    Log::Info("There is no service like : {}", TypeName(type));
}

}  // namespace Sanavel
