/*
 * Runs a Dear ImGui context of its own on the engine's input and renderer. `RunFrame` passes in
 * the input, builds one window and leaves finished draw data in the context; `Draw` later converts
 * that data into the engine's triangles. Both select the context first, since ImGui works on
 * whichever one is current. Positions are flipped on the way in and again on the way out.
 */
#include "tools/console/immediate_gui.h"

#include <imgui.h>

#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace Studio {
namespace {

constexpr float kFontSize = 19;  ///< Pixels on a screen of the default width.
// ImGui does not accept a frame time of 0 after its first frame.
constexpr float kShortestFrame = 1e-4f;

// The constructor maps each ImGui key to the engine's number for it, and `TakeInput` uses that
// number as an index, so it must fit ImGui's `KeysDown` array.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_Backspace, Key::Backspace}, {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},       {ImGuiKey_Tab, Key::Tab},       {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},    {ImGuiKey_UpArrow, Key::Up},    {ImGuiKey_DownArrow, Key::Down},
};

/// Its y runs down the screen, and ours up.
Vec2 Flipped(float x, float y) {
    // Its own inverse, so it serves both directions: on a screen 1080 high, 100 becomes 980 and
    // 980 becomes 100.
    return {x, static_cast<float>(Screen::Height()) - y};
}

ImVec2 ToGui(Vec2 point) {
    const Vec2 flipped = Flipped(point.x, point.y);
    return {flipped.x, flipped.y};
}

void SetStyle(ImGuiStyle& style, float scale) {
    style.WindowBorderSize = 0;
    style.WindowPadding = {12, 10};
    style.FramePadding = {9, 4};
    style.ItemSpacing = {7, 5};
    style.FrameRounding = 6;
    style.ScrollbarSize = 18;
    style.Colors[ImGuiCol_Header] = {0.42f, 0.33f, 0.75f, 0.8f};
    // Must come last, as it multiplies the sizes set above.
    style.ScaleAllSizes(scale);
}

Bitmap RenderFont(ImFontAtlas& atlas, float size) {
    atlas.AddFontFromFileTTF(Font::DefaultFile().c_str(), std::round(size));
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    // Also builds the atlas, which has to be done before the first `NewFrame`. The pixels still
    // belong to the atlas.
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    Bitmap picture(width, height);
    // White, with the coverage as alpha, so that the colour of the vertices tints the glyphs.
    for (Color32& pixel : picture.pixels) pixel = {255, 255, 255, *coverage++};
    return picture;
}

}  // namespace

ImmediateGui::ImmediateGui() : context_(ImGui::CreateContext()) {
    // `CreateContext` does not replace a context that is already current.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its window layout to a file.
    io.IniFilename = nullptr;
    for (const auto& [guiKey, key] : kKeys) io.KeyMap[guiKey] = static_cast<int>(key);

    const float scale = static_cast<float>(Screen::Width()) / Screen::kDefaultWidth;
    SetStyle(ImGui::GetStyle(), scale);
    // On a screen twice the default width the text is 38 pixels high. The lower bound keeps the
    // size valid on a very narrow one.
    font_ = std::make_unique<Texture>(RenderFont(*io.Fonts, std::max(kFontSize * scale, 1.f)));
    RenderSystem::AddOverlay(*this);
}

ImmediateGui::~ImmediateGui() {
    // Removed first, so that the renderer no longer holds an overlay whose context is about to go.
    RenderSystem::RemoveOverlay(*this);
    // Ends text input only if this window had turned it on.
    if (isTyping_) Input::SetTextInputActive(false);
    ImGui::DestroyContext(context_);
}

void ImmediateGui::RunFrame(const char* title, const Rect& area, const std::function<void()>& fill) {
    ImGui::SetCurrentContext(context_);
    TakeInput();
    ImGui::NewFrame();
    // ImGui places a window by its top left corner, which is at `max.y` because our y runs up.
    ImGui::SetNextWindowPos(ToGui({area.min.x, area.max.y}));
    ImGui::SetNextWindowSize({area.Size().x, area.Size().y});
    ImGui::Begin(title, nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoBackground);
    fill();
    ImGui::End();
    ImGui::Render();

    // Only on a change, because the game's own fields use the keyboard too.
    const bool wantsText = ImGui::GetIO().WantTextInput;
    // Stores the new state and compares it with the old one in a single step.
    if (std::exchange(isTyping_, wantsText) != wantsText) Input::SetTextInputActive(wantsText);
}

void ImmediateGui::TakeInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Screen::Size().x, Screen::Size().y};
    io.DeltaTime = std::max(Time::UnscaledDelta(), kShortestFrame);

    const auto touches = Input::Touches();
    io.MousePos = ToGui(touches.empty() ? Input::PointerPosition() : touches.front().position);
    // A touch that has just ended still gives its position but no longer counts as down, so the
    // release lands where the finger was lifted. Further touches are ignored.
    io.MouseDown[ImGuiMouseButton_Left] = !touches.empty() && !touches.front().IsOver();
    io.MouseWheel = Input::Wheel();

    io.AddInputCharactersUTF8(Input::TypedText().c_str());
    for (const auto& [guiKey, key] : kKeys) {
        // The engine reports presses and repeats, so each one is a fresh press.
        io.KeysDown[static_cast<int>(key)] = std::ranges::count(Input::EditingKeys(), key) > 0;
        // Held at -1 before each frame, the duration never grows, so ImGui's own key repeat does
        // not add to the engine's.
        io.KeysDownDuration[static_cast<int>(key)] = -1;
    }
}

void ImmediateGui::Draw(DrawList& list) {
    ImGui::SetCurrentContext(context_);
    const ImDrawData* data = ImGui::GetDrawData();
    // There is no draw data until `RunFrame` has finished once.
    if (!data) return;
    std::vector<DrawVertex> vertices;
    for (const ImDrawList* source : std::span(data->CmdLists, data->CmdListsCount)) {
        vertices.clear();
        for (const ImDrawVert& vertex : source->VtxBuffer) {
            // Reinterprets ImGui's packed colour, which requires `Color32` to have the same size
            // and channel order.
            vertices.push_back({Vec3(Flipped(vertex.pos.x, vertex.pos.y), 0), Vec2(vertex.uv.x, vertex.uv.y),
                                std::bit_cast<Color32>(vertex.col)});
        }
        for (const ImDrawCmd& command : source->CmdBuffer) {
            const ImVec4 clip = command.ClipRect;
            const ImDrawIdx* first = source->IdxBuffer.Data + command.IdxOffset;
            // Indices count from the start of this list's vertices, so each command is given the
            // whole vertex array along with its own range of indices.
            const std::vector<std::uint32_t> indices(first, first + command.ElemCount);
            list.AddTriangles(
                {.texture = font_.get(), .scissor = Rect{Flipped(clip.x, clip.w), Flipped(clip.z, clip.y)}}, vertices,
                indices);
        }
    }
}

}  // namespace Studio
