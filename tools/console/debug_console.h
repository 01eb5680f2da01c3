#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "tools/console/immediate_gui.h"
#include "tools/console/option_container.h"

namespace Studio {

/// Lists the options of `ConsoleContainers` by section. F1 opens and closes it.
class DebugConsole : public Component {
public:
    static void Describe(Fields<DebugConsole>& f);

    bool IsOpen() const { return gui_.has_value(); }

protected:
    void OnUpdate() override;
    void OnDisable() override { SetOpen(false); }

private:
    void SetOpen(bool isOpen);
    void ShowSections();
    void ShowButton(const OptionDefinition& option, bool followsButton);
    void ShowField(const OptionDefinition& option);

    Handle<Node> panel_;  ///< The ground under the widgets, which also keeps their touches from the game.
    std::optional<ImmediateGui> gui_;
    std::optional<OptionValue> typed_;  ///< What the field in use holds. It is stored when the field is left.
    /// What the tester asked for in this frame. It may throw or change the containers, so it waits for the frame's end.
    std::vector<std::function<void()>> requests_;
};

struct DebugConsoleInitializer {
    /// Before the first scene. In a development run it makes the console and gives it its pages; in any other it does
    /// nothing.
    static void Initialize();
};

}  // namespace Studio
