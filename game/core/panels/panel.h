#pragma once

#include <optional>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/base/time.h"
#include "game/prelude.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Sanavel {

enum class UIState { IsAppearing, IsVisible, IsDisappearing, IsInvisible };

/// A delay or a duration. None lets each extension use its own.
using Timing = std::optional<Seconds>;

class IPanel;

/// One visual effect of a panel's appearing and disappearing. It runs by itself and reports through its state.
class IPanelExtension {
public:
    virtual ~IPanelExtension() = default;

    virtual UIState GetUIState() const = 0;
    /// Only the first call counts. Without a panel it takes the nearest one on its node or above.
    virtual void Initialize(IPanel* panel) = 0;
    virtual void Appear(Timing delay, Timing duration) = 0;
    virtual void Disappear(Timing delay, Timing duration) = 0;
};

/// A piece of the interface that shows and hides with an animation. Each appearing or disappearing supersedes the one
/// that is running, whose task then ends as cancelled. The tasks may be dropped.
class IPanel {
public:
    virtual ~IPanel() = default;

    virtual UIState GetUIState() const = 0;
    /// Notifies on every assignment, also when the state does not change.
    virtual Observable<UIState>& OnUIStateChanged() = 0;

    virtual Task<> Appear(Timing delay, Timing duration) = 0;
    virtual Task<> Disappear(Timing delay, Timing duration) = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetInteractable(bool isInteractable) = 0;

    Task<> Appear() { return Appear({}, {}); }
    Task<> Appear(Seconds duration) { return Appear({}, duration); }
    Task<> AppearDelayed(Seconds delay) { return Appear(delay, {}); }
    Task<> Disappear() { return Disappear({}, {}); }
    Task<> Disappear(Seconds duration) { return Disappear({}, duration); }
    Task<> DisappearDelayed(Seconds delay) { return Disappear(delay, {}); }
    bool IsVisible() const { return GetUIState() == UIState::IsVisible; }
};

}  // namespace Sanavel
