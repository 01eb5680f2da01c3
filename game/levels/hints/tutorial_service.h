#pragma once

#include "engine/di/container.h"
#include "game/levels/panel_templates.h"

namespace Engine {
class Canvas;
}

namespace Sanavel {

/// Creates hints on the game's canvas. A hint is used once: set it up, `Appear`, and later `Disappear`.
class TutorialService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<Template> handTutorialTemplates;
    };

    TutorialService(Container& container, Settings& settings) : container_(container), settings_(settings) {}

    /// The canvas that the game scene binds without an identifier.
    Canvas& GetCanvas() const;

    /// Not shown yet, and on top of the canvas. None, and logged, when no template is a `T`.
    template <class T>
    T* Create(Canvas* canvas = nullptr, const Template& hint = {}) {
        Node* node = CreateNode(canvas, hint ? hint : FindTemplateOf<T>(settings_.handTutorialTemplates));
        return node ? &node->Require<T>() : nullptr;
    }

private:
    Node* CreateNode(Canvas* canvas, const Template& hint);

    Container& container_;
    Settings& settings_;
};

}  // namespace Sanavel
