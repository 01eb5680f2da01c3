#pragma once

#include <span>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Engine {
class Canvas;
}

namespace Sanavel {

/// Makes the short-lived panels over a level, its hints and feedbacks, from their templates.
class PanelFactory {
public:
    explicit PanelFactory(Container& container) : container_(container) {}

    /// `given`, else the first of `listed` whose root is a `T`, else none.
    template <class T>
    static Template Choose(const Template& given, std::span<const Template> listed) {
        if (given) return given;
        for (const Template& candidate : listed) {
            if (candidate.Prototype().GetComponent<T>()) return candidate;
        }
        return {};
    }

    /// The canvas that the game scene binds without an identifier.
    Canvas& DefaultCanvas() const;

    /// On top of `canvas`, or of the default one. Throws, and makes nothing, when the template's root is no `T`.
    template <class T>
    T& Create(const Template& panel, Canvas* canvas = nullptr) const {
        panel.Prototype().Require<T>();
        return Instantiate<T>(panel, PlacementOn(canvas));
    }

private:
    Placement PlacementOn(Canvas* canvas) const;

    Container& container_;
};

}  // namespace Sanavel
