#pragma once

#include "engine/di/container.h"
#include "game/levels/panel_factory.h"

namespace Sanavel {

/// Creates hints on the game's canvas. A hint is used once: set it up, `Appear`, and later `Disappear`.
class TutorialService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<Template> handTutorialTemplates;
    };

    TutorialService(PanelFactory& factory, Settings& settings) : factory_(factory), settings_(settings) {}

    Canvas& GetCanvas() const { return factory_.DefaultCanvas(); }

    /// Not shown yet, and on top of the canvas. None, and logged, when no template is a `T`.
    template <class T>
    T* Create(Canvas* canvas = nullptr, const Template& hint = {}) {
        const Template chosen = PanelFactory::Choose<T>(hint, settings_.handTutorialTemplates);
        if (!chosen) ReportMissingTemplate();
        return chosen ? &factory_.Create<T>(chosen, canvas) : nullptr;
    }

private:
    static void ReportMissingTemplate();

    PanelFactory& factory_;
    Settings& settings_;
};

}  // namespace Sanavel
