#pragma once

#include "game/prelude.h"

// The signals of the game's scenes, grouped by the context that declares them. `GameStateSignal` lives beside
// `GameState`. A payload's pointers are good while the signal is being delivered.
namespace Sanavel {

class DecorationItemData;
class DecorationItemStep;
class DiseaseData;
class DiseaseHandler;
class IndicatorBase;
class MiniGameData;
class MiniGameStep;
class ToolData;

// The main scene.

struct ShowInterstitialSignal {};
struct ClaimInterstitialSignal {
    bool claimed = false;
};
struct ShowRewardedSignal {};
struct ClaimRewardedSignal {
    bool claimed = false;
};

// The game scene.

struct IndicatorCreated {
    IndicatorBase* Indicator = nullptr;
};
struct StepChanged {
    /// Logs the step's ailment.
    explicit StepChanged(Sanavel::MiniGameStep* step);

    Sanavel::MiniGameStep* MiniGameStep;
};
struct CompleteStepSignal {};
struct OnStepCompletedSignal {
    ToolData* StepTool = nullptr;
    MiniGameStep* Step = nullptr;
};
struct MiniGameStarted {};
struct MiniGameCompleted {};

struct DecorationItemBoughtSignal {
    DecorationItemData* ItemData = nullptr;
};
struct SelectedDecorationStepChangedSignal {
    DecorationItemStep* ItemStep = nullptr;
};
struct HighlightedDecorationStepChangedSignal {
    DecorationItemStep* ItemStep = nullptr;
};
struct DecorationPopupOpenedSignal {
    DecorationItemData* ItemData = nullptr;
};
struct DecorationPopupClosedSignal {};

// The clinic scene.

struct ClinicLoadedSignal {};

// An organ scene.

struct OrganLoadedSignal {};
struct MiniGameInitialized {
    MiniGameData* Data = nullptr;
};
struct MiniGameStepStarted {
    MiniGameStep* Step = nullptr;
};

// A mini-game scene.

struct DiseaseCreated {
    DiseaseHandler* Disease = nullptr;
};
struct DiseaseDestroyed {
    DiseaseHandler* Disease = nullptr;
};
struct DiseaseScaleTimeCome {
    DiseaseData* Disease = nullptr;
};
struct ProgressUpdated {};

}  // namespace Sanavel
