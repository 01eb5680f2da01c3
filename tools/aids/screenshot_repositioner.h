#pragma once

#include "engine/scene/scene.h"
#include "game/levels/hints/repositionable.h"

namespace Studio {

struct ScreenshotRepositioner {
    /// Sends everything that has an anchor back to it, for a store screenshot.
    static void RepositionForSS() {
        for (auto* found : Engine::Scenes::FindAll<Sanavel::IRepositionable>()) found->Reposition();
    }
};

}  // namespace Studio
