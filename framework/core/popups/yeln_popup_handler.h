#pragma once

#include "engine/di/scene_context.h"
#include "framework/core/popups/yeln_popup.h"

namespace YelnGames::Framework {

/// Opens and closes the framework's popups. They are found by their exact class: a derived one does not count.
class YelnPopupHandler : public Object, public IDisposable {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        /// The popups' parent.
        Handle<Node> transform;
        std::vector<Template> popupTemplates;
    };

    YelnPopupHandler(SignalBus& signalBus, Settings& settings, YelnPopup::Factory& factory)
        : signalBus_(signalBus), settings_(settings), factory_(factory) {}

    /// `delay` is scaled time.
    template <std::derived_from<YelnPopup> T>
    void Show(Seconds delay = {}) {
        Show(typeid(T), delay);
    }
    void Show(const Template& popupTemplate, Seconds delay = {});
    /// Closes the oldest open popup of that class; false when there is none.
    template <std::derived_from<YelnPopup> T>
    bool Hide() {
        return Hide(typeid(T));
    }
    /// Newest first.
    void CloseAllPopups();
    void Dispose() override { CloseAllPopups(); }

    const std::vector<Handle<YelnPopup>>& ActivePopups() const { return activePopups_; }

private:
    void Show(const std::type_info& type, Seconds delay);
    bool Hide(const std::type_info& type);
    Task<> StartAnimation(Handle<YelnPopup> popup, Seconds delay);
    void OnPopupClosed(const YelnPopupOnCloseSignal& signal);

    SignalBus& signalBus_;
    Settings& settings_;
    YelnPopup::Factory& factory_;
    std::vector<Handle<YelnPopup>> activePopups_;
};

class YelnPopupInstaller {
public:
    static void Install(Container& container);
};

class YelnPopupHandlerInstaller : public Installer {
public:
    static void Describe(Fields<YelnPopupHandlerInstaller>& f);
    void RegisterServices(Container& container) override;

private:
    YelnPopupHandler::Settings popupHandlerSettings_;
};

}  // namespace YelnGames::Framework
