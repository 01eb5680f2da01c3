#pragma once

#include <string>

#include "engine/assets/type_registry.h"
#include "engine/async/waits.h"
#include "game/core/popups/base_popup.h"

namespace Sanavel {

class ContextService;

/// Creates, shows, finds and hides popups by class; a `T` includes its subclasses. Lives as long as the game scene.
///
/// Templates are read at once, so a popup is listed when `Create` or `Show` returns and a `Hide` that follows finds it.
class PopupService : public Object {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<Template> BasePopups;
    };

    static constexpr std::string_view kCanvasId = "PopupCanvas";

    /// Ends at once when no system alert is open, else once none is. A popup that comes by itself, and not at the
    /// player's tap, waits for it, so that the two do not stack.
    static Task<> WhenNoAlertIsOpen();

    /// Takes the canvas that `container` has under `kCanvasId`.
    PopupService(const Settings& settings, ContextService& contextService, BasePopup::Factory& popupFactory,
                 Container& container);

    /// A new popup that is not shown yet; none, and logged, without a template. That is `popup`, else one of the
    /// settings', else the document `pathOrName` or "Popups/<class name>". A template that cannot be read brings up
    /// the load-failure dialog, and the popup comes once Retry has read it; none when the player quit.
    template <class T>
    Task<Handle<T>> Create(Canvas* canvas = nullptr, Template popup = {}, std::string pathOrName = {}) {
        const Handle<BasePopup> created =
            co_await CreateOrAsk(KindOf<T>(), canvas, std::move(popup), std::move(pathOrName));
        co_return static_cast<T*>(created.Get());
    }

    /// Ends when the popup is visible, or with none when it has gone before that.
    template <class T>
    Task<Handle<T>> Show(Timing delay = {}, Timing duration = {}, std::string pathOrName = {}) {
        const Handle<BasePopup> created = co_await CreateOrAsk(KindOf<T>(), nullptr, {}, std::move(pathOrName));
        const Handle<T> popup = static_cast<T*>(created.Get());
        if (popup) {
            popup->Appear(delay, duration);
            co_await WaitFor(popup, UIState::IsVisible);
        }
        co_return popup;
    }

    /// Hides the latest `T`, and ends when that is invisible.
    template <class T>
    Task<Handle<T>> Hide(Timing delay = {}, Timing duration = {}) {
        const Handle<T> popup = Get<T>();
        if (popup) Close(*popup, delay, duration);
        co_await WaitFor(popup, UIState::IsInvisible);
        co_return popup;
    }

    /// The latest `T` that still exists and has not been told to hide.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Latest(KindOf<T>()));
    }
    template <class T>
    bool IsVisible() const {
        return Get<T>() && Get<T>()->IsVisible();
    }
    bool IsAnyVisible() const;
    void HideAll(Timing delay = {}, Timing duration = {});

private:
    struct Kind {
        const std::type_info& type;
        bool (*isOn)(const Node& node);
    };

    template <std::derived_from<BasePopup> T>
    static Kind KindOf() {
        return {typeid(T),
                [](const Node& node) { return dynamic_cast<T*>(node.GetComponent<BasePopup>()) != nullptr; }};
    }

    static Task<> WaitFor(Handle<BasePopup> popup, UIState state);
    Template FindTemplate(const Kind& kind, const std::string& pathOrName) const;
    BasePopup* CreateOf(const Kind& kind, Canvas* canvas, const Template& given, const std::string& pathOrName);
    Task<Handle<BasePopup>> CreateOrAsk(Kind kind, Canvas* canvas, Template given, std::string pathOrName);
    BasePopup* Latest(const Kind& kind) const;
    void Close(BasePopup& popup, Timing delay, Timing duration);

    const Settings& settings_;
    ContextService& contextService_;
    BasePopup::Factory& popupFactory_;
    Handle<Canvas> canvas_;
    std::vector<Handle<BasePopup>> activePopups_;
};

}  // namespace Sanavel
