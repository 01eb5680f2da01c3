/*
 * Binds tools to their authored fields and chooses the templates that stand for them. A golden
 * template is chosen while the framework setting is on and the variant is authored; for the tool
 * itself the caller must also say that the player has unlocked it. The holder leads from a kind of
 * ailment to its tool by searching its list.
 */
#include "game/levels/tools/tool_data.h"

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/levels/diseases/disease_data.h"

namespace Sanavel {

REGISTER_TYPE(ToolData);
REGISTER_TYPE(ToolDataHolder);

void ToolData::Describe(Fields<ToolData>& f) {
    f.Base<DataBase>();
    f.Required("ToolName", &ToolData::toolName_);
    f.Optional("ToolIcon", &ToolData::toolIcon_);
    f.Required("DiseaseData", &ToolData::diseaseData_);
    f.Required("ToolTemplate", &ToolData::toolTemplate_);
    f.Optional("GoldenToolTemplate", &ToolData::goldenToolTemplate_);
    f.Optional("unlockTemplate", &ToolData::unlockTemplate_);
    f.Optional("unlockTemplateGolden", &ToolData::unlockTemplateGolden_);
}

Sprite ToolData::ToolIcon() const {
    // The search needs the extension, while the load takes the path without it. A picture that is
    // not found gives null.
    return Assets::Find(toolIcon_ + ".png") ? Assets::Resource<Texture>(toolIcon_) : nullptr;
}

const Template& ToolData::GetToolTemplate(bool isGoldenUnlocked) const {
    const bool isGolden = YelnFramework::Settings().RewardedGold() && isGoldenUnlocked && HasGoldenTool();
    return isGolden ? goldenToolTemplate_ : toolTemplate_;
}

// The player's unlock is not asked for, unlike in `GetToolTemplate`, so the golden model can be
// shown before it is owned.
const Template& ToolData::UnlockTemplate() const {
    return YelnFramework::Settings().RewardedGold() && HasGoldenUnlock() ? unlockTemplateGolden_ : unlockTemplate_;
}

void ToolDataHolder::Describe(Fields<ToolDataHolder>& f) {
    f.Optional("ToolData", &ToolDataHolder::toolData_);
}

ToolData* ToolDataHolder::GetToolData(const DiseaseData* disease) const {
    // Compares addresses, not contents. Every entry visited is dereferenced, so the list must hold
    // no null.
    const auto found = std::ranges::find(toolData_, disease, &ToolData::GetDiseaseData);
    return found == toolData_.end() ? nullptr : *found;
}

}  // namespace Sanavel
