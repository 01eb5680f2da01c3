/*
 * Keeps the player's level number, chooses the level to play from it and works out the title, room
 * and patient to display. The saved number is the base for everything, but while `kVIPLevelWonKey`
 * is set it stands one too high, and `NumberToPlay` corrects for that. `LoadLevel` first settles
 * that flag and chooses the level, then loads it, after an advert if the settings ask for one.
 * `ChooseLevel` has to come before any progress is worked out, because it fetches the level set
 * and counts its levels.
 */
#include "game/levels/order/level_service.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/extensions/color_extensions.h"
#include "game/core/extensions/string_extensions.h"
#include "game/core/save/save_service.h"
#include "game/core/scenes/scene_service.h"
#include "game/hooks/advert_services.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_order.h"
#include "game/levels/steps/mini_game_handler.h"

namespace Sanavel {
namespace {

/// Where an earlier version of the game kept the level number.
constexpr std::string_view kOldLevelKey = "CurrentLevel";

template <class Named>
std::string NameOf(const Named* named) {
    return named ? named->name : std::string();
}

// The first number counts from zero, so (4, 5) is the last of five.
bool IsLast(std::pair<int, int> progress) {
    return progress.first + 1 == progress.second;
}

/// The place of an authored level.
LevelService::Progress Locate(const std::vector<Title>& titles, int level) {
    for (const Title& title : titles) {
        for (int roomIndex = 0; const Room& room : title.rooms) {
            const int patients = static_cast<int>(room.miniGames.size());
            // With rooms of 3 and 4 patients, level 5 passes the first room, becomes 2 and is the
            // third patient of the second. A room without patients is passed over.
            if (level < patients) {
                return {&title, &room, room.miniGames[level], {roomIndex, title.rooms.size()}, {level, patients}};
            }
            level -= patients;
            ++roomIndex;
        }
    }
    return {};
}

/// How many levels come before that room.
std::int64_t LevelsBefore(const std::vector<Title>& titles, int titleIndex, int roomIndex) {
    std::int64_t count = 0;
    for (int t = 0; t <= titleIndex && t < std::ssize(titles); ++t) {
        const std::vector<Room>& rooms = titles[t].rooms;
        // Earlier titles count in full, the given title only up to the room. Title 1 and room 2
        // give all of title 0 plus rooms 0 and 1 of title 1.
        for (int r = 0; r < std::ssize(rooms) && (t < titleIndex || r < roomIndex); ++r) {
            count += std::ssize(rooms[r].miniGames);
        }
    }
    return count;
}

}  // namespace

void LevelService::Settings::Describe(Fields<Settings>& f) {
    f.Required("levelSetup", &Settings::levelSetup);
    f.Optional("testLevel", &Settings::testLevel);
}

LevelService::LevelService(Handle<ISaveService> saveService, Lazy<SceneService> sceneService, Settings& settings,
                           Lazy<InterstitialService> interstitialService)
    : saveService_(saveService),
      sceneService_(sceneService),
      settings_(settings),
      interstitialService_(interstitialService) {
    ConvertOldLevelData();
}

void LevelService::ConvertOldLevelData() {
    if (!Preferences::HasKey(kOldLevelKey)) return;
    saveService_->Set(kLevelNumberKey, Preferences::GetInt(kOldLevelKey));
    // Removed only after the value is copied, so it is carried over once and cannot overwrite
    // later progress at the next start.
    Preferences::DeleteKey(kOldLevelKey);
}

void LevelService::Initialize() {
    // A copy, because `GetCurrentLevelSet` writes the active setup into it. VIP levels are read
    // from the setup in the settings instead.
    levelSetupInstance_ = Assets::LoadCopy<LevelSetup>(settings_.levelSetup->Path());
    settings_.levelSetup->Init(saveService_);
    // A VIP level's raise is taken back only as the next level loads: until then the number keeps its offer away.
    ChooseLevel();
    // Comes after `ChooseLevel`, since `SetCurrentProgress` does nothing while `levelCount_` is 0.
    SetCurrentProgress(NumberToPlay());
}

int LevelService::CurrentLevelNumber() const {
    // A missing or negative saved number counts as 0, which keeps indexes into the order valid.
    return std::max(saveService_->Get(kLevelNumberKey, 0), 0);
}

void LevelService::SetCurrentLevelNumber(int number) {
    saveService_->Set(kLevelNumberKey, number);
    SetCurrentProgress(NumberToPlay());
}

void LevelService::CountPlayedLevel() {
    // Together, or a restart would either skip the next regular level or count the VIP level as one.
    const PreferenceBatch count;
    // Set before the number is raised, because `SetCurrentLevelNumber` works out the progress from
    // both. Winning a VIP level at number 7 saves 8, and `NumberToPlay` still gives 7.
    if (playingVIPLevel_) saveService_->Set(kVIPLevelWonKey, true);
    // Added as a double, so the sum itself cannot overflow an `int`.
    SetCurrentLevelNumber(ToInt(CurrentLevelNumber() + 1.0));
}

int LevelService::NumberToPlay() const {
    const int number = CurrentLevelNumber();
    return saveService_->Has(kVIPLevelWonKey) ? std::max(number - 1, 0) : number;
}

LevelSet* LevelService::CurrentLevelSet() {
    // Only a set that was found is kept. After a failure the next call tries again.
    if (!currentLevelSet_) currentLevelSet_ = GetCurrentLevelSet();
    return currentLevelSet_;
}

LevelSet* LevelService::GetCurrentLevelSet() {
    if (!levelSetupInstance_) {
        Log::Warning("Level setup instance is null!");
        return nullptr;
    }
    // The setup has to be in place before `Set` is asked for the level set, just as the title
    // setup below comes before `Titles`.
    levelSetupInstance_->SetLevelSetupJson(YelnFramework::Settings().ActiveGameSetup());
    LevelSet* set = levelSetupInstance_->Set();
    if (!set) {
        Log::Warning("Level set is null!");
        return nullptr;
    }
    set->SetTitleSetupJson(YelnFramework::Settings().ActiveTitleSetup());
    if (set->Titles().empty()) {
        Log::Warning("Level set is empty!");
        return nullptr;
    }
    Log::Info("Current level set id: {}", set->ID());
    return set;
}

void LevelService::SetCurrentLevel() {
    playingVIPLevel_ = false;
    // Winning a VIP level raised the number, although it is no part of the order.
    if (saveService_->Has(kVIPLevelWonKey)) {
        const PreferenceBatch takeBack;
        // Read while the flag is still there. A saved 8 gives 7 here, but would give 8 once the
        // flag is deleted.
        const int number = NumberToPlay();
        saveService_->Delete(kVIPLevelWonKey);
        SetCurrentLevelNumber(number);
    }
    ChooseLevel();
}

void LevelService::ChooseLevel() {
    if (!CurrentLevelSet()) return Log::Warning("Level set is null!");

    const LevelOrder order(Titles(), YelnFramework::GetHarbexAccountId().value_or(""));
    levelCount_ = order.Count();
    if (levelCount_ == 0) return Log::Warning("There are no levels!");

    const int number = NumberToPlay();
    MiniGameData* vipLevel = nullptr;
    // The activation is used up by this choice, even if there turns out to be no VIP level for the
    // number.
    if (std::exchange(isVIPLevelActivated_, false)) vipLevel = settings_.levelSetup->GetVIPLevel(number);
    playingVIPLevel_ = vipLevel != nullptr;
    currentLevel_ = vipLevel ? vipLevel : order.At(number);
    // A VIP level takes no place in the order, so the regular level at the same number follows it.
    // The addition is done in 64 bits because `number` may be the largest `int`.
    nextLevel_ = order.At(vipLevel ? number : std::int64_t{number} + 1);
}

void LevelService::SetCurrentProgress(int currentLevel, int titleIndex, int roomIndex) {
    if (levelCount_ == 0) return;
    // `currentLevel` counts from the start of the given room. With both indexes 0 it is the number
    // in the whole order.
    const std::int64_t level = LevelsBefore(Titles(), titleIndex, roomIndex) + std::max(currentLevel, 0);
    // With 12 levels, level 14 is shown at place 2. The place follows the authored order, even
    // once the levels themselves come from the reshuffle.
    currentProgress_ = Locate(Titles(), static_cast<int>(level % levelCount_));
    // Past the authored levels the player keeps the last title, while rooms and patients go round again.
    if (CurrentLevelNumber() >= levelCount_) currentProgress_.currentTitle = &Titles().back();
    LogUpdatedProgress();
}

void LevelService::LogUpdatedProgress() const {
    const auto& [title, room, patient, titleProgress, roomProgress] = currentProgress_;
    Log::Info("{}Current Title: {}\nCurrent Room: {}\nCurrent Patient: {}\nTitle Progress: {}/{}\nRoom Progress: {}/{}",
              StringExtensions::ToColor("Progress updated:\n", Palette::SunFlower), NameOf(title), NameOf(room),
              patient ? patient->Name() : "", titleProgress.first, titleProgress.second, roomProgress.first,
              roomProgress.second);
}

void LevelService::LoadLevel() {
    SetCurrentLevel();
    // The callback may run after the service has gone, hence the handle. The level loads whether
    // or not an advert was shown.
    const auto load = [self = Handle(this)](bool /*advertShown*/) {
        if (self && self->currentLevel_) self->currentLevel_->LoadLevel(*self->sceneService_);
    };
    if (YelnFramework::Settings().HasAdOnGameSceneReload()) {
        interstitialService_->ShowInterstitialVideo("gamescene_reloaded", load);
    } else {
        load(false);
    }
}

void LevelService::RegisterLevelHandler(MiniGameHandler* levelHandler) {
    currentLevelHandler_ = levelHandler;
    // Passing null only clears the handler and leaves the scene's activation alone.
    if (levelHandler) sceneService_->SetSceneActivated(true);
}

MiniGameHandler* LevelService::CurrentLevelHandler() const {
    return currentLevelHandler_.Get();
}

const std::vector<Title>& LevelService::Titles() const {
    // Static, so the returned reference stays valid when there is no level set.
    static const std::vector<Title> kNone;
    return currentLevelSet_ ? currentLevelSet_->Titles() : kNone;
}

int LevelService::CurrentTitleIndex() const {
    // Pointer subtraction gives the index, so `currentTitle` has to point into the very list that
    // `Titles` returns. No title gives -1.
    return currentProgress_.currentTitle ? static_cast<int>(currentProgress_.currentTitle - Titles().data()) : -1;
}

const Title* LevelService::TitleAt(int index) const {
    const auto& titles = Titles();
    // An index out of range gives the nearest end: -1 the first title, one past the end the last.
    return titles.empty() ? nullptr : &titles[std::clamp<std::ptrdiff_t>(index, 0, std::ssize(titles) - 1)];
}

std::string LevelService::CurrentTitleName() const {
    return NameOf(currentProgress_.currentTitle);
}

std::string LevelService::PreviousTitleName() const {
    return NameOf(PreviousTitle());
}

std::string LevelService::NextTitleName() const {
    return NameOf(NextTitle());
}

std::string LevelService::RoomMenuName() const {
    return NameOf(currentProgress_.currentRoom);
}

std::string LevelService::PatientMenuName() const {
    return fmt::format("PATIENT {}", currentProgress_.roomProgress.first + 1);
}

bool LevelService::RoomWillFinishNextLevel() const {
    return IsLast(currentProgress_.roomProgress);
}

bool LevelService::TitleWillFinishNextLevel() const {
    return IsLast(currentProgress_.titleProgress);
}

bool LevelService::WillTitlesBeFinishedNextLevel() const {
    return CurrentTitleIndex() + 1 >= std::ssize(Titles());
}

// Only answers whether a VIP level is due; it loads nothing. With start level 5 and interval 3
// that is at 5, 8, 11 and so on. Interval 0 leaves just level 5, and the check for it also
// prevents a division by zero.
bool LevelService::LoadVIPLevel() const {
    const YelnFrameworkSettings& settings = YelnFramework::Settings();
    if (settings_.levelSetup->AvailableVIPLevelSettings().empty() || !settings.PopupVIPActive()) return false;
    const std::int64_t sinceFirst = std::int64_t{CurrentLevelNumber()} - settings.PopupVIPStartLevel();
    if (sinceFirst <= 0) return sinceFirst == 0;
    return settings.PopupVIPLevelInterval() != 0 && sinceFirst % settings.PopupVIPLevelInterval() == 0;
}

int LevelService::CurrentVIPSettingIndex() const {
    return settings_.levelSetup->GetVIPIndex(CurrentLevelNumber());
}

const VIPSetting* LevelService::CurrentVIPSetting() const {
    const auto& available = settings_.levelSetup->AvailableVIPLevelSettings();
    // The index is used unchecked, so `GetVIPIndex` has to stay within this list.
    return available.empty() ? nullptr : &available[CurrentVIPSettingIndex()];
}

const VIPSetting* LevelService::GetVIPSetting() const {
    // Looked up by the level in play, whereas `CurrentVIPSetting` goes by the saved number, which
    // winning raises.
    return settings_.levelSetup->GetVIPSetting(currentLevel_);
}

}  // namespace Sanavel
