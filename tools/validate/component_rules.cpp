/*
 * Checks authored components for field values that break a rule of their class, and reports each
 * breach to the survey. The rules read what the survey has already collected and share nothing
 * among themselves, so they may run in any order. Some pick components by exact class name, others
 * by base class or by the presence of a field. The registration at the end adds them to every
 * survey.
 */
#include "engine/base/json.h"
#include "engine/physics/collider.h"
#include "game/core/audio/audio_data.h"
#include "game/levels/tools/advanced_tool_handler_base.h"
#include "tools/validate/content_survey.h"

namespace Studio {
namespace {

using namespace Sanavel;

/// Dropping destroys an ailment, and these have a closing sequence to play or stay on the organ.
constexpr std::array kLastingAilments{"Pimple",
                                      "BlackheadHole",
                                      "WormHole",
                                      "PinHole",
                                      "BlisterDiseaseHandler",
                                      "DevilNail",
                                      "BunionCorrectorDisease",
                                      "TreatCavitiesStep1DiseaseHandler",
                                      "TreatCavitiesStep2DiseaseHandler",
                                      "TreatCavitiesStep3DiseaseHandler"};
/// Nothing in the code of these hides them once they are cured.
constexpr std::array kVanishingAilments{"DiseaseHandler", "EarWaxDisease", "EarDirt", "BrickHole", "HairDisease"};

void CheckCures(ContentSurvey& survey) {
    // Components(className) matches the exact name, so a class derived from one of these needs its
    // own entry.
    for (const char* className : kLastingAilments) {
        for (const auto& ailment : survey.Components(className)) {
            if (ailment.Count("droppables") > 0) survey.Report(ailment, "droppables", "must be empty for this kind");
        }
    }
    for (const char* className : kVanishingAilments) {
        for (const auto& ailment : survey.Components(className)) {
            // Either list is enough: the two counts are added, and a missing or null field counts
            // as 0.
            if (ailment.Count("droppables") + ailment.Count("scaleAnimTargets") > 0) continue;
            survey.Report(ailment, "droppables", "without these or \"scaleAnimTargets\" it stays after its cure");
        }
    }
}

void CheckFootMaps(ContentSurvey& survey) {
    for (const auto& authored : survey.Components()) {
        // A component without footMaps passes. One entry is reported, because it would be the
        // spare itself, and two leave one to choose from.
        if (authored.Field("footMaps") && authored.Count("footMaps") < 2) {
            survey.Report(authored, "footMaps", "needs a spare last entry, which is never chosen");
        }
    }
}

void CheckProgressTimes(ContentSurvey& survey) {
    constexpr const char* kField = "progressChangeActiveTime";
    for (const auto& authored : survey.Components()) {
        // The cast also takes in derived handlers, which a search by class name would miss.
        if (!dynamic_cast<const AdvancedToolHandlerBase*>(authored.component)) continue;
        const Json* time = authored.Field(kField);
        // A field left out is reported like one of 0 or less.
        if (!time || *time <= 0) survey.Report(authored, kField, "must be above 0");
    }
}

/// Only the scraper may knock tartar off, and only the drill decay.
void CheckPieceTriggers(ContentSurvey& survey) {
    constexpr std::array<std::pair<const char*, const char*>, 2> kToolLayers{
        {{"RemoveTartarDiseasePart", "Scraper"}, {"TreatCavitiesDiseasePart", "Drill"}}};
    for (const auto& [className, layer] : kToolLayers) {
        for (const auto& piece : survey.Components(className)) {
            const auto* trigger = piece.component->GetNode().GetComponent<Collider>();
            // The masks must be equal, not just overlap: a trigger for Scraper and one more layer
            // is reported, as is a piece without a collider.
            if (trigger && trigger->IsTrigger() && trigger->ContactLayers().bits == LayerMask::Of(Layer(layer)).bits)
                continue;
            survey.Report(piece, "contactLayers",
                          fmt::format("its first collider must be a trigger for {} alone", layer));
        }
    }
}

/// A tap beside these popups must not close them.
void CheckBlockingPopups(ContentSurvey& survey) {
    for (const char* className : {"LoadingPopup", "NoInternetPopup"}) {
        for (const auto& popup : survey.Components(className)) {
            // A field set to null counts as left out, so it passes.
            if (popup.Field("backgroundButton")) survey.Report(popup, "backgroundButton", "must be left out");
        }
    }
}

/// The sound service plays nothing, and says nothing, for a name that it does not know.
void CheckSoundNames(ContentSurvey& survey) {
    // The empty entry lets a field with a blank name pass.
    std::set<std::string> known{""};
    for (const AudioData* sound : survey.Data<AudioData>()) known.insert(sound->SoundName());
    for (const auto& authored : survey.Components()) {
        for (const auto& [field, value] : authored.fields->items()) {
            // Leaving off the first letter matches both "soundName" and "clickSoundName". Only
            // text directly in the component's fields is looked at, not names inside nested lists
            // or objects.
            const bool namesSound = field.find("oundName") != std::string::npos && value.is_string();
            if (namesSound && !known.contains(value.get<std::string>()))
                survey.Report(authored, field, "no sound has this name");
        }
    }
}

const RuleRegistration kRules{CheckCures,         CheckFootMaps,       CheckProgressTimes,
                              CheckPieceTriggers, CheckBlockingPopups, CheckSoundNames};

}  // namespace
}  // namespace Studio
