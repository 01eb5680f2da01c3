/*
 * Fills the game scene's container with the signals, services and currency objects that gameplay
 * resolves from it. Registration first puts the container on the context stack when there is one,
 * then declares the signals, then binds the services. Currencies come from the injected settings,
 * and each gets a private copy and a piece factory under its own id. The installer owns those
 * copies, so it has to live as long as anything that uses them.
 */
#include "engine/assets/fields.h"
#include "game/core/audio/music_service.h"
#include "game/core/audio/sound_service.h"
#include "game/core/composition/context_service.h"
#include "game/core/input/input_manager.h"
#include "game/core/popups/popup_management_service.h"
#include "game/core/popups/popup_service.h"
#include "game/core/save/data_service.h"
#include "game/core/save/save_service.h"
#include "game/core/save/user_data_manager.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/core/yeln_settings.h"
#include "game/hooks/advert_services.h"
#include "game/hooks/advert_triggers.h"
#include "game/hooks/analytics_service.h"
#include "game/hooks/marketing_analytics_service.h"
#include "game/levels/feedback/feedback_service.h"
#include "game/levels/game_service.h"
#include "game/levels/gauges/indicator_service.h"
#include "game/levels/hints/tutorial_service.h"
#include "game/levels/menus/menu_service.h"
#include "game/levels/order/level_service.h"
#include "game/meta/currency/currency_service.h"
#include "game/meta/currency/yeln_flow_piece.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/decorations/decoration_service.h"
#include "game/meta/video_offer.h"

namespace Sanavel {

struct GameSceneSignalInstaller {
    static void Install(Container& container) {
        container.Signals()
            .Declare<IndicatorCreated, GameStateSignal, StepChanged, CompleteStepSignal, OnStepCompletedSignal,
                     MiniGameCompleted, MiniGameStarted, DecorationItemBoughtSignal,
                     SelectedDecorationStepChangedSignal, HighlightedDecorationStepChangedSignal,
                     DecorationPopupClosedSignal, DecorationPopupOpenedSignal>();
    }
};

/// The gameplay services, which live as long as the game scene.
class GameSceneInstaller : public ContextInstaller {
public:
    static void Describe(Fields<GameSceneInstaller>& f) {
        f.Optional("decorationItems", &GameSceneInstaller::decorationItems_);
        // RegisterServices reads these settings with no null test, so injection must happen before
        // registration.
        f.Inject(&GameSceneInstaller::currencySettings_);
    }

    void RegisterServices(Container& container) override {
        // PushContainer resolves ContextService and throws without it, so the test lets this scene
        // load on its own. container_ then stays null and OnDestroy does nothing.
        if (container.Has<ContextService>()) PushContainer(container);
        GameSceneSignalInstaller::Install(container);

        container.BindInstance(decorationItems_);
        container.Bind<TutorialService>();
        container.Bind<FeedbackService>();
        container.Bind<SoundService>();
        container.Bind<MusicService>();
        container.Bind<GameService>();
        container.Bind<MenuService>();
        container.Bind<LevelService>();
        // NonLazy bindings are built even if nothing resolves them, which suits services that work
        // by listening.
        container.Bind<CurrencyService>().NonLazy();
        container.Bind<UserDataManager>();
        // The input manager is a component and needs a node, so it is created here and bound as a
        // finished instance.
        container.BindInstance(Node::Create("InputManager", &GetNode()).AddComponent<InputManager>());
        container.Bind<PopupService>();
        container.Bind<IndicatorService>().NonLazy();
        container.Bind<AnalyticsService>().NonLazy();
        container.Bind<AdListener>().NonLazy();
        container.Bind<NoInternetHandler>().NonLazy();
        container.Bind<DecorationService>();
        container.Bind<VideoOffer>();
        container.Bind<PopupManagementService>();
        for (const CurrencyData* currency : currencySettings_->currencyDataList) BindCurrency(container, *currency);
        container.Bind<BasePopup::Factory>();
        container.Bind<PanelFactory>();
    }

private:
    // Binds two things under the currency's id: the copy of its data and the factory for its
    // flying pieces. Ids must differ between currencies, or a lookup by id could not tell them
    // apart.
    void BindCurrency(Container& container, const CurrencyData& currency) {
        // Works on a loaded copy, so changes made during play stay out of the shared data. The
        // vector holds unique pointers, so this reference stays valid when later currencies make
        // the vector grow.
        CurrencyData& copy = *currencyCopies_.emplace_back(Assets::LoadCopy<CurrencyData>(currency.Path()));
        container.Inject(copy);
        container.BindObject(copy, currency.IdName());

        using Factory = PoolableYelnFlowPiece::Factory;
        container
            .Bind<Factory>(
                [&currency](Container& owner) { return std::make_unique<Factory>(owner, currency.YelnPiece()); })
            .WithId(currency.IdName());
    }

    std::vector<DecorationItemData*> decorationItems_;
    CurrencyService::Settings* currencySettings_ = nullptr;
    std::vector<std::unique_ptr<CurrencyData>> currencyCopies_;
};

REGISTER_TYPE(GameSceneInstaller);

}  // namespace Sanavel
