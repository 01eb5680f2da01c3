#pragma once

#include "engine/scene/template.h"
#include "game/core/panels/base_panel.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Sanavel {

class GameService;
class PopupManagementService;

/// A panel that is made when it is needed, pauses a running level while it is up, and destroys itself once it has gone.
/// An override of one of its hooks calls the one here.
class BasePopup : public BasePanel {
public:
    class Factory {
    public:
        /// Injected from `container`, and the last child of `parent`. Throws when the template is no popup.
        BasePopup& Create(const Template& popup, Container* container, Node& parent) const;
    };

    static void Describe(Fields<BasePopup>& f);

protected:
    void Initialize() override;
    void PreAppear() override;
    void PostDisappear() override;
    virtual void OnBackgroundTap();

private:
    Handle<Image> background_;
    Handle<Button> backgroundButton_;
    GameService* gameService_ = nullptr;
    PopupManagementService* popupQueue_ = nullptr;
};

}  // namespace Sanavel
