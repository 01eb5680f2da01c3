/*
 * Fills the dependency container with the game's settings and its application-wide services. One
 * installer takes the settings asset, from the container if it is bound there already and from
 * `Yeln` otherwise, and binds the objects it holds. The other declares signals, binds services by
 * type and then passes the container on. Both work on the container they are given and declare no
 * fields of their own.
 */
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "game/core/application_service.h"
#include "game/core/audio/audio_service.h"
#include "game/core/composition/context_service.h"
#include "game/core/panels/loading_panel.h"
#include "game/core/save/data_service.h"
#include "game/core/save/save_service.h"
#include "game/core/signals.h"
#include "game/core/yeln.h"
#include "game/core/yeln_settings.h"
#include "game/hooks/advert_services.h"
#include "game/levels/game_state.h"

namespace Sanavel {

/// Binds the game's settings asset and the settings objects that it holds, each unless it is bound already.
class YelnSettingsInstaller : public AssetInstaller {
public:
    void RegisterServices(Container& container) override {
        // The fold tests and binds its arguments from left to right by their type, so an instance
        // bound earlier under the same type wins. Both branches are void because the conditional
        // needs one common type.
        const auto bindIfAbsent = [&container]<class... T>(T&... instances) {
            ((container.Has<T>() ? void() : void(container.BindInstance(instances))), ...);
        };
        if (YelnSettings* resource = Yeln::Settings()) bindIfAbsent(*resource);

        // Asks the container instead of reusing `resource`, since an asset bound earlier takes
        // precedence and may be there even when `Yeln` has none.
        auto* settings = container.TryResolve<YelnSettings>();
        if (!settings) {
            Log::Error("You must create a YelnSettings asset in your project's Resources folder.");
            return;
        }
        bindIfAbsent(settings->SceneServiceSettings(), settings->LevelServiceSettings(),
                     settings->SoundServiceSettings(), settings->MusicServiceSettings(),
                     settings->CurrencyServiceSettings(), settings->PopupServiceSettings(),
                     settings->FeedbackServiceSettings(), settings->TutorialServiceSettings(),
                     settings->CameraServiceSettings(), settings->AnalyticsServiceSettings());
    }
};

/// The services that live as long as the application.
class MainSceneInstaller : public ContextInstaller {
public:
    void RegisterServices(Container& container) override {
        container.Signals()
            .Declare<GameStateSignal, ShowRewardedSignal, ClaimRewardedSignal, ShowInterstitialSignal,
                     ClaimInterstitialSignal>();
        container.Bind<ContextService>();
        container.Bind<ApplicationService>();
        container.Bind<SaveService>().As<ISaveService>();
        container.Bind<SceneService>();
        container.Bind<DataService>();
        container.Bind<CameraService>();
        container.Bind<AudioService>();
        container.Bind<RewardedService>();
        container.Bind<InterstitialService>();
        container.Bind<MarketingAnalyticsService>();
        // Comes last, so that the container handed on already holds the bindings above.
        PushContainer(container);
    }
};

REGISTER_TYPE(YelnSettingsInstaller);
REGISTER_TYPE(MainSceneInstaller);

}  // namespace Sanavel
