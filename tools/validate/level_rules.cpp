/*
 * Checks the levels, their steps, the tools and the shipped settings against each other. The rules
 * start from the data assets in the survey and follow their references to templates, organs and
 * tool lists, reporting under the asset that holds the wrong value. The checks on ailment kinds
 * and spawn indices ask WasRead first, so that an unreadable file is not reported a second time.
 * Step faults are named through StepField, and AilmentClass tells the order check what a step
 * makes.
 */
#include <map>

#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/diseases/disease_handler.h"
#include "game/levels/order/level_setup.h"
#include "game/levels/tools/tool_data.h"
#include "tools/validate/content_survey.h"

namespace Studio {
namespace {

using namespace Sanavel;

// These are compared with the text that AilmentClass returns, so renaming one of the classes
// without its string here would quietly switch off its check.
constexpr std::string_view kLooseNail = "ManicureReleaseSubObject";
constexpr std::string_view kNailToCut = "ManicureCutSubObject";
constexpr std::string_view kWormHole = "WormHole";
// The order matters: CheckStepOrder takes the entry before a stage as the step that must come
// before it.
constexpr std::array<std::string_view, 3> kCavityStages{
    "TreatCavitiesStep1DiseaseHandler", "TreatCavitiesStep2DiseaseHandler", "TreatCavitiesStep3DiseaseHandler"};

// Index 2 and "disease" give "miniGameSteps[2].disease", counted from 0.
std::string StepField(std::size_t index, std::string_view member) {
    return fmt::format("miniGameSteps[{}].{}", index, member);
}

/// The class of the ailment that a step makes; empty when there is none.
std::string AilmentClass(const ContentSurvey& survey, const MiniGameStep& step) {
    if (!step.Disease() || step.Disease()->Templates().empty()) return {};
    // Only the first template counts. The search accepts any class derived from DiseaseHandler,
    // and typeid then gives the actual one. A template that could not be read gives no ailment,
    // and so an empty name.
    const auto* ailment = survey.FirstIn<DiseaseHandler>(step.Disease()->Templates().front().Path());
    return ailment ? TypeName(typeid(*ailment)) : std::string();
}

/// Level sets and preference keys tell assets apart by their GUIDs.
void CheckGuids(ContentSurvey& survey) {
    std::map<std::string, const DataBase*> owners;
    for (const DataBase* asset : survey.Data<DataBase>()) {
        if (asset->Guid().empty()) {
            // Only levels and tools must have a GUID. For other assets an empty one is accepted,
            // and empty ones never clash, since they are not entered in owners.
            const bool isSaved = dynamic_cast<const MiniGameData*>(asset) || dynamic_cast<const ToolData*>(asset);
            if (isSaved) survey.Report(*asset, "guid", "is missing");
        } else if (const auto [owner, isFirst] = owners.emplace(asset->Guid(), asset); !isFirst) {
            // The first asset met owns the GUID, so if three share one, the second and third are
            // both reported against it.
            survey.Report(*asset, "guid", "is also that of " + owner->second->Path());
        }
    }
}

/// A step counts only the ailments whose "Data" is its kind.
void CheckAilmentKinds(ContentSurvey& survey) {
    for (const DiseaseData* kind : survey.Data<DiseaseData>()) {
        for (const Template& original : kind->Templates()) {
            if (!Assets::HasDocument(original.Path()))
                survey.Report(*kind, "templates", "there is no " + original.Path());
            const auto isOfKind = [&](const DiseaseHandler* ailment) { return ailment->Data() == kind; };
            // A missing or unreadable template was reported already, so its prototype is not asked
            // for. none_of is also true of an empty list, so a template without ailments is
            // reported.
            if (survey.WasRead(original.Path()) &&
                std::ranges::none_of(original.Prototype().GetComponentsInChildren<DiseaseHandler>(Inactive::Include),
                                     isOfKind)) {
                survey.Report(*kind, "templates", original.Path() + " has no ailment whose \"Data\" is this kind");
            }
        }
    }
}

void CheckStepKinds(ContentSurvey& survey) {
    const auto holders = survey.Data<ToolDataHolder>();
    for (const MiniGameData* level : survey.Data<MiniGameData>()) {
        const auto& steps = level->MiniGameSteps();
        if (steps.empty()) survey.Report(*level, "miniGameSteps", "is empty");
        std::set<const DiseaseData*> kinds;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const DiseaseData* kind = steps[i].Disease();
            const auto report = [&](const char* problem) { survey.Report(*level, StepField(i, "disease"), problem); };
            // A missing kind is entered as null, so two steps without one also count as having the
            // same kind.
            if (!kinds.insert(kind).second) report("an earlier step has the same kind");
            if (!kind || kind->Templates().empty()) report("has no template");
            if (std::ranges::none_of(holders, [&](const auto* holder) { return holder->GetToolData(kind); })) {
                report("no tool in the list of all tools treats it");
            }
        }
    }
}

void CheckSpawnIndices(ContentSurvey& survey) {
    for (const MiniGameData* level : survey.Data<MiniGameData>()) {
        const std::string scene =
            level->ParentScene() ? level->ParentScene()->GetScene().sceneReference.ScenePath() : "";
        const auto* organ = survey.FirstIn<OrganHandler>(scene);
        if (!organ) {
            // An empty scene path finds no organ and is reported here; a scene that could not be
            // read has its own report already.
            if (scene.empty() || survey.WasRead(scene)) survey.Report(*level, "parentScene", "is not an organ");
            continue;
        }
        const auto& steps = level->MiniGameSteps();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            for (const int index : steps[i].SpawnIndices()) {
                if (index >= 0 && organ->GetSpawnPoint(index)) continue;
                // The game takes -1 for an ailment that is placed nowhere: at the organ's origin, out of reach.
                survey.Report(*level, StepField(i, "spawnIndices"),
                              index < 0 ? fmt::format("{} is not a spawn point", index)
                                        : fmt::format("{} has no spawn point {}", scene, index));
            }
        }
    }
}

