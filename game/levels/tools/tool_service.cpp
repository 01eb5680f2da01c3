/*
 * Keeps at most one current tool and swaps it when a step asks for another. The ailment leads to
 * the tool's data, the saved golden flag helps to choose the template, and the new instance is
 * initialised and then shown. Golden ownership lives in the save service alone, under a name made
 * from the tool's id.
 */
#include "game/levels/tools/tool_service.h"

#include "engine/base/log.h"
#include "game/core/save/save_service.h"

namespace Sanavel {

REGISTER_TYPE(ToolService);

void ToolService::Describe(Fields<ToolService>& f) {
    f.Inject(&ToolService::container_);
    f.Inject(&ToolService::saveService_);
    f.Required("m_toolDataHolder", &ToolService::toolDataHolder_);
}

IToolHandler* ToolService::GetTool(const DiseaseData* disease) {
    // Comes before the lookup, so the former tool goes even when no tool treats the new kind.
    ReleaseTool();
    const ToolData* data = GetToolData(disease);
    if (!data) return nullptr;

    const Template& tool = data->GetToolTemplate(IsGoldenUnlocked(data));
    currentTool_ = &Instantiate<IToolHandler>(tool, Placement{.container = container_});
    // Must precede `Show`: the tool gets its ailment kind and its place before it starts to grow.
    currentTool_->Init(data->GetDiseaseData());
    currentTool_->Show();
    return currentTool_.Get();
}

void ToolService::ReleaseTool() {
    // Cleared before the tool is told to go, so `CurrentTool` no longer returns one that is still
    // shrinking.
    if (const auto tool = std::exchange(currentTool_, nullptr)) tool->DestroyYourself();
}

bool ToolService::IsGoldenUnlocked(const ToolData* toolData) const {
    // The entry's presence decides; its value is not read.
    return toolData && saveService_->Has(toolData->GoldenUnlockSaveName());
}

void ToolService::SaveGolden(const ToolData* toolData) {
    if (!toolData) return;
    saveService_->Set(toolData->GoldenUnlockSaveName(), true);
    Log::Info("Golden item saved.");
}

std::vector<ToolData*> ToolService::GetToolsWithGoldenUnlock() const {
    std::vector<ToolData*> tools;
    // Selects by the golden tool template, not by the unlock model or by what the player owns.
    std::ranges::copy_if(toolDataHolder_->Tools(), std::back_inserter(tools), &ToolData::HasGoldenTool);
    return tools;
}

}  // namespace Sanavel
