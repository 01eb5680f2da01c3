/*
 * Shows the registered options in a window and applies what is changed there. Each update while it
 * is open regroups the containers into sections and makes their widgets inside `RunFrame`. Presses
 * and finished edits only join `requests_`, which runs once the frame is complete. `Initialize`
 * supplies the pages and the console node, in development runs only.
 */
#include "tools/console/debug_console.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/assets/fields.h"
#include "engine/host/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_system.h"
#include "tools/aids/screenshot_repositioner.h"
#include "tools/console/game_debug_options.h"
#include "tools/console/yeln_framework_debug_options.h"

namespace Studio {
namespace {

constexpr const char* kConsoleTemplate = "templates/studio/debug_console";
// In shares of the console's width.
constexpr float kTextWidth = 0.42f;
constexpr float kNumberWidth = 0.18f;

// Points into the containers, so it holds only until one of them changes. `ShowSections` builds
// the list anew on each frame.
struct Section {
    std::string name;
    std::vector<const OptionDefinition*> options;
};

std::vector<Section> Sections() {
    std::vector<Section> sections;
    for (const auto& container : ConsoleContainers()) {
        for (const OptionDefinition& option : *container) {
            // Options of one category share a section even across containers. Sections stand in
            // the order in which their categories first appear.
            const auto found = std::ranges::find(sections, option.category, &Section::name);
            (found == sections.end() ? sections.emplace_back(Section{option.category}) : *found)
                .options.push_back(&option);
        }
    }
    // Stable, so options of equal priority keep their container's order.
    for (Section& section : sections) std::ranges::stable_sort(section.options, {}, &OptionDefinition::sortPriority);
    return sections;
}

// Each returns whether the value was changed.
bool Edit(const char* label, bool& value) {
    return ImGui::Checkbox(label, &value);
}
bool Edit(const char* label, int& value) {
    // A step of 0 leaves out the plus and minus buttons.
    return ImGui::InputInt(label, &value, 0);
}
bool Edit(const char* label, float& value) {
    return ImGui::InputFloat(label, &value, 0, 0, "%g");
}
bool Edit(const char* label, double& value) {
    return ImGui::InputDouble(label, &value, 0, 0, "%.15g");
}
bool Edit(const char* label, std::string& value) {
    return ImGui::InputText(label, &value, ImGuiInputTextFlags_AutoSelectAll);
}

}  // namespace

REGISTER_TYPE(DebugConsole);

void DebugConsole::Describe(Fields<DebugConsole>& f) {
    f.Required("panel", &DebugConsole::panel_);
}

void DebugConsole::OnUpdate() {
    // One condition for both sources, so an F1 that is reported by both still toggles once.
    if (Input::WasKeyPressed(Key::F1) || std::ranges::count(Input::EditingKeys(), Key::F1) > 0) SetOpen(!IsOpen());
    if (!IsOpen()) return;
    gui_->RunFrame("Debug console (F1)", CanvasSystem::ScreenRectOf(*panel_), [this] { ShowSections(); });
    // The queue is emptied before its requests run, so a request that closes the console or leads
    // to new requests does not disturb this loop.
    for (const auto& request : std::exchange(requests_, {})) Guarded(request);
}

// Drops an edit that was not finished. Each opening starts with a new `ImmediateGui`, and the old
// one is destroyed before it is made.
void DebugConsole::SetOpen(bool isOpen) {
    if (panel_) panel_->SetActive(isOpen);
    typed_.reset();
    gui_.reset();
    if (isOpen) gui_.emplace();
}

void DebugConsole::ShowSections() {
    for (const Section& section : Sections()) {
        if (!ImGui::CollapsingHeader(section.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        // ImGui tells widgets apart by label, so the section's name keeps equal option names in
        // two sections distinct. A collapsed section has already been skipped, which keeps push
        // and pop paired.
        ImGui::PushID(section.name.c_str());
        bool followsButton = false;
        for (const OptionDefinition* option : section.options) {
            option->action ? ShowButton(*option, followsButton) : ShowField(*option);
            followsButton = static_cast<bool>(option->action);
        }
        ImGui::PopID();
    }
}

void DebugConsole::ShowButton(const OptionDefinition& option, bool followsButton) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // The width that the button will take: its text and the padding on both sides.
    const float width = ImGui::CalcTextSize(option.name.c_str()).x + 2 * style.FramePadding.x;
    const float room = ImGui::GetWindowContentRegionMax().x - ImGui::GetItemRectMax().x - style.ItemSpacing.x;
    if (followsButton && width < room) ImGui::SameLine();
    // Queues a copy of the action, which stays valid if an earlier request removes this option's
    // container.
    if (ImGui::Button(option.name.c_str())) requests_.push_back(option.action);
}

void DebugConsole::ShowField(const OptionDefinition& option) {
    OptionValue value;
    try {
        // Read anew on each frame, so a field that is not in use follows the live value.
        value = option.getter();
    } catch (const std::exception&) {
        // There are no settings while the framework restarts.
        return ImGui::TextDisabled("%s", option.name.c_str());
    }
    const bool isText = std::holds_alternative<std::string>(value);
    ImGui::SetNextItemWidth(ImGui::GetWindowWidth() * (isText ? kTextWidth : kNumberWidth));
    // `Edit` reports a change only in the frame where it happens, and by the time the field is
    // left `value` has been read again. `typed_` carries the edit across those frames.
    if (std::visit([&](auto& typed) { return Edit(option.name.c_str(), typed); }, value)) typed_ = value;
    if (ImGui::IsItemDeactivated() && typed_) {
        // Taking the value out of `typed_` keeps it from being stored in the next field that is
        // left.
        requests_.push_back(std::bind_front(option.setter, *std::exchange(typed_, std::nullopt)));
    }
}

void DebugConsoleInitializer::Initialize() {
    if (!Device::IsDevelopment()) return;
    // A later call finds the pages in place and does not add them twice.
    if (ConsoleContainers().empty()) {
        const OptionContainer aids{
            OptionDefinition::Button("Screenshots", "RepositionForSS", ScreenshotRepositioner::RepositionForSS)};
        for (const OptionContainer& page :
             {GameDebugOptions::Instance().Options(), YelnFrameworkDebugOptions::Instance().Options(), aids}) {
            ConsoleContainers().push_back(std::make_shared<OptionContainer>(page));
        }
    }
    Scenes::KeepAcrossLoads(Instantiate(Template(kConsoleTemplate)));
}

}  // namespace Studio