/// Some steps go on with what the step before them has left.
void CheckStepOrder(ContentSurvey& survey) {
    for (const MiniGameData* level : survey.Data<MiniGameData>()) {
        const auto& steps = level->MiniGameSteps();
        // Stays true for the rest of the level once a step has loosened nails, so other steps may
        // lie between the loosening and the cutting.
        bool nailsAreLoose = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string ailment = AilmentClass(survey, steps[i]);
            const auto& places = steps[i].SpawnIndices();
            const auto report = [&](const char* problem) {
                survey.Report(*level, StepField(i, "spawnIndices"), problem);
            };
            nailsAreLoose |= ailment == kLooseNail;
            // Cutting after loosening must list no places, while cutting without it needs places
            // like other steps.
            if (nailsAreLoose && ailment == kNailToCut) {
                if (!places.empty()) report("must be empty: the loose nails make this step's ailments");
            } else if (places.empty()) {
                report("is empty, so the step has nothing to cure");
            }

            // The tweezers' pull never falls back, so the hole that they cure takes it to its end for good.
            if (ailment == kWormHole && places.size() > 1) report("has more than one worm hole, of which one is cured");

            const auto stage = std::ranges::find(kCavityStages, ailment);
            if (stage == kCavityStages.end() || stage == kCavityStages.begin()) continue;
            // The test for 0 comes first, as there is no earlier step to read then. Stage 2 on {4}
            // right after stage 1 on {4} passes; on {5}, on {4, 7} or with another step between,
            // it is reported.
            if (i == 0 || AilmentClass(survey, steps[i - 1]) != *(stage - 1) || steps[i - 1].SpawnIndices() != places ||
                places.size() != 1) {
                report("the steps of a cavity follow one another on one spawn point");
            }
        }
    }
}

