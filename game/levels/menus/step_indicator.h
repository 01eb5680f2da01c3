#pragma once

#include "engine/scene/template.h"
#include "engine/ui/sprite.h"
#include "game/prelude.h"

namespace Engine {
class Image;
class LayoutGroup;
class SignalBus;
}  // namespace Engine

namespace Sanavel {

class DiseaseData;
class LevelService;
class ToolData;
class ToolDataHolder;
struct OnStepCompletedSignal;

/// One step in the row: its tool, a tick, and the line to the next step.
class StepIcon : public Component {
public:
    static void Describe(Fields<StepIcon>& f);

    void SetIcon(Sprite sprite);
    /// Tints the tool.
    void SetBGColor(Color color);
    /// Of the outline.
    void SetAlpha(float alpha);
    /// Lights up the disc of the step in hand.
    void SetHighlighted(bool isHighlighted);
    void SetTickState(bool isActive);
    void SetScale(float scale);
    void SetBackgroundLineWidth(float spacingVariable);

private:
    Handle<Image> backgroundLine_, outline_, highlight_, icon_, tick_;
};

/// The row of a level's steps, which ticks each off as it is completed.
class StepIndicator : public Component {
public:
    static void Describe(Fields<StepIndicator>& f);

    /// Builds the row anew, with the first step in hand.
    void Init();
    void ScaleOutIcons();
    void DestroySteps();
    ToolData* GetToolData(const DiseaseData* diseaseData) const;

private:
    static constexpr float activeScale = 1.25f;
    static constexpr float inActiveScale = 0.9f;

    void Subscribe();
    void OnStepChanged(const OnStepCompletedSignal& payload);
    void Style(StepIcon& icon, bool isInHand, float otherScale) const;

    Handle<LayoutGroup> layoutGroup_;
    Template layoutElementObject_;
    ToolDataHolder* toolDataHolder_ = nullptr;
    Color activeColor_, inactiveColor_;
    int startSpacing_ = -200;
    int layoutStartScale_ = 1;

    LevelService* levelService_ = nullptr;
    SignalBus* signalBus_ = nullptr;
    std::vector<Handle<StepIcon>> stepIcons_;
    bool isSubscribed_ = false;
};

}  // namespace Sanavel
