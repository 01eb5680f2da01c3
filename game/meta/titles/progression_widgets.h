#pragma once

#include "engine/scene/node.h"
#include "engine/ui/sprite.h"
#include "game/core/audio/audio_players.h"
#include "game/levels/order/level_service.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// The small displays of where the player stands among titles, rooms and patients.
namespace Sanavel {

class GameService;
class MenuService;

/// How far through its title a progress record is, from 0 to 1.
float TitleShare(const LevelService::Progress& progress);

/// One icon for each patient of the room, told apart by colour.
class PatientGroupUI : public Component {
public:
    static void Describe(Fields<PatientGroupUI>& f);

    /// `completed` counts the current patient as treated.
    void SetProgress(std::pair<int, int> roomProgress, bool completed);

private:
    std::vector<Handle<Image>> patients_;
    Color completedColor_, currentColor_, waitingColor_;
};

/// The lobby's title bar and its row of patients. Authored events start both updates.
class TitleProgressionController : public Component {
public:
    static void Describe(Fields<TitleProgressionController>& f);

    void UpdatePatientProgress();
    /// At the very start of a title it fills up, for the title that has just been completed.
    void UpdateProgressionBarTo();
    float GetCurrentProgression() const { return TitleShare(levelService_->CurrentProgress()); }

private:
    void OnEnable() override;

    Handle<Image> slicedFilledImage_;
    Handle<PatientGroupUI> patientGroupUI_;
    LevelService* levelService_ = nullptr;
};

/// A patient, as the sprite of the image on its node.
class PatientIconUI : public Component {
public:
    static void Describe(Fields<PatientIconUI>& f);

    void SetPatientWaiting() { Show(waitingIcon_); }
    void SetPatientCurrent() { Show(currentIcon_); }
    void SetPatientCompleted() { Show(completedIcon_); }

private:
    void Show(const Sprite& sprite) const;

    Sprite waitingIcon_, currentIcon_, completedIcon_;
};

/// A room on the title bar.
class TitleProgressionBarPointUI : public Component {
public:
    static void Describe(Fields<TitleProgressionBarPointUI>& f);

    void SetDoorWaiting() { Show(waitingDoor_); }
    void SetDoorCurrent() { Show(currentDoor_); }
    void SetDoorCompleted() { Show(completedDoor_); }

private:
    void Show(const Sprite& sprite) const;

    Handle<Image> doorIcon_;
    Sprite waitingDoor_, currentDoor_, completedDoor_;
};

class TitleProgressBarUI : public Component {
public:
    static void Describe(Fields<TitleProgressBarUI>& f);

    /// With `won` it goes on to grow by one patient's share.
    void SetProgress(const LevelService::Progress& progress, bool won);
    void SetFillAmount(float fillAmount);
    void AnimateProgressBar(float increaseAmount);

private:
    Handle<Image> fill_;
};

/// A title's name.
class TitleProgressionBarLicenceUI : public Component {
public:
    static void Describe(Fields<TitleProgressionBarLicenceUI>& f);

    void SetTitle(const Title* title);

private:
    Handle<Text> titleText_;
};

/// The current title and, where they are authored, the next one and a bar between the two.
class TitleProgressionUI : public Component {
public:
    static void Describe(Fields<TitleProgressionUI>& f);

    void SetTitles();
    void SetProgressBar();
    /// This panel has no row of patients.
    void SetPatientGroup() {}

private:
    void OnEnable() override;

    Handle<TitleProgressionBarLicenceUI> currentTitle_, nextTitle_;
    Handle<TitleProgressBarUI> progressBar_;
    bool gameWonMenu_ = false;
    LevelService* levelService_ = nullptr;
};

/// The lobby's start button.
class PatientProgressionButtonUI : public Component {
public:
    static void Describe(Fields<PatientProgressionButtonUI>& f);

    /// Only the first call after it was enabled counts.
    void LoadLevel();

private:
    void OnEnable() override;
    void OnStart() override { SetAnimation(); }
    void SetRoomTitle(const Room* currentRoom);
    void SetAnimation();

    Handle<Text> roomText_;
    AutomatedAudioPlayer automatedAudioPlayer_;
    LevelService* levelService_ = nullptr;
    GameService* gameService_ = nullptr;
    MenuService* menuService_ = nullptr;
    AudioService* audioService_ = nullptr;
    bool isLevelLoading_ = false;
};

}  // namespace Sanavel
