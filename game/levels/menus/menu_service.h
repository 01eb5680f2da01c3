#pragma once

#include "game/levels/menus/base_menu.h"

namespace Engine {
class Container;
}

namespace Sanavel {

/// Finds a menu by its class and shows or hides it. Asking for a class that no menu has does nothing.
class MenuService {
public:
    /// Takes every `BaseMenu` that the container and its parents have bound by now.
    explicit MenuService(Container& container);

    const std::vector<Handle<BaseMenu>>& Menus() const { return menus_; }
    BaseMenu* CurrentMenu() const { return currentMenu_.Get(); }
    void SetCurrentMenu(BaseMenu* menu) { currentMenu_ = menu; }

    /// The last menu that is a `T`.
    template <class T>
    T* Get() const {
        for (auto menu = menus_.rbegin(); menu != menus_.rend(); ++menu) {
            if (auto* found = dynamic_cast<T*>(menu->Get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void Show(Timing delay = {}, Timing duration = {}, bool hideAll = false) {
        if (hideAll) HideAll(false);
        if (T* menu = Get<T>()) menu->Appear(delay, duration);
    }
    template <class T>
    void Hide(Timing delay = {}, Timing duration = {}) {
        if (T* menu = Get<T>()) menu->Disappear(delay, duration);
    }
    template <class T>
    bool IsVisible() const {
        return Get<T>() && Get<T>()->IsVisible();
    }
    bool IsAnyVisible() const;
    /// Without `forceHide`, a menu that is still appearing stays.
    void HideAll(bool forceHide = false);
    static bool IsNull(const Handle<BaseMenu>& menu) { return !menu; }

    Event<BaseMenu&> OnMenuStateChanged;

private:
    std::vector<Handle<BaseMenu>> menus_;
    Handle<BaseMenu> currentMenu_;
};

}  // namespace Sanavel
