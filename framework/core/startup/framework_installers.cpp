/*
 * Registers the framework's services in a container and makes the handler object when the
 * application has none. RegisterServices only binds; the handler and its SDK host are created
 * later, when the creation or start hook calls EnsureHandler, which resolves the factories bound
 * here. The container remembered in RegisterServices links the two phases.
 */
#include "framework/core/startup/framework_installers.h"

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"
#include "framework/analytics/yeln_analytics.h"
#include "framework/backend/server_request_handler.h"
#include "framework/backend/yeln_harbex_installer.h"
#include "framework/core/common/adapters.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/notifications/notification_service.h"
#include "framework/core/popups/yeln_popup.h"
#include "framework/core/rating/rating_service.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/startup/yeln_framework_handler.h"

namespace YelnGames::Framework {
namespace {

// Binds an asset type to a loaded copy that the container injects before handing it out. The path
// is captured by value because the lambda can run after this function has returned.
template <class Asset>
void BindCopyOf(Container& container, const std::string& path) {
    container.Bind<Asset>([path](Container& owner) {
        std::unique_ptr<Asset> copy = Assets::LoadCopy<Asset>(path);
        owner.Inject(*copy);
        return copy;
    });
}

// The factory made here keeps a reference to its container, so it must not outlive it.
template <class Factory>
void BindFactory(Container& container, const Template& original) {
    container.Bind<Factory>([original](Container& owner) { return std::make_unique<Factory>(owner, original); });
}

}  // namespace

REGISTER_TYPE(SdkObjectCreator);
REGISTER_TYPE(YelnFrameworkInjectorInstaller);
REGISTER_TYPE(YelnFrameworkInstaller);

void YelnFrameworkInjectorInstaller::Describe(Fields<YelnFrameworkInjectorInstaller>& f) {
    f.Required("yelnFrameworkTemplate", &YelnFrameworkInjectorInstaller::yelnFrameworkTemplate_);
    f.Required("sdkHostTemplate", &YelnFrameworkInjectorInstaller::sdkHostTemplate_);
    f.Required("serverRequestHandler", &YelnFrameworkInjectorInstaller::serverRequestHandler_);
}

void YelnFrameworkInjectorInstaller::RegisterServices(Container& container) {
    // Held weakly, so the installer does not keep a dropped container alive. Registering again
    // points it at the new container but leaves hasTried_ as it is.
    container_ = container.weak_from_this();
    container.Bind<ExpBackoff>().Transient();
    container.Bind<ApplicationAdapter>().As<IApplicationAdapter, ILogMessageTracker>();
    container.Bind<DebugAdapter>().As<IDebugAdapter>();
    GlobalizationInstaller::Install(container);
    YelnHarbexInstaller::Install(container);
    BindCopyOf<ServerRequestHandler>(container, serverRequestHandler_->Path());
    SignInInstaller::Install(container);
    // Settings that are already bound win over the authored record.
    if (!container.Has<YelnFrameworkSettings>()) {
        BindCopyOf<YelnFrameworkSettings>(container, YelnFrameworkSettings::kResource);
    }
    container.Signals().Declare<YelnPopupOnCloseSignal>();
    BindFactory<Factory>(container, yelnFrameworkTemplate_);
    BindFactory<SdkHostFactory>(container, sdkHostTemplate_);
}

// Without a container the attempt is not used up, so OnStart can still succeed after OnCreate
// found none.
void YelnFrameworkInjectorInstaller::EnsureHandler() {
    const auto container = container_.lock();
    if (!container || hasTried_ || Scenes::FindFirst<YelnFrameworkHandler>(Inactive::Include)) return;
    // Set before the creation, so that an exception in OnCreate is not repeated by OnStart.
    hasTried_ = true;
    CreateHandler(*container);
}

// The handler comes first because the SDK host is attached beneath its node.
void YelnFrameworkInjectorInstaller::CreateHandler(Container& container) {
    const YelnFrameworkHandler& handler = container.Resolve<Factory>().Create();
    Node& sdkHost = container.Resolve<SdkHostFactory>().Create().GetNode();
    sdkHost.SetActive(true);
    sdkHost.SetParent(&handler.GetNode());
}

// Keeps no state, so it can run again for each new container.
void YelnFrameworkInstaller::RegisterServices(Container& container) {
    RatingInstaller::Install(container);
    NotificationInstaller::Install(container);
    DeepLinkInstaller::Install(container);
    AnalyticsInstaller::Install(container);
}

void GlobalizationInstaller::Install(Container& container) {
    container.Bind<CultureInfoAdapter>().As<ICultureInfo>();
}

}  // namespace YelnGames::Framework
