#pragma once

#include <functional>
#include <memory>

#include "engine/render/render_system.h"
#include "tools/prelude.h"

struct ImGuiContext;

namespace Studio {

/// Dear ImGui on the engine's input and renderer, over everything else.
class ImmediateGui : public Overlay {
public:
    ImmediateGui();
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;

    /// Gives it this frame's input and lets `fill` make the widgets of one window, which covers `area` of the screen.
    void RunFrame(const char* title, const Rect& area, const std::function<void()>& fill);

    int SortingOrder() const override { return std::numeric_limits<int>::max(); }
    void Draw(DrawList& list) override;

private:
    void TakeInput();

    ImGuiContext* context_;
    std::unique_ptr<Texture> font_;
    bool isTyping_ = false;
};

}  // namespace Studio
