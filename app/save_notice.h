#pragma once

#include "engine/scene/component.h"

namespace App {

/// Tells the player, once a run, when the game cannot save: in the game itself, since a player who started it from
/// a launcher sees no terminal. It lives across scenes.
class SaveNotice : public Engine::Component {
public:
    static constexpr const char* kTitle = "Not saved";

    /// Adds one to a node of its own, kept across scene loads.
    static void Install();

protected:
    void OnUpdate() override;

private:
    bool isShown_ = false;
};

}  // namespace App
