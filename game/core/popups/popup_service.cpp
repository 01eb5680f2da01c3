/*
 * Creates popups from templates, keeps them in a list with the newest last, and finds or hides
 * them through it. `CreateOrAsk` wraps `CreateOf` in the retry dialog, and `CreateOf` gets its
 * template from the caller or from `FindTemplate`. Popups destroy themselves without telling the
 * service, so the list can hold empty handles, and each reader checks for them.
 */
#include "game/core/popups/popup_service.h"

#include "engine/assets/fields.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/alert_dialog.h"
#include "engine/ui/canvas.h"
#include "framework/core/loading/load_failure.h"
#include "game/core/composition/context_service.h"

namespace Sanavel {
namespace {

/// Whether the document is a template at all, rather than a scene, a data asset or a recipe.
bool IsTemplate(const std::string& path) {
    if (!Assets::HasDocument(path)) return false;
    const auto document = Assets::Document(path);
    return document->contains("components") || document->contains("template");
}

}  // namespace

/// Lets an authored event hide every popup.
class PopupServiceHandler : public Component {
public:
    static void Describe(Fields<PopupServiceHandler>& f) {
        f.Inject(&PopupServiceHandler::popupService_);
        f.Action("HideAll", &PopupServiceHandler::HideAll);
    }

    void HideAll() { popupService_->HideAll(); }

private:
    PopupService* popupService_ = nullptr;
};

REGISTER_TYPE(PopupServiceHandler);

void PopupService::Settings::Describe(Fields<Settings>& f) {
    f.Optional("BasePopups", &Settings::BasePopups);
}

// The settings, the context service and the factory are kept by reference and must outlive the
// service.
PopupService::PopupService(const Settings& settings, ContextService& contextService, BasePopup::Factory& popupFactory,
                           Container& container)
    : settings_(settings),
      contextService_(contextService),
      popupFactory_(popupFactory),
      canvas_(&container.Resolve<Canvas>(kCanvasId)) {}

bool PopupService::IsAnyVisible() const {
    return std::ranges::any_of(activePopups_, [](const auto& popup) { return popup && popup->IsVisible(); });
}

void PopupService::HideAll(Timing delay, Timing duration) {
    // Walks a copy, since a popup that is told to disappear may cause another to be created or
    // closed, which changes the list.
    for (const auto& popup : std::vector(activePopups_)) {
        if (popup) popup->Disappear(delay, duration);
    }
}

Task<> PopupService::WaitFor(Handle<BasePopup> popup, UIState state) {
    // A popup destroys its node once it has disappeared, so a wait for `IsInvisible` may end by
    // the handle going empty instead.
    return WaitUntil([popup, state] { return !popup || popup->GetUIState() == state; });
}

Template PopupService::FindTemplate(const Kind& kind, const std::string& pathOrName) const {
    // The settings come first and are matched by class and root name; an empty name takes the
    // first of the class.
    for (const Template& listed : settings_.BasePopups) {
        const Node& root = listed.Prototype();
        if (kind.isOn(root) && (pathOrName.empty() || root.Name() == pathOrName)) return listed;
    }
    const auto isWanted = [&kind](const std::string& path) {
        return IsTemplate(path) && kind.isOn(Template(path).Prototype());
    };
    // With no name given, a `SettingsPopup` is looked for at "Popups/SettingsPopup".
    if (const auto path = pathOrName.empty() ? "Popups/" + TypeName(kind.type) : pathOrName; isWanted(path)) {
        return Template(path);
    }
    Log::Warning("Loading all assets in resources folder! Use path or name instead!");
    const auto everything = Assets::List("");
    // The last resort goes by class alone and takes the first match in the listing, whatever name
    // was asked for.
    const auto found = std::ranges::find_if(everything, isWanted);
    return found == everything.end() ? Template() : Template(*found);
}

BasePopup* PopupService::CreateOf(const Kind& kind, Canvas* canvas, const Template& given,
                                  const std::string& pathOrName) {
    const Template found = given ? given : FindTemplate(kind, pathOrName);
    // A template given by the caller skips the search, so its class is checked here.
    if (!found || !kind.isOn(found.Prototype())) {
        Log::Error("Popup template can not be found!");
        return nullptr;
    }
    Node& parent = canvas ? canvas->GetNode() : canvas_->GetNode();
    BasePopup& popup = popupFactory_.Create(found, contextService_.GetContainer(), parent);
    std::erase(activePopups_, nullptr);
    activePopups_.emplace_back(&popup);
    return &popup;
}

// The arguments are taken by value so that they live in the coroutine while a retry is pending, as
// `create` refers to them.
Task<Handle<BasePopup>> PopupService::CreateOrAsk(Kind kind, Canvas* canvas, Template given, std::string pathOrName) {
    // The canvas may go while the player is asked.
    const Handle<Canvas> parent = canvas;
    Handle<BasePopup> popup;
    // `canvas` is only compared with null here, never followed. If it has gone, `parent` gives
    // null and `CreateOf` falls back on the service's own canvas.
    const auto create = [&] { popup = CreateOf(kind, canvas ? parent.Get() : nullptr, given, pathOrName); };
    co_await YelnGames::Framework::LoadOrAskToRetry(this, create);
    co_return popup;
}

BasePopup* PopupService::Latest(const Kind& kind) const {
    const auto latest = std::find_if(activePopups_.rbegin(), activePopups_.rend(),
                                     [&kind](const auto& popup) { return popup && kind.isOn(popup->GetNode()); });
    return latest == activePopups_.rend() ? nullptr : latest->Get();
}

void PopupService::Close(BasePopup& popup, Timing delay, Timing duration) {
    popup.Disappear(delay, duration);
    // Taken off the list at once, while it may still be disappearing, so that `Latest` now finds
    // an older popup of the class or none. `HideAll` leaves its popups listed.
    std::erase(activePopups_, &popup);
}

Task<> PopupService::WhenNoAlertIsOpen() {
    const auto noAlert = [] { return !Scenes::FindFirst<AlertDialog>(); };
    if (!noAlert()) co_await WaitUntil(noAlert);
}

}  // namespace Sanavel
