/*
 * Registers the concrete privacy classes with the dependency container, mostly under the
 * interfaces that their users ask for, so that an implementation can be swapped here without
 * touching those users.
 */
#include "framework/privacy/privacy_installer.h"

#include "framework/backend/harbex_app_configuration.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/privacy/presenters.h"
#include "framework/privacy/privacy_service.h"

namespace YelnGames::Framework {

void PrivacyInstaller::Install(Container& container) {
    container.Bind<EraserProvider>().As<IEraserProvider>();
    // Bound under the base type because that is what the constructor of `ErasureService` takes.
    container.Bind<ErasureDialogAdapterFactory>().As<DialogAdapterFactoryBase<IAsyncErasureDialogAdapter>>();
    container.Bind<ConsentAdapterFactory>();
    container.Bind<ErasureService>().As<IErasureService>();
    container.Bind<PrivacyService>().As<IPrivacyService>();
    container.Bind<PrivacyWebAdapter>().As<IPrivacyWebAdapter>();
    container.Bind<ConsentsService>().As<IConsentsService>();
    container.Bind<TermsService>().As<ITermsService>();
    container.Bind<FevService>().As<IFevService>();
    container.Bind<GdprService>().As<IGdprService>();
    container.Bind<AppTrackingTransparencyService>().As<IAppTrackingTransparencyService>();
    container.Bind<TcfConsentService>().As<ITcfConsentService>();
    container.Bind<PsaService>().As<IPsaService>();
    container.Bind<TosDialogAdapterFactory>().As<DialogAdapterFactoryBase<IAsyncTosDialogAdapter>>();
    // Bound under its own type, since `AppTrackingTransparencyService` asks for this concrete
    // factory and not for the base.
    container.Bind<AttDialogAdapterFactory>();
    container.Bind<CustomFevDialogAdapterFactory>().As<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>();
    container.Bind<CustomGdprDialogAdapterFactory>().As<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>();

    // It needs no service interface: its work lies in `Initialize`, which gives the backend client
    // a presenter, and `Dispose`, which ends that presenter's lifetime.
    container.Bind<NativeDialogBinding>();
    container.Bind<AgeCheckPresenter>().As<IAgeCheckPresenter>();
    container.Bind<GdprPresenter>().As<IGdprPresenter>();
}

}  // namespace YelnGames::Framework
