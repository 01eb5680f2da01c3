/*
 * Queues popups and shows the one at the front. Data assets, event handlers and authored fields
 * all end in `PopupManagementService::Add`, which places an entry and lets `TryGenerate` create
 * and show its popup. Once that popup has disappeared it calls `RemoveImmediateAndEvaluate`, which
 * drops the entry and shows the next one.
 */
#include "game/core/popups/popup_management_service.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "game/core/composition/context_service.h"
#include "game/core/popups/popup_service.h"

namespace Sanavel {

/// Lets an authored event queue a popup.
class PopupHandlerComponent : public Component {
public:
    static void Describe(Fields<PopupHandlerComponent>& f) {
        f.Required("data", &PopupHandlerComponent::data_);
        f.Inject(&PopupHandlerComponent::queue_);
        f.Action("Add", &PopupHandlerComponent::Add);
    }

    void Add() { data_->Add(*queue_); }

private:
    PopupManagementData* data_ = nullptr;
    PopupManagementService* queue_ = nullptr;
};

REGISTER_TYPE(PopupHandlerComponent);
REGISTER_TYPE(PopupManagementData);

void PopupManagementData::Describe(Fields<PopupManagementData>& f) {
    f.Optional("template", &PopupManagementData::template_);
    f.Optional("additionType", &PopupManagementData::additionType_);
    f.Optional("instantiateDelay", &PopupManagementData::instantiateDelay_);
    f.Optional("instantiateDuration", &PopupManagementData::instantiateDuration_);
    f.Optional("destroyDelay", &PopupManagementData::destroyDelay_);
    f.Optional("destroyDuration", &PopupManagementData::destroyDuration_);
}

void PopupManagementData::Add(PopupManagementService& queue) const {
    queue.Add(*this);
}

void PopupManagementData::Remove(PopupManagementService& queue) const {
    queue.Remove();
}

std::string PopupManagementData::OnTemplateChanged() const {
    // A template whose root is called "Shop" gives "Shop_PopupManagementData"; without a template
    // the asset keeps its name.
    return template_ ? template_.Prototype().Name() + "_PopupManagementData" : Name();
}

PopupManagementService::PopupManagementService(ContextService& contextService, BasePopup::Factory& popupFactory,
                                               Container& container)
    : contextService_(contextService),
      popupFactory_(popupFactory),
      canvas_(&container.Resolve<Canvas>(PopupService::kCanvasId)) {}

Task<std::shared_ptr<PopupGroup>> PopupManagementService::Add(const PopupManagementData& data) {
    const auto group = std::make_shared<PopupGroup>(PopupGroup{&data, nullptr});
    if (data.AdditionType() == PopupAdditionType::ToEnd) {
        popups_.push_back(group);
    } else {
        // This takes down the shown popup but leaves its entry at the front. With A shown in [A,
        // B], adding C as `ToFirst` gives [C, A, B], and A later gets a new popup; `OverrideFirst`
        // pops A first and gives [C, B].
        DestroyImmediate();
        if (data.AdditionType() == PopupAdditionType::OverrideFirst && !popups_.empty()) popups_.pop_front();
        popups_.push_front(group);
    }
    TryGenerate();
    return Task<std::shared_ptr<PopupGroup>>::FromResult(group);
}

void PopupManagementService::Remove() {
    if (!activePopup_ || !activePopup_->popup) return;
    // This only starts the disappearance. The entry stays at the front until the popup reports
    // back.
    activePopup_->popup->Disappear(activePopup_->data->DestroyDelay(), activePopup_->data->DestroyDuration());
}

void PopupManagementService::RemoveImmediateAndEvaluate() {
    if (!activePopup_) return;
    // A popup from outside the queue reports here too, and must not end an entry that is still
    // showing. An entry whose popup no longer exists does move on.
    if (activePopup_->popup && activePopup_->popup->GetUIState() != UIState::IsInvisible) return;
    activePopup_.reset();
    popups_.pop_front();
    TryGenerate();
}

void PopupManagementService::TryGenerate() {
    while (!activePopup_ && !popups_.empty()) {
        // A copy of the pointer, so the entry outlives its removal from the queue below.
        const auto group = popups_.front();
        const PopupManagementData& data = *group->data;
        try {
            group->popup =
                &popupFactory_.Create(data.GetTemplate(), contextService_.GetContainer(), canvas_->GetNode());
        } catch (const std::exception&) {
            LogException(std::current_exception());
            std::erase(popups_, group);
            continue;
        }
        // Set before `Appear`, so that a call back into the queue from there finds this entry
        // active. It also ends the loop, which goes round again only after a failed creation.
        activePopup_ = group;
        group->popup->Appear(data.InstantiateDelay(), data.InstantiateDuration());
    }
}

void PopupManagementService::DestroyImmediate() {
    const auto shown = std::exchange(activePopup_, nullptr);
    if (shown && shown->popup) shown->popup->GetNode().Destroy();
}

void PopupHandler::Describe(Fields<PopupHandler>& f) {
    f.Required("data", &PopupHandler::data_);
}

void PopupHandler::Add(PopupManagementService* queue) const {
    if (PopupManagementService* target = queue ? queue : queue_.Get()) data_->Add(*target);
}

}  // namespace Sanavel
