#pragma once

#include <glm/glm.hpp>

#include "tests/support/child_process.h"

namespace Testing {

/// An X server without a screen, exactly as large as the game's default window.
class XDisplay {
public:
    ~XDisplay() { server_.Kill(SIGTERM); }

    const std::string& Name() const { return name_; }
    /// From the top left corner.
    void Click(glm::ivec2 point) const;
    /// Asks as a window manager does when the player clicks the cross.
    void CloseWindows() const;

private:
    ChildProcess server_{std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-noreset"}};
    std::string name_ = ":" + server_.ReadLine().value();
};

}  // namespace Testing
