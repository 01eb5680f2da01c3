/*
 * Draws how far the player has come through titles, rooms and patients as bars, icons and names,
 * and runs the button that starts a level. The panels read a fresh progress record from the level
 * service when they are enabled or when an authored event calls them, and keep no copy of it.
 * TitleShare turns that record into the one fraction that both bars show. A bar is first set
 * outright, which ends its running tween, and only then tweened, so two runs never pull at the
 * same fill.
 */
#include "game/meta/titles/progression_widgets.h"

#include "engine/assets/fields.h"
#include "engine/base/strings.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_service.h"
#include "game/levels/game_service.h"
#include "game/levels/menus/menu_service.h"

namespace Sanavel {
namespace {

constexpr Seconds kFillTime = 0.5s;
constexpr Seconds kPulseRest = 1s;
constexpr Seconds kPulseTime = 0.085s;
constexpr float kPulseScale = 1.05f;
// The count must stay even, or a beat would end at the larger scale instead of the one it started
// from. Four strokes of 0.085 s make a beat of 0.34 s.
constexpr int kPulseStrokes = 4;  // Up and down, twice.

// An empty whole gives 0, which keeps a division by zero out of the bars.
float Share(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

void FillTo(const Handle<Image>& bar, float amount) {
    Tween::Property(bar, &Image::FillAmount, &Image::SetFillAmount, amount, kFillTime);
}

// The tween has to go first, since one still running would write its own amount over this one on
// its next step.
void FillAtOnce(const Handle<Image>& bar, float amount) {
    Tween::KillAll(bar);
    bar->SetFillAmount(amount);
}

}  // namespace

REGISTER_TYPE(PatientGroupUI);
REGISTER_TYPE(TitleProgressionController);
REGISTER_TYPE(PatientIconUI);
REGISTER_TYPE(TitleProgressionBarPointUI);
REGISTER_TYPE(TitleProgressBarUI);
REGISTER_TYPE(TitleProgressionBarLicenceUI);
REGISTER_TYPE(TitleProgressionUI);
REGISTER_TYPE(PatientProgressionButtonUI);

// Rooms and patients are counted from 0, so the finished rooms give the base and the finished
// patients a part of one more room. Room 2 of 4 with patient 3 of 6 gives 0.5 + 0.25 * 0.5 =
// 0.625.
float TitleShare(const LevelService::Progress& progress) {
    const auto [room, rooms] = progress.titleProgress;
    const auto [patient, patients] = progress.roomProgress;
    return Share(room, rooms) + Share(1, rooms) * Share(patient, patients);
}

void PatientGroupUI::Describe(Fields<PatientGroupUI>& f) {
    f.Required("patients", &PatientGroupUI::patients_);
    f.Required("completedColor", &PatientGroupUI::completedColor_);
    f.Required("currentColor", &PatientGroupUI::currentColor_);
    f.Required("waitingColor", &PatientGroupUI::waitingColor_);
}

// Icons past the room's count are hidden, and patients past the last icon are not shown. With {2,
// 5} and six icons, 0 and 1 are completed, 2 is current, 3 and 4 are waiting and 5 is hidden;
// `completed` moves icon 2 to the completed colour.
void PatientGroupUI::SetProgress(std::pair<int, int> roomProgress, bool completed) {
    const auto [current, count] = roomProgress;
    for (int i = 0; i < std::ssize(patients_); ++i) {
        patients_[i]->GetNode().SetActive(i < count);
        const bool isTreated = i < current || (i == current && completed);
        patients_[i]->SetColor(isTreated ? completedColor_ : i == current ? currentColor_ : waitingColor_);
    }
}

void TitleProgressionController::Describe(Fields<TitleProgressionController>& f) {
    f.Required("m_slicedFilledImage", &TitleProgressionController::slicedFilledImage_);
    f.Required("m_patientGroupUI", &TitleProgressionController::patientGroupUI_);
    f.Inject(&TitleProgressionController::levelService_);
    f.Action("UpdatePatientProgress", &TitleProgressionController::UpdatePatientProgress);
    f.Action("UpdateProgressionBarTo", &TitleProgressionController::UpdateProgressionBarTo);
}

void TitleProgressionController::UpdatePatientProgress() {
    patientGroupUI_->SetProgress(levelService_->CurrentProgress().roomProgress, false);
}

// The bar restarts from empty on each call, so a repeated event replays the run instead of
// carrying on from the last fill.
void TitleProgressionController::UpdateProgressionBarTo() {
    const float progression = GetCurrentProgression();
    FillAtOnce(slicedFilledImage_, 0);
    FillTo(slicedFilledImage_, progression > 0 ? progression : 1);
}

// Empties the bar so that the fill of an earlier visit does not show before the authored event
// starts the new run.
void TitleProgressionController::OnEnable() {
    FillAtOnce(slicedFilledImage_, 0);
}

void PatientIconUI::Describe(Fields<PatientIconUI>& f) {
    f.Required("waitingIcon", &PatientIconUI::waitingIcon_);
    f.Required("currentIcon", &PatientIconUI::currentIcon_);
    f.Required("completedIcon", &PatientIconUI::completedIcon_);
}

void PatientIconUI::Show(const Sprite& sprite) const {
    GetNode().Require<Image>().SetSprite(sprite);
}

void TitleProgressionBarPointUI::Describe(Fields<TitleProgressionBarPointUI>& f) {
    f.Required("doorIcon", &TitleProgressionBarPointUI::doorIcon_);
    f.Required("waitingDoor", &TitleProgressionBarPointUI::waitingDoor_);
    f.Required("currentDoor", &TitleProgressionBarPointUI::currentDoor_);
    f.Required("completedDoor", &TitleProgressionBarPointUI::completedDoor_);
}

void TitleProgressionBarPointUI::Show(const Sprite& sprite) const {
    doorIcon_->SetSprite(sprite);
}

void TitleProgressBarUI::Describe(Fields<TitleProgressBarUI>& f) {
    f.Required("fill", &TitleProgressBarUI::fill_);
}

// The fill must be set before the animation, which adds its share to whatever the bar shows. With
// 4 rooms of 5 patients, a win at room 1 and patient 2 starts from 0.25 + 0.25 * 0.4 = 0.35 and
// grows by 0.25 * 0.2 to 0.4. That sum fits a record that still points at the patient just
// treated.
void TitleProgressBarUI::SetProgress(const LevelService::Progress& progress, bool won) {
    SetFillAmount(TitleShare(progress));
    if (won) AnimateProgressBar(Share(1, progress.titleProgress.second) * Share(1, progress.roomProgress.second));
}

void TitleProgressBarUI::SetFillAmount(float fillAmount) {
    FillAtOnce(fill_, fillAmount);
}

void TitleProgressBarUI::AnimateProgressBar(float increaseAmount) {
    FillTo(fill_, fill_->FillAmount() + increaseAmount);
}

void TitleProgressionBarLicenceUI::Describe(Fields<TitleProgressionBarLicenceUI>& f) {
    f.Required("titleText", &TitleProgressionBarLicenceUI::titleText_);
}

// Null is allowed, and then no name is read.
void TitleProgressionBarLicenceUI::SetTitle(const Title* title) {
    titleText_->SetText(title ? title->name : "");
}

void TitleProgressionUI::Describe(Fields<TitleProgressionUI>& f) {
    f.Required("currentTitle", &TitleProgressionUI::currentTitle_);
    f.Optional("nextTitle", &TitleProgressionUI::nextTitle_);
    f.Optional("progressBar", &TitleProgressionUI::progressBar_);
    f.Optional("gameWonMenu", &TitleProgressionUI::gameWonMenu_);
    f.Inject(&TitleProgressionUI::levelService_);
}

void TitleProgressionUI::SetTitles() {
    currentTitle_->SetTitle(levelService_->CurrentProgress().currentTitle);
    if (nextTitle_) nextTitle_->SetTitle(levelService_->NextTitle());
}

// The authored `gameWonMenu_` flag stands for the win, so the same panel either just shows the
// progress or also grows it.
void TitleProgressionUI::SetProgressBar() {
    if (progressBar_) progressBar_->SetProgress(levelService_->CurrentProgress(), gameWonMenu_);
}

void TitleProgressionUI::OnEnable() {
    SetTitles();
    SetProgressBar();
}

void PatientProgressionButtonUI::Describe(Fields<PatientProgressionButtonUI>& f) {
    using Self = PatientProgressionButtonUI;
    f.Required("roomText", &Self::roomText_);
    f.Optional("automatedAudioPlayer", &Self::automatedAudioPlayer_);
    f.Inject(&Self::levelService_);
    f.Inject(&Self::gameService_);
    f.Inject(&Self::menuService_);
    f.Inject(&Self::audioService_);
    f.Action("LoadLevel", &Self::LoadLevel);
}

// The flag is set before any of the calls, so a second tap while the level loads does nothing.
// Only OnEnable clears it.
void PatientProgressionButtonUI::LoadLevel() {
    if (std::exchange(isLevelLoading_, true)) return;
    gameService_->LoadLevel();
    menuService_->HideAll();
    automatedAudioPlayer_.Play(*audioService_);
}

void PatientProgressionButtonUI::OnEnable() {
    isLevelLoading_ = false;
    SetRoomTitle(levelService_->CurrentProgress().currentRoom);
}

void PatientProgressionButtonUI::SetRoomTitle(const Room* currentRoom) {
    roomText_->SetText(currentRoom ? ToUpper(currentRoom->name) : "");
}

// Runs from OnStart and not from OnEnable, so that enabling the button again does not stack
// another endless sequence on the node. The rest at both ends makes the sequence the same in
// either direction, which suits the outer yoyo: 1 s after one beat and 1 s before the next leave 2
// s between beats.
void PatientProgressionButtonUI::SetAnimation() {
    const Tween beats =
        Tween::Scale(GetNode(), kPulseScale, kPulseTime).Ease(Ease::InOutSine).Loops(kPulseStrokes, LoopType::Yoyo);
    Sequence(GetNode())
        .AppendInterval(kPulseRest)
        .Append(beats)
        .AppendInterval(kPulseRest)
        .Loops(Tween::kForever, LoopType::Yoyo);
}

}  // namespace Sanavel
