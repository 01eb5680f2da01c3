/*
 * Lists the container's menus once, at construction, and answers or acts for them as a group. An
 * empty handle in that list is skipped here rather than dereferenced.
 */
#include "game/levels/menus/menu_service.h"

#include "engine/assets/fields.h"
#include "game/core/audio/sound_service.h"

namespace Sanavel {

void BaseMenu::Describe(Fields<BaseMenu>& f) {
    f.Base<BasePanel>();
    f.Inject(&BaseMenu::soundService_);
    f.Action("PlaySound", &BaseMenu::PlaySound);
}

void BaseMenu::PlaySound(const std::string& name) {
    soundService_->Play(name);
}

MenuService::MenuService(Container& container) {
    const auto bound = container.ResolveAll<BaseMenu>();
    menus_.assign(bound.begin(), bound.end());
}

bool MenuService::IsAnyVisible() const {
    return std::ranges::any_of(menus_, [](const auto& menu) { return menu && menu->IsVisible(); });
}

void MenuService::HideAll(bool forceHide) {
    for (const auto& menu : menus_) {
        // `||` stops at `forceHide`, so a forced call does not ask whether the menu is visible.
        if (menu && (forceHide || menu->IsVisible())) menu->Disappear();
    }
}

}  // namespace Sanavel
