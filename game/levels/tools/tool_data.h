#pragma once

#include "engine/scene/template.h"
#include "engine/ui/sprite.h"
#include "game/levels/data/data_base.h"

namespace Sanavel {

class DiseaseData;

/// A tool: what it treats, and what stands for it in the level, the step row and the unlock popup.
class ToolData : public DataBase {
public:
    static void Describe(Fields<ToolData>& f);

    const std::string& ToolName() const { return toolName_; }
    /// None while the picture has not been rendered.
    Sprite ToolIcon() const;
    const std::string& ToolIconPath() const { return toolIcon_; }
    DiseaseData* GetDiseaseData() const { return diseaseData_; }

    // The golden variants are used only while the "rewardedGold" setting is on.
    bool HasGoldenTool() const { return static_cast<bool>(goldenToolTemplate_); }
    bool HasGoldenUnlock() const { return static_cast<bool>(unlockTemplateGolden_); }
    const Template& GetToolTemplate(bool isGoldenUnlocked) const;
    /// The model for the preview stand.
    const Template& UnlockTemplate() const;
    const Template& PlainUnlockTemplate() const { return unlockTemplate_; }
    std::string GoldenUnlockSaveName() const { return Guid() + "_Golden"; }

private:
    std::string toolName_;
    std::string toolIcon_;
    DiseaseData* diseaseData_ = nullptr;
    Template toolTemplate_;
    Template goldenToolTemplate_;
    Template unlockTemplate_;
    Template unlockTemplateGolden_;
};

/// The list of all tools.
class ToolDataHolder : public DataAsset {
public:
    static void Describe(Fields<ToolDataHolder>& f);

    const std::vector<ToolData*>& Tools() const { return toolData_; }
    /// The first tool that treats this kind, or none.
    ToolData* GetToolData(const DiseaseData* disease) const;

private:
    std::vector<ToolData*> toolData_;
};

}  // namespace Sanavel
