#pragma once

#include "engine/di/container.h"
#include "game/levels/order/level_setup.h"

namespace Sanavel {

class InterstitialService;
class MiniGameHandler;
class ISaveService;
class SceneService;

/// Decides which level is played, from the saved level number. Lives as long as the game scene.
class LevelService : public Object, public IInitializable {
public:
    static constexpr std::string_view kLevelNumberKey = "Yeln.LevelService.CurrentLevelNumber";
    /// Set while the number counts a won VIP level, which is no part of the order.
    static constexpr std::string_view kVIPLevelWonKey = "Yeln.LevelService.VIPLevelWon";

    struct Settings {
        static void Describe(Fields<Settings>& f);

        LevelSetup* levelSetup = nullptr;
        MiniGameData* testLevel = nullptr;
    };

    /// Where the level number stands in the order. Empty while there are no levels.
    struct Progress {
        const Title* currentTitle = nullptr;
        const Room* currentRoom = nullptr;
        MiniGameData* currentPatient = nullptr;
        std::pair<int, int> titleProgress;  ///< The room's index in its title, and the number of rooms there.
        std::pair<int, int> roomProgress;   ///< The patient's index in its room, and the number of patients there.
    };

    /// The save store is handed on to the level setup, an asset that outlives the service.
    LevelService(Handle<ISaveService> saveService, Lazy<SceneService> sceneService, Settings& settings,
                 Lazy<InterstitialService> interstitialService);

    void Initialize() override;

    /// How many levels have been won, which is also the index of the one to play. Never negative.
    int CurrentLevelNumber() const;
    void SetCurrentLevelNumber(int number);
    /// Raises the number past the level just played. A VIP level's raise is taken back as the next level is chosen,
    /// also in a later game; meanwhile the progress stays with the level that comes next.
    void CountPlayedLevel();
    MiniGameData* CurrentLevel() const { return currentLevel_; }
    /// The level that is played once the current one is won.
    MiniGameData* NextLevel() const { return nextLevel_; }
    const Progress& CurrentProgress() const { return currentProgress_; }
    LevelSet* CurrentLevelSet();
    LevelSetup* LevelSetupInstance() const { return levelSetupInstance_.get(); }

    void SetCurrentLevel();
    /// Places a level in the order, counting it from the first patient of that title's room.
    void SetCurrentProgress(int currentLevel, int titleIndex = 0, int roomIndex = 0);
    void LogUpdatedProgress() const;
    /// Chooses the level and loads its scenes, after an interstitial if the settings ask for one.
    void LoadLevel();

    const std::vector<Title>& Titles() const;
    /// -1 when there is none.
    int CurrentTitleIndex() const;
    // The neighbours stop at the first and the last title. Names are empty where there is nothing to name.
    const Title* PreviousTitle() const { return TitleAt(CurrentTitleIndex() - 1); }
    const Title* NextTitle() const { return TitleAt(CurrentTitleIndex() + 1); }
    std::string CurrentTitleName() const;
    std::string PreviousTitleName() const;
    std::string NextTitleName() const;
    std::string RoomMenuName() const;
    std::string PatientMenuName() const;
    bool RoomWillFinishNextLevel() const;
    bool TitleWillFinishNextLevel() const;
    bool WillTitlesBeFinishedNextLevel() const;

    /// Set by the VIP offer; the next choice of a level consumes it.
    bool IsVIPLevelActivated() const { return isVIPLevelActivated_; }
    void SetIsVIPLevelActivated(bool activated) { isVIPLevelActivated_ = activated; }
    /// Whether the level chosen last is a VIP level.
    bool IsPlayingVIPLevel() const { return playingVIPLevel_; }
    /// Whether the VIP offer is due now.
    bool LoadVIPLevel() const;
    int CurrentVIPSettingIndex() const;
    /// What the offer presents. None when there are no VIP levels.
    const VIPSetting* CurrentVIPSetting() const;
    /// None unless the current level is a VIP level.
    const VIPSetting* GetVIPSetting() const;

    /// A level's scene may announce itself this way; it then counts as ready.
    void RegisterLevelHandler(MiniGameHandler* levelHandler);
    MiniGameHandler* CurrentLevelHandler() const;
    static bool IsLevelNull(const Handle<MiniGameData>& level) { return !level; }
    static bool IsLevelHandlerNull(const Handle<MiniGameHandler>& handler) { return !handler; }

    /// Moves the level number of an earlier version of the game into the save store.
    void ConvertOldLevelData();
    void ConvertOldSaveData() { ConvertOldLevelData(); }

    // For callers; the service itself neither fills the one nor raises the other.
    std::vector<MiniGameData*> Levels;
    Event<> OnInitializationComplete;

private:
    LevelSet* GetCurrentLevelSet();
    const Title* TitleAt(int index) const;
    /// The number of the level that is played next, a raise for a VIP level aside.
    int NumberToPlay() const;
    /// Chooses the current and the next level for that number.
    void ChooseLevel();

    Handle<ISaveService> saveService_;
    Lazy<SceneService> sceneService_;
    Settings& settings_;
    Lazy<InterstitialService> interstitialService_;
    std::unique_ptr<LevelSetup> levelSetupInstance_;
    LevelSet* currentLevelSet_ = nullptr;
    MiniGameData* currentLevel_ = nullptr;
    MiniGameData* nextLevel_ = nullptr;
    Handle<MiniGameHandler> currentLevelHandler_;
    Progress currentProgress_;
    int levelCount_ = 0;
    bool isVIPLevelActivated_ = false;
    bool playingVIPLevel_ = false;
};

}  // namespace Sanavel
