#pragma once

#include "game/core/panels/base_panel.h"

namespace Sanavel {

/// Covers the screen, with a pulsing logo, while scenes are loaded.
class LoadingPanel : public BasePanel {
public:
    static void Describe(Fields<LoadingPanel>& f);

protected:
    void PreAppear() override;
    void PostDisappear() override;

private:
    void BringToFront();
    void StopPulsing();

    Handle<Node> logo_;
};

}  // namespace Sanavel
