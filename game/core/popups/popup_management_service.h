#pragma once

#include <deque>

#include "engine/assets/assets.h"
#include "game/core/popups/base_popup.h"

namespace Sanavel {

class ContextService;

enum class PopupAdditionType {
    ToEnd,
    ToFirst,        ///< Cuts the shown popup off, which comes back afterwards.
    OverrideFirst,  ///< Cuts the shown popup off for good.
};

/// A popup that can be queued. Its timings always replace those of the popup's extensions.
class PopupManagementData : public DataAsset {
public:
    static void Describe(Fields<PopupManagementData>& f);

    const Template& GetTemplate() const { return template_; }
    PopupAdditionType AdditionType() const { return additionType_; }
    Seconds InstantiateDelay() const { return instantiateDelay_; }
    Seconds InstantiateDuration() const { return instantiateDuration_; }
    Seconds DestroyDelay() const { return destroyDelay_; }
    Seconds DestroyDuration() const { return destroyDuration_; }

    void Add(PopupManagementService& queue) const;
    void Remove(PopupManagementService& queue) const;
    /// For authors: the name that the asset's file should have, now that it has this template.
    std::string OnTemplateChanged() const;

private:
    Template template_;
    PopupAdditionType additionType_ = PopupAdditionType::ToEnd;
    Seconds instantiateDelay_{};
    Seconds instantiateDuration_{};
    Seconds destroyDelay_{};
    Seconds destroyDuration_{};
};

struct PopupGroup {
    const PopupManagementData* data = nullptr;
    Handle<BasePopup> popup;  ///< None until the entry is shown.
};

/// Shows queued popups one at a time. Lives as long as the game scene.
class PopupManagementService : public Object {
public:
    /// Takes the canvas that `container` has under `PopupService::kCanvasId`.
    PopupManagementService(ContextService& contextService, BasePopup::Factory& popupFactory, Container& container);

    /// Ends at once. An entry whose popup cannot be made is logged and leaves the queue.
    Task<std::shared_ptr<PopupGroup>> Add(const PopupManagementData& data);
    /// Closes the shown entry, after which the next one is shown.
    void Remove();
    /// Every popup calls this when it has gone. The queue moves on only if that was its own.
    void RemoveImmediateAndEvaluate();

private:
    void TryGenerate();
    void DestroyImmediate();

    ContextService& contextService_;
    BasePopup::Factory& popupFactory_;
    Handle<Canvas> canvas_;
    std::deque<std::shared_ptr<PopupGroup>> popups_;
    std::shared_ptr<PopupGroup> activePopup_;  ///< The first of `popups_`, or none.
};

/// A queue entry as a field of another authored object.
class PopupHandler {
public:
    static void Describe(Fields<PopupHandler>& f);

    bool Initialized() const { return static_cast<bool>(queue_); }
    void Initialize(PopupManagementService& queue) { queue_ = &queue; }
    /// Adds the entry to the given queue, else to the stored one, else to none.
    void Add(PopupManagementService* queue = nullptr) const;

private:
    PopupManagementData* data_ = nullptr;
    Handle<PopupManagementService> queue_;
};

}  // namespace Sanavel
