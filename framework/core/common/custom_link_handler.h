#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// Sits on a rich text, and opens the link that is tapped: its id is the address.
class CustomLinkHandler : public Component, public IPointerHandler {
public:
    void OnPointerClick(const PointerEvent& pointer) override;

protected:
    void OnCreate() override { text_ = &GetNode().Require<Text>(); }

private:
    Handle<Text> text_;
};

}  // namespace YelnGames::Framework
