/*
 * Builds a row of icons, one for each step of the current level, and moves the mark of the step in
 * hand along as steps are completed. `Init` subscribes once, clears the old row and makes the new
 * one. From then on the completion signal drives `OnStepChanged`, which finds the icon by the
 * step's index. That works only while `stepIcons_` runs parallel to the level's steps.
 */
#include "game/levels/menus/step_indicator.h"

#include "engine/assets/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "game/core/signals.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_service.h"
#include "game/levels/tools/tool_data.h"

namespace Sanavel {
namespace {

constexpr Seconds kTintTime = 0.15s;
constexpr Seconds kChangeTime = 0.2s;
constexpr Seconds kScaleOutTime = 0.5s;
constexpr float kShrinkPerStep = 0.0625f;
constexpr int kSpacingPerStep = 100;
constexpr int kLineOverlap = 20;

}  // namespace

REGISTER_TYPE(StepIcon);
REGISTER_TYPE(StepIndicator);

void StepIcon::Describe(Fields<StepIcon>& f) {
    f.Required("m_backgroundLine", &StepIcon::backgroundLine_);
    f.Required("outline", &StepIcon::outline_);
    f.Optional("highlight", &StepIcon::highlight_);
    f.Required("icon", &StepIcon::icon_);
    f.Required("tick", &StepIcon::tick_);
}

void StepIcon::SetIcon(Sprite sprite) {
    icon_->SetSprite(std::move(sprite));
    // A tick still growing from earlier use would otherwise scale up again after the reset to 0.
    Tween::KillAll(&tick_->GetNode());
    tick_->GetNode().SetLocalScale(Vec3(0));
}

void StepIcon::SetBGColor(Color color) {
    Tween::Property(icon_, &Image::GetColor, &Image::SetColor, color, kTintTime).Ease(Ease::InOutSine);
}

void StepIcon::SetAlpha(float alpha) {
    Tween::Fade(outline_, alpha, kChangeTime).Ease(Ease::InOutSine);
}

void StepIcon::SetHighlighted(bool isHighlighted) {
    Tween::Fade(highlight_, isHighlighted ? 1 : 0, kChangeTime);
}

void StepIcon::SetTickState(bool isActive) {
    Node& tick = tick_->GetNode();
    tick.SetActive(isActive);
    // Starts from the opposite end, so a tick being shown grows from 0 to 1.
    tick.SetLocalScale(Vec3(isActive ? 0 : 1));
    Tween::Scale(&tick, isActive ? 1.f : 0.f, kChangeTime).Ease(Ease::OutBack);
}

void StepIcon::SetScale(float scale) {
    Tween::Scale(&GetNode(), scale, kChangeTime).Ease(Ease::InBack);
}

void StepIcon::SetBackgroundLineWidth(float spacingVariable) {
    // Only a step with a successor gets here, so the last icon's line stays as the template has
    // it.
    backgroundLine_->GetNode().SetActive(true);
    backgroundLine_->GetRect().SetWidth(std::abs(spacingVariable));
}

void StepIndicator::Describe(Fields<StepIndicator>& f) {
    f.Required("m_layoutGroup", &StepIndicator::layoutGroup_);
    f.Required("m_layoutElementObject", &StepIndicator::layoutElementObject_);
    f.Required("toolDataHolder", &StepIndicator::toolDataHolder_);
    f.Optional("activeColor", &StepIndicator::activeColor_);
    f.Optional("inactiveColor", &StepIndicator::inactiveColor_);
    f.Optional("_startSpacing", &StepIndicator::startSpacing_);
    f.Optional("_layoutStartScale", &StepIndicator::layoutStartScale_);
    f.Inject(&StepIndicator::levelService_);
    f.Inject(&StepIndicator::signalBus_);
}

void StepIndicator::Init() {
    // `Init` can run many times, but a second subscription would handle each signal twice.
    if (!std::exchange(isSubscribed_, true)) Subscribe();
    // The menu may be shown again without having gone.
    DestroySteps();
    const MiniGameData* level = levelService_->CurrentLevel();
    if (!level) return;

    const auto& steps = level->MiniGameSteps();
    const int stepCount = static_cast<int>(steps.size());
    // More steps sit closer and smaller. With the default -200 and 1, three steps give a spacing
    // of -200 - 300 = -500 and a scale of 1 - 3 * 0.0625 = 0.8125.
    const int spacing = startSpacing_ - stepCount * kSpacingPerStep;
    Node& row = layoutGroup_->GetNode();
    row.SetLocalScale(Vec3(layoutStartScale_ - stepCount * kShrinkPerStep));
    layoutGroup_->SetSpacing(spacing);
    layoutGroup_->SetEnabled(stepCount != 1);

    for (int i = 0; i < stepCount; ++i) {
        StepIcon& icon = Instantiate<StepIcon>(layoutElementObject_, &row);
        // Without its tool's picture an icon stays hidden, rather than show the template's.
        const ToolData* tool = GetToolData(steps[i].Disease());
        if (Sprite sprite = tool ? tool->ToolIcon() : nullptr) {
            icon.GetNode().SetActive(true);
            icon.SetIcon(std::move(sprite));
            Style(icon, i == 0, 1);
        }
        if (i + 1 < stepCount) icon.SetBackgroundLineWidth(std::abs(spacing / stepCount) + kLineOverlap);
        // Kept even when the icon is hidden, so that index `i` means the same step here and in the
        // level.
        stepIcons_.emplace_back(&icon);
    }
}

void StepIndicator::ScaleOutIcons() {
    for (const auto& icon : stepIcons_) Tween::Scale(&icon->GetNode(), 0.f, kScaleOutTime).Ease(Ease::InBack);
}

void StepIndicator::DestroySteps() {
    // Destroys the node before its handle is dropped, and at once, so the old icons are gone
    // before `Init` adds new ones to the row.
    for (; !stepIcons_.empty(); stepIcons_.pop_back()) stepIcons_.back()->GetNode().DestroyNow();
}

ToolData* StepIndicator::GetToolData(const DiseaseData* diseaseData) const {
    return toolDataHolder_->GetToolData(diseaseData);
}

void StepIndicator::Subscribe() {
    signalBus_->Subscribe<OnStepCompletedSignal>(this, &StepIndicator::OnStepChanged);
}

void StepIndicator::OnStepChanged(const OnStepCompletedSignal& payload) {
    // Found by where the step stands in the level being played: a step of another level ticks nothing.
    const MiniGameData* level = levelService_->CurrentLevel();
    if (!level || !payload.Step) return;
    const auto& steps = level->MiniGameSteps();
    // Compares addresses, so the signal has to point at the element in the level's own list. An
    // equal copy is not found.
    const auto step = std::ranges::find(steps, payload.Step, [](const MiniGameStep& each) { return &each; });
    const auto index = static_cast<size_t>(step - steps.begin());
    // A step that is not found gets the index `steps.size()`. With a row built from this level
    // that is past the last icon, so this check also covers it, as well as a row not built yet.
    if (index >= stepIcons_.size()) return;
    Style(*stepIcons_[index], false, inActiveScale);
    stepIcons_[index]->SetTickState(true);
    // After the last step there is no next icon to take in hand.
    if (index + 1 < stepIcons_.size()) Style(*stepIcons_[index + 1], true, 1);
}

// `otherScale` counts only for a step not in hand: 1 while it waits, 0.9 once it is done. The step
// in hand gets 1.25.
void StepIndicator::Style(StepIcon& icon, bool isInHand, float otherScale) const {
    icon.SetBGColor(isInHand ? activeColor_ : inactiveColor_);
    icon.SetScale(isInHand ? activeScale : otherScale);
    icon.SetHighlighted(isInHand);
}

}  // namespace Sanavel
