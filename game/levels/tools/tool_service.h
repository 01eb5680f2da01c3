#pragma once

#include "game/levels/tools/tool_handler.h"

namespace Sanavel {

class SaveService;

/// Creates the tool of the running step, and records which tools the player has in gold.
class ToolService : public Component {
public:
    static void Describe(Fields<ToolService>& f);

    ToolData* GetToolData(const DiseaseData* disease) const { return toolDataHolder_->GetToolData(disease); }
    IToolHandler* CurrentTool() const { return currentTool_.Get(); }
    /// Replaces the current tool by the one for this kind. None when no tool treats it.
    IToolHandler* GetTool(const DiseaseData* disease);
    void ReleaseTool();

    bool IsGoldenUnlocked(const ToolData* toolData) const;
    bool IsGoldenUnlocked(const DiseaseData* disease) const { return IsGoldenUnlocked(GetToolData(disease)); }
    void SaveGolden(const ToolData* toolData);
    void SaveGolden(const DiseaseData* disease) { SaveGolden(GetToolData(disease)); }
    std::vector<ToolData*> GetToolsWithGoldenUnlock() const;

private:
    Container* container_ = nullptr;
    SaveService* saveService_ = nullptr;
    ToolDataHolder* toolDataHolder_ = nullptr;
    Handle<IToolHandler> currentTool_;
};

}  // namespace Sanavel
