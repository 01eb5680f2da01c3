/*
 * Binds local adverts, analytics, consent and device services in the root container, one installer
 * for each; the options have no influence on what is bound.
 */
#include "app/stand_ins.h"

#include "engine/di/container.h"
#include "standins/adverts/local_adverts.h"
#include "standins/analytics/local_analytics.h"
#include "standins/consent/local_consent_library.h"
#include "standins/device/local_device.h"

namespace App {

void InstallStandIns(Engine::Container& root, [[maybe_unused]] const Options& options) {
    StandIns::InstallAdverts(root);
    StandIns::InstallAnalytics(root);
    StandIns::InstallConsent(root);
    StandIns::InstallDevice(root);
}

}  // namespace App