void CheckTitleLayouts(ContentSurvey& survey) {
    for (const LevelSetup* setup : survey.Data<LevelSetup>()) {
        // The pool is never played as it is while there is a fallback set.
        for (const LevelSet* set :
             {setup->FallbackSet() ? setup->FallbackSet() : setup->PoolSet(), setup->TargetSet()}) {
            if (!set || !set->GetTitleSetup()) continue;
            const auto room = set->GetTitleSetup()->CalculateMiniGameCount();
            // Room for 8 and a set of 10 gives "has room for 8 of 10 levels"; room for exactly 10
            // passes. A set without a title layout was skipped above.
            if (room >= std::ssize(set->MiniGames())) continue;
            survey.Report(*set, "titleSetup",
                          fmt::format("has room for {} of {} levels", room, set->MiniGames().size()));
        }
    }
}

/// The game shows a placeholder for an icon that is not there, and says nothing.
void CheckToolIcons(ContentSurvey& survey) {
    for (const ToolDataHolder* holder : survey.Data<ToolDataHolder>()) {
        for (const ToolData* tool : holder->Tools()) {
            if (tool && !tool->ToolIcon()) survey.Report(*tool, "ToolIcon", "is neither drawn nor rendered");
        }
    }
}

/// A player meets a tool by its name, in the unlock popup: one tool, one name, written in one style.
void CheckToolNames(ContentSurvey& survey) {
    std::map<std::string, const ToolData*> named;
    for (const ToolDataHolder* holder : survey.Data<ToolDataHolder>()) {
        for (const ToolData* tool : holder->Tools()) {
            if (!tool) continue;
            const std::string& name = tool->ToolName();
            // "Nail File" passes, "Nail file" does not, and an empty word fails as well. The cast
            // is needed because isupper is undefined for negative char values.
            const bool isTitled = !name.empty() && std::ranges::all_of(Split(name, ' '), [](std::string_view word) {
                return !word.empty() && std::isupper(static_cast<unsigned char>(word.front()));
            });
            if (!isTitled) survey.Report(*tool, "ToolName", "must begin every word with a capital");
            const auto [other, isNew] = named.try_emplace(name, tool);
            // One tool may stand in several lists, so only a different tool under the same name is
            // a clash.
            if (!isNew && other->second != tool) {
                survey.Report(*tool, "ToolName", "is the name of " + other->second->Path() + " too");
            }
        }
    }
}

/// What is played is named by two texts of the settings, which "sanavel-studio order" writes.
void CheckShippedOrder(ContentSurvey& survey) {
    const auto setups = survey.Data<LevelSetup>();
    for (const YelnFrameworkSettings* settings : survey.Data<YelnFrameworkSettings>()) {
        // Only the first setup is consulted, and without a pool there is nothing to compare the
        // order with.
        if (setups.empty() || !setups.front()->PoolSet()) return;
        const auto text = [&](const char* field) { return Assets::Document(settings->Path())->value(field, ""); };
        try {
            const auto wanted = LevelSet::LevelSetDTO::Parse(text("activeGameSetup"));
            // Fewer levels picked than asked for means that a name was repeated or unknown: 10
            // wanted and 9 picked is reported.
            if (setups.front()->PoolSet()->Pick(wanted).size() < wanted.miniGames.size()) {
                survey.Report(*settings, "activeGameSetup", "names a level twice, or one that is not in the pool");
            }
            TitleSetup titles;
            titles.SetTitleSetupJson(text("activeTitleSetup"));
            if (titles.CalculateMiniGameCount() < std::ssize(wanted.miniGames)) {
                survey.Report(*settings, "activeTitleSetup", "has no room for some of the levels");
            }
        } catch (const std::exception& error) {
            // Text that cannot be parsed arrives here as an exception, which ends the checks for
            // this record and lets the loop go on.
            survey.Report(*settings, "activeGameSetup", error.what());
        }
    }
}

const RuleRegistration kRules{CheckToolIcons, CheckToolNames,    CheckShippedOrder, CheckGuids,       CheckAilmentKinds,
                              CheckStepKinds, CheckSpawnIndices, CheckStepOrder,    CheckTitleLayouts};

}  // namespace
}  // namespace Studio
