#include "framework/core/popups/yeln_popup_handler.h"

#include <ranges>

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"

namespace YelnGames::Framework {
namespace {

constexpr Seconds kOpeningDuration = 0.25s;

bool IsExactly(const YelnPopup* popup, const std::type_info& type) {
    return popup && typeid(*popup) == type;
}

}  // namespace

REGISTER_TYPE(YelnPopupHandlerInstaller);

void YelnPopupHandler::Settings::Describe(Fields<Settings>& f) {
    f.Required("transform", &Settings::transform);
    f.Required("popupTemplates", &Settings::popupTemplates);
}

void YelnPopupHandler::Show(const std::type_info& type, Seconds delay) {
    for (const Template& candidate : settings_.popupTemplates) {
        if (candidate && IsExactly(candidate.Prototype().GetComponent<YelnPopup>(), type))
            return Show(candidate, delay);
    }
    Log::Error("Popup can not be found on PopupManager List. Please add template to list on PopupManager");
}

void YelnPopupHandler::Show(const Template& popupTemplate, Seconds delay) {
    YelnPopup& popup = factory_.Create(popupTemplate, settings_.transform.Get());
    if (activePopups_.empty()) signalBus_.Subscribe<YelnPopupOnCloseSignal>(this, &YelnPopupHandler::OnPopupClosed);
    activePopups_.emplace_back(&popup);
    StartAnimation(&popup, delay);
}

Task<> YelnPopupHandler::StartAnimation(Handle<YelnPopup> popup, Seconds delay) {
    if (delay > 0s) co_await Delay(delay);
    if (!popup) co_return;
    Node& node = popup->GetNode();
    node.SetActive(true);
    node.SetParent(settings_.transform.Get(), KeepPose::Local);
    node.SetLocalPosition({});
    popup->Show(kOpeningDuration);
}

bool YelnPopupHandler::Hide(const std::type_info& type) {
    const auto popup =
        std::ranges::find_if(activePopups_, [&](const auto& each) { return IsExactly(each.Get(), type); });
    if (popup == activePopups_.end()) return false;
    (*popup)->Close();
    return true;
}

void YelnPopupHandler::CloseAllPopups() {
    const std::vector<Handle<YelnPopup>> open = activePopups_;
    for (const Handle<YelnPopup>& popup : open | std::views::reverse) {
        if (popup) popup->Close();
    }
}

void YelnPopupHandler::OnPopupClosed(const YelnPopupOnCloseSignal& signal) {
    std::erase_if(activePopups_, [&](const Handle<YelnPopup>& popup) { return !popup || popup == signal.YelnPopup; });
    if (activePopups_.empty()) signalBus_.Unsubscribe<YelnPopupOnCloseSignal>(this);
}

void YelnPopupInstaller::Install(Container& container) {
    container.Signals().Declare<YelnPopupOnCloseSignal>();
    container.Bind<YelnPopupFactory>().As<YelnPopup::Factory>();
}

void YelnPopupHandlerInstaller::Describe(Fields<YelnPopupHandlerInstaller>& f) {
    f.Required("popupHandlerSettings", &YelnPopupHandlerInstaller::popupHandlerSettings_);
}

void YelnPopupHandlerInstaller::RegisterServices(Container& container) {
    container.Bind<YelnPopupHandler::Settings>([settings = popupHandlerSettings_](Container&) {
        return std::make_unique<YelnPopupHandler::Settings>(settings);
    });
    YelnPopupInstaller::Install(container);
    container.Bind<YelnPopupHandler>();
}

}  // namespace YelnGames::Framework
