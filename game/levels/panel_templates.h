#pragma once

#include <span>

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Sanavel {

/// The first of the templates whose root is a `T`, or none.
template <class T>
Template FindTemplateOf(std::span<const Template> templates) {
    for (const Template& candidate : templates) {
        if (candidate.Prototype().GetComponent<T>()) return candidate;
    }
    return {};
}

}  // namespace Sanavel
