/*
 * Runs the game in processes of its own, so that it can be killed, started twice or started with
 * bad arguments. A child reports on its standard output and flushes each line, because a line
 * still in its buffer would die with it. After a kill the test opens the same data folder itself
 * and compares the balance and the records with what the child had reported. The cases about
 * single writes start over with an empty folder for each number, from 1 upwards, until a child
 * gets to its end before the number is reached. The last cases run the built programs and look at
 * what they print and how they exit.
 */
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <thread>

#include "app/playtest/clinic_visitor.h"
#include "app/playtest/way_through.h"
#include "engine/base/random.h"
#include "engine/host/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "framework/core/yeln_framework.h"
#include "game/core/save/save_service.h"
#include "game/core/signals.h"
#include "game/core/yeln_settings.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/menus/game_won_menu.h"
#include "game/levels/menus/tool_unlock_popup.h"
#include "game/levels/order/level_service.h"
#include "game/meta/achievements/achievement_data.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/decorations/decoration_item_handler.h"
#include "game/meta/decorations/decoration_upgrade_popup.h"
#include "game/meta/lobby/player_name.h"
#include "game/meta/lobby/vip_level_popup.h"
#include "game/meta/titles/title_frame_handler.h"
#include "tests/play/game_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/x_display.h"

namespace App {
namespace {

using Testing::ChildProcess;

// Goes to the assets of the application that runs in this process, so the same call serves the
// child and, after the kill, the test.
CurrencyData& Gems() {
    return Assets::Load<CurrencyData>("data/currency/gems");
}

/// The game, from its start into a level.
struct Sitting {
    explicit Sitting(const std::filesystem::path& dataDir) : application(PlaytestStart(dataDir)) {
        application.Start();
        // Without a level the later checks would mean nothing, so the player's report becomes the
        // error.
        if (!player.Advance()) throw std::runtime_error(report.str());
    }

    // The order of the members matters: the player is given the application and the report, so
    // both are built before it and destroyed after it.
    Application application;
    std::ostringstream report;
    Player player{application, {}, report};
};

TEST(Process, KilledWhileItSavesLosesNoAcknowledgedGem) {
    const TemporaryFolder dataDir;
    // The fixed seed repeats the same delays in each run, though what the child is doing when they
    // end still varies.
    RandomGenerator random(1);
    double acknowledged = 0;
    for (int round = 0; round < 10; ++round) {
        ChildProcess game([&] {
            Sitting sitting(dataDir.Path());
            while (true) {
                // Added first and printed second, so a printed number stands for a gem that must
                // survive the kill.
                Gems().AddCurrency(1, false, false, "test");
                std::cout << fmt::format("{}\n", Gems().Currency()) << std::flush;
                sitting.application.Step();
            }
        });
        // Every other round it dies in its start-up instead, which saves too.
        if (round % 2 == 1) acknowledged = std::stod(game.ReadLine().value());
        // Up to 60 ms, counted from the first printed gem in the odd rounds and from the start of
        // the process in the even ones.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 60'000)));
        // What the child wrote before it died is still in the pipe, so the loop below reads on to
        // the end and keeps the last number.
        game.Kill();
        while (const auto line = game.ReadLine()) acknowledged = std::stod(*line);

        const Sitting next(dataDir.Path());
        EXPECT_GE(Gems().Currency(), acknowledged);
        // The kill can fall between adding a gem and printing it, which leaves one more than was
        // reported. After a last line of 12 the balance may be 12 or 13, but not 14.
        EXPECT_LE(Gems().Currency(), acknowledged + 1);
        // Takes in such an unreported gem, so that the next round starts from the true balance.
        acknowledged = Gems().Currency();
    }
    // Each of the five odd rounds waits for at least one gem, so a lower sum means that gems were
    // lost or never added.
    EXPECT_GE(acknowledged, 5);
}

/// SQLite's own calls that write to a file, by the names under which it lets them be replaced.
constexpr std::array<const char*, 3> kSqliteWrites{"write", "pwrite", "pwrite64"};
/// How many more writes of any SQLite file this process may make; it dies at the one after.
int writesLeft = 0;
// SQLite's own functions, in the order of kSqliteWrites, and null for a name that it does not
// offer here.
std::array<sqlite3_syscall_ptr, kSqliteWrites.size()> sqliteWrite{};

// `kCall` selects the saved function to pass the write on to. `Arguments` is empty for "write" and
// holds the offset for the other two, so each instance has the signature that SQLite calls it
// with.
template <std::size_t kCall, class... Arguments>
ssize_t CountedWrite(int file, const void* bytes, std::size_t size, Arguments... place) {
    // Checked before it is lowered: with 2 left, two writes pass and the third finds 0 and dies
    // before it has written a byte. SIGKILL cannot be caught, so no destructor and no flush gets
    // to tidy up.
    if (writesLeft-- == 0) std::raise(SIGKILL);
    return reinterpret_cast<ssize_t (*)(int, const void*, std::size_t, Arguments...)>(sqliteWrite[kCall])(
        file, bytes, size, place...);
}

/// From now on this process is killed just before its `count`-th write to an SQLite file, as a power cut might.
void KillAtWrite(int count) {
    // Null asks for the default file system of SQLite; the calls are replaced there, and so for
    // all files that use it.
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    const sqlite3_syscall_ptr counted[] = {reinterpret_cast<sqlite3_syscall_ptr>(&CountedWrite<0>),
                                           reinterpret_cast<sqlite3_syscall_ptr>(&CountedWrite<1, off_t>),
                                           reinterpret_cast<sqlite3_syscall_ptr>(&CountedWrite<2, off64_t>)};
    for (std::size_t call = 0; call < kSqliteWrites.size(); ++call) {
        // The original has to be fetched before it is replaced. For the same reason this may run
        // only once in a process: a second time it would save the counting function as the
        // original, which would then call itself.
        sqliteWrite[call] = files->xGetSystemCall(files, kSqliteWrites[call]);
        if (sqliteWrite[call]) files->xSetSystemCall(files, kSqliteWrites[call], counted[call]);
    }
    writesLeft = count - 1;
}

/// Something that spends or pays, and the record that must change with the balance.
struct Errand {
    // The key in the preferences under which the purchase or the claim is noted.
    std::string record;
    // The change of the balance, below 0 where the errand spends.
    double gems = 0;
    /// The tap that does it.
    Vec2 tap;
};

// Searches below the parent of the title frame's node, so it works only while the clinic is loaded
// and for names that exist there.
Node& InClinic(std::string_view name) {
    return *Scenes::FindFirst<TitleFrameHandler>()->GetNode().Parent()->FindDescendant(name);
}

AchievementData& Goal(const std::string& name) {
    return Assets::Load<AchievementData>("data/achievements/" + name);
}

TEST(Process, KilledAtAnyWriteOfAPurchaseOrAClaimKeepsBothItsGemsAndItsRecordOrNeither) {
    constexpr double kGems = 250;
    // Only a bound on the search: an errand that never got through would otherwise keep the loop
    // going for ever.
    constexpr int kMostWrites = 100;
    // Each leads up to its errand from the lobby.
    const std::pair<std::string, std::function<Errand(ClinicVisitor&)>> errands[] = {
        {"purchase",
         [](ClinicVisitor& visitor) {
             visitor.Tap("decor");
             const auto& sofa = InClinic("Sofa").Require<DecorationItemHandler>();
             // The cells looked up next exist only once this popup is open.
             visitor.OpenUpgrades(sofa);
             const Node& cell = Scenes::FindAll<DecorationUpgradePopupCell>().at(1)->GetNode();
             // The cell at 1 belongs to the step at 1, the second of the sofa's upgrades, so the
             // price and the button match.
             return Errand{sofa.Data()->Guid(), -static_cast<double>(sofa.Data()->ItemSteps()[1].Price()),
                           cell.FindDescendant("Buy")->Require<Button>().TapPoint().value()};
         }},
        {"claim",
         [](ClinicVisitor& visitor) {
             visitor.Tap("goals");
             return Errand{Goal("titles").SaveKey(), Goal("titles").ClaimGroup().reward, FindButton("claim").value()};
         }},
    };
    const TemporaryFolder dataDir;
    for (const auto& [name, approach] : errands) {
        for (int killedAt = 1;; ++killedAt) {
            ASSERT_LT(killedAt, kMostWrites) << name << " never ends";
            // Each number starts from the same empty folder; what an earlier child had saved would
            // shift the count of the writes.
            std::filesystem::remove_all(dataDir.Path());
            ChildProcess game([&] {
                Application application(PlaytestStart(dataDir.Path()));
                // Set before the start, so the game finds the gems, and below a goal that is
                // reached but not yet claimed, when it loads.
                SaveService().Set("currency_key_GoldID", kGems);
                Preferences::SetString(Goal("titles").SaveKey(), R"({"amount":1,"maxClaimed":0})");
                std::ostringstream report;
                Player player(application, {}, report);
                application.Start();
                ClinicVisitor visitor(player);
                if (!player.Attempt([&] { visitor.Arrive(); })) throw std::runtime_error(report.str());
                // Walks up to the errand and notes where to tap while writes are still free, so
                // that the count begins with the tap itself.
                const Errand errand = approach(visitor);
                // The test reads this line word by word, so neither the key nor the value of the
                // record may contain a space. An empty value is fine, and leaves `before` empty.
                std::cout << fmt::format("{} {} {}\n", errand.record, errand.gems,
                                         Preferences::GetString(errand.record))
                          << std::flush;
                KillAtWrite(killedAt);
                player.GetHand().Tap(errand.tap);
                // Time for the writes that follow the tap; a child that is still alive after it
                // had fewer than `killedAt` of them to make.
                player.GetHand().Wait(1s);
                std::cout << "done\n" << std::flush;
            });
            std::istringstream start(game.ReadLine().value());
            std::string key, before;
            double change = 0;
            start >> key >> change >> before;
            // A killed child closes the pipe without another line, which compares as unequal.
            const bool isDone = game.ReadLine() == "done";
            // Called for the wait and not for the code: the child must have ended before the test
            // opens the folder that it holds.
            game.ExitCode();

            // Built but not started, so that the saved values are read before the game itself can
            // act on them.
            const Application next(PlaytestStart(dataDir.Path()));
            const double gems = ParseJson(Preferences::GetString("currency_key_GoldID")).value().get<double>();
            const bool isRecorded = Preferences::GetString(key) != before;
            // The balance must agree with the record, whichever way it went. For a step that costs
            // 100 that is 150 gems with the purchase recorded, or 250 without it.
            EXPECT_EQ(gems, isRecorded ? kGems + change : kGems) << name << ", killed at write " << killedAt;
            if (isDone) {
                EXPECT_TRUE(isRecorded) << name;
                // Getting through at 3 or later means that at least two writes were made, so there
                // was a gap between them to be killed in.
                EXPECT_GT(killedAt, 2) << name << " writes the gems and its record";
                break;
            }
        }
    }
}

/// A service of the level that is being played.
template <class T>
T& InLevel() {
    // Reaches the container through the tool service, which the lobby does not have, so a level
    // must be loaded.
    return Scenes::FindFirst<ToolService>()->GetNode().GetContainer().Resolve<T>();
}

/// What the level being played pays on "Patient cured!" without a video.
double PlainReward() {
    // A copy, so that the increase set on it does not change the settings the game goes on to use.
    CurrencyService::IncomeSettings income = InLevel<YelnSettings>().IncomeSettings();
    income.SetIncrease(YelnFramework::Settings().IncomeIncrease());
    // Depends on the current number, which a win raises, so this has to be asked before the level
    // is won.
    return income.GetIncome(InLevel<LevelService>().CurrentLevelNumber());
}

/// How a game that was killed somewhere between a win and the lobby stands as it starts again.
struct Restart {
    explicit Restart(const std::filesystem::path& dataDir) : application(PlaytestStart(dataDir)) {
        application.Start();
        // Unlike a Sitting it stops in the lobby, where a reward left over from before the kill
        // must have been paid.
        if (!player.Attempt([&] { visitor.Arrive(); })) throw std::runtime_error(report.str());
    }
    LevelService& Levels() const {
        // The lobby's own service, found through the name board, since InLevel works only inside a
        // level.
        return Scenes::FindFirst<PlayerNameBoard>()->GetNode().GetContainer().Resolve<LevelService>();
    }

    Application application;
    std::ostringstream report;
    Player player{application, {}, report};
    ClinicVisitor visitor{player};
};

/// From the level's win on, this process dies just before its `killedAt`-th write to an SQLite file.
void KillAtWriteOfTheWin(int killedAt, const Object& listener) {
    // The count starts in the handler, so nothing written while the level is played is included.
    // `killedAt` is captured by value because the signal comes long after this function has
    // returned.
    InLevel<SignalBus>().Subscribe<MiniGameCompleted>(&listener, [killedAt](const auto&) { KillAtWrite(killedAt); });
}

TEST(Process, KilledAtAnyWriteOfAWinOrItsClaimKeepsThePlainRewardAndPaysItOnce) {
    constexpr double kGems = 40;
    // The rewarded video writes some 200 times.
    constexpr int kMostWrites = 400;
    struct Ending {
        std::string name;
        // Put over the framework's settings before the game starts, to fix what follows the win.
        Json settings;
        /// On "Patient cured!"; the lobby follows.
        std::function<void(Player&, ClinicVisitor&)> claim;
        /// Times the plain reward that a claim to its end pays.
        double multiplier;
    };
    const Ending endings[] = {
        {"no thanks",
         {{"hasAdOnMiniGameCompleteUI", false}},
         [](Player&, ClinicVisitor& visitor) { visitor.Tap("nothanks"); },
         1},
        {"no thanks and an advert",
         {{"hasAdOnMiniGameCompleteUI", true},
          {"levelsBeforeFirstInterstitial", 0},
          {"timeBeforeFirstInterstitial", 0},
          {"delayBetweenRewardedVideoAndInterstitial", 0}},
         [](Player& player, ClinicVisitor& visitor) {
             visitor.Tap("nothanks");
             // The advert has to be on the screen before the way to the lobby goes on, so that its
             // writes belong to this ending.
             player.GoOnUntil([] { return IsCoveredBySystem(); });
         },
         1},
        {"a video",
         {{"rewardMultiplier", false}},
         [](Player&, ClinicVisitor& visitor) { visitor.WatchVideo("claim"); },
         3},
    };
    const TemporaryFolder dataDir;
    for (const Ending& ending : endings) {
        for (int killedAt = 1;; ++killedAt) {
            ASSERT_LT(killedAt, kMostWrites) << ending.name << " never ends";
            std::filesystem::remove_all(dataDir.Path());
            ChildProcess game([&] {
                Application application(PlaytestStart(dataDir.Path()));
                // After the application exists and before it starts, so the game never runs with
                // the usual values.
                Redefine("YelnFrameworkSettings", ending.settings);
                SaveService().Set("currency_key_GoldID", kGems);
                std::ostringstream report;
                Player player(application, {}, report);
                application.Start();
                if (!player.Advance()) throw std::runtime_error(report.str());
                std::cout << PlainReward() << "\n" << std::flush;
                const Object listener;
                // Has to subscribe before the level is played, or the signal of the win would be
                // missed.
                KillAtWriteOfTheWin(killedAt, listener);
                ClinicVisitor visitor(player);
                // The walk back to the lobby is part of the attempt, so the writes made on arrival
                // are tried as well.
                if (!player.PlayLevel() || !player.Attempt([&] {
                        ending.claim(player, visitor);
                        visitor.Arrive();
                    })) {
                    throw std::runtime_error(report.str());
                }
                std::cout << "done\n" << std::flush;
            });
            const double plain = std::stod(game.ReadLine().value());
            const bool isDone = game.ReadLine() == "done";
            // There is no exit code for a process that a signal ended, which tells a planned kill
            // from a child that failed with an error.
            const bool isKilled = !game.ExitCode();
            ASSERT_TRUE(isDone || isKilled) << ending.name << " failed before write " << killedAt;

            // Goes all the way to the lobby first, so the balance read below includes whatever the
            // start made good.
            const Restart next(dataDir.Path());
            const std::string place = fmt::format("{}, killed at write {}", ending.name, killedAt);
            const double gems = Gems().Currency();
            // A number still at 0 means that the win was not saved, and then nothing may have been
            // paid for it.
            if (next.Levels().CurrentLevelNumber() == 0) {
                EXPECT_EQ(gems, kGems) << place;
            } else if (!isDone) {
                // With the win saved, the kill may cost the player the extra of the video but
                // never the plain reward. For a plain reward of 20 and a multiplier of 3 that
                // allows 60 or 100 gems, and nothing in between.
                EXPECT_THAT(gems, testing::AnyOf(kGems + plain, kGems + plain * ending.multiplier)) << place;
            }
            // Nothing may be left to claim once the lobby is reached, or the next start would pay
            // the same win again.
            EXPECT_FALSE(SaveService().Has(UnclaimedReward::kKey)) << place;
            if (isDone) {
                EXPECT_EQ(next.Levels().CurrentLevelNumber(), 1) << place;
                EXPECT_EQ(gems, kGems + plain * ending.multiplier) << place;
                EXPECT_GT(killedAt, 2) << ending.name << " writes the win and the claim";
                break;
            }
        }
    }
}

TEST(Process, KilledAtAnyWriteOfAVipWinPlaysTheNextRegularPatientInTheRoomThatTheLobbyShows) {
    constexpr int kMostWrites = 100;
    constexpr int kVipLevel = 8;
    const TemporaryFolder dataDir;
    for (int killedAt = 1;; ++killedAt) {
        ASSERT_LT(killedAt, kMostWrites) << "the VIP win never ends";
        std::filesystem::remove_all(dataDir.Path());
        ChildProcess game([&] {
            Application application(PlaytestStart(dataDir.Path()));
            Redefine(
                "YelnFrameworkSettings",
                {{"popupVIPActive", true}, {"popupVIPStartLevel", kVipLevel}, {"hasAdOnMiniGameCompleteUI", false}});
            // Starts at the very level from which the VIP patient is offered, so the offer appears
            // on the first visit to the lobby.
            SaveService().Set(LevelService::kLevelNumberKey, kVipLevel);
            Preferences::SetString("PremiumTitles", R"({"currentTitleIndex":3})");
            std::ostringstream report;
            Player player(application, {}, report);
            application.Start();
            ClinicVisitor visitor(player);
            const Object listener;
            bool isToolPresented = false;
            if (!player.Attempt([&] {
                    player.GoOnUntil([] { return Scenes::FindFirst<VIPLevelPopup>(); });
                    const LevelService& levels =
                        Scenes::FindFirst<VIPLevelPopup>()->GetNode().GetContainer().Resolve<LevelService>();
                    // Printed before the video, while the current level is still the regular
                    // patient whose turn comes after the VIP.
                    std::cout << levels.CurrentLevel()->Name() << " " << levels.RoomMenuName() << "\n" << std::flush;
                    visitor.WatchVideo("treatvip");
                })) {
                throw std::runtime_error(report.str());
            }
            if (!player.Advance()) throw std::runtime_error(report.str());
            KillAtWriteOfTheWin(killedAt, listener);
            if (!player.PlayLevel() || !player.Attempt([&] {
                    visitor.Tap("nothanks");
                    player.GoOnUntil([&] {
                        // Remembers a popup that was seen at any step, since it may be gone again
                        // when the lobby is ready.
                        isToolPresented = isToolPresented || Scenes::FindFirst<ToolUnlockPopup>();
                        return FindButton("start") || Scenes::FindFirst<VIPLevelPopup>();
                    });
                })) {
                throw std::runtime_error(report.str());
            }
            // Either word means that the child outlived its writes; only "done" is a pass.
            std::cout << (isToolPresented ? "presented" : "done") << "\n" << std::flush;
        });
        std::istringstream regular(game.ReadLine().value());
        std::string level, room;
        regular >> level;
        // The name of the level is one word and the room is the rest of the line. "Patient8 Blue
        // Room" gives "Patient8" and "Blue Room", with the space between them skipped.
        std::getline(regular >> std::ws, room);
        const std::optional<std::string> end = game.ReadLine();
        const bool isKilled = !game.ExitCode();
        ASSERT_TRUE(end || isKilled) << "failed before write " << killedAt;
        // A killed child sent no word at all, which is unequal too and passes.
        EXPECT_NE(end, "presented") << "the VIP win presented the next level's tool";

        Restart next(dataDir.Path());
        const std::string place = fmt::format("killed at write {}", killedAt);
        EXPECT_EQ(next.Levels().RoomMenuName(), room) << place;
        // The number that the win raised keeps the offer away until the next level loads.
        const bool isWon = next.Levels().CurrentLevelNumber() > kVipLevel;
        // A child that got back to the lobby must have its win on disk.
        EXPECT_TRUE(isWon || !end) << place;
        // The offer and the win exclude each other: a lost win offers the VIP patient again, and a
        // saved one must not.
        EXPECT_EQ(Scenes::FindFirst<VIPLevelPopup>() != nullptr, !isWon) << place << " offers the VIP patient";
        ASSERT_TRUE(next.player.Advance()) << next.report.str();
        // The VIP win took the number past 8, but the level loaded next is 8 again, the regular
        // patient that was put off, whether the win was saved or lost.
        EXPECT_EQ(InLevel<LevelService>().CurrentLevelNumber(), kVipLevel) << place;
        EXPECT_EQ(InLevel<LevelService>().CurrentLevel()->Name(), level) << place;
        if (end) break;
    }
}

/// Where a new player taps on the way into the first level, in window coordinates.
std::vector<glm::ivec2> WayIntoALevel() {
    // A folder of its own makes this a new player, as the real program will be, so both meet the
    // same screens.
    const TemporaryFolder dataDir;
    Application application(PlaytestStart(dataDir.Path()));
    Hand hand([&] { application.Step(); }, Seconds(1.f / 60));
    application.Start();
    std::vector<glm::ivec2> clicks;
    // At most 30 looks, 2 s of game time apart; the tool service appears with the level and ends
    // the search.
    for (int glance = 0; glance < 30 && !Scenes::FindFirst<ToolService>(); ++glance) {
        hand.Wait(2s);
        const auto point = FindWayThrough();
        if (!point) continue;
        // The game counts y from the bottom and the window from the top: on a screen 960 high, 200
        // becomes 760.
        clicks.emplace_back(point->x, Screen::Size().y - point->y);
        hand.Tap(*point);
    }
    return clicks;
}

TEST(Process, IsClickedIntoALevelInARealWindowAndExitsCleanlyWhenThatIsClosed) {
    const auto clicks = WayIntoALevel();
    ASSERT_GE(clicks.size(), 2u) << "the terms and the lobby";

    const TemporaryFolder dataDir;
    Testing::XDisplay display;
    ChildProcess game({ProgramFolder() / "sanavel", "--size", "540x960", "--data-dir", dataDir.Path()},
                      {{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", "x11"}, {"ALSOFT_DRIVERS", "null"}});
    // The scene of another process cannot be looked into, so the log that it writes has to tell.
    // Until that file exists it reads as empty.
    const auto hasLevelBegun = [&] {
        return ReadFile(dataDir.Path() / "analytics/app_events.jsonl").value_or("").find("custom_level_start") !=
               std::string::npos;
    };
    // Goes round the clicks again and again, since one that comes while a screen is still loading
    // has no effect. At two a second this gives up after about 120 s.
    for (std::size_t click = 0; click < 240 && !hasLevelBegun(); ++click) {
        display.Click(clicks[click % clicks.size()]);
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_TRUE(hasLevelBegun());

    display.CloseWindows();
    EXPECT_EQ(game.ExitCode(), 0);
}

/// Runs one of the programs after `prefix`, and expects it to stop at once with a first line like `line`.
void ExpectRefusal(std::vector<std::string> prefix, std::vector<std::string> arguments,
                   const testing::Matcher<std::string>& line) {
    // The first argument is the bare name of a program, looked for beside this one.
    arguments.front() = (ProgramFolder() / arguments.front()).string();
    // A program that starts after all is stopped, and fails the case.
    prefix.insert(prefix.end(), {"timeout", "20", "sh", "-c", "exec \"$@\" 2>&1", "sh"});
    // These come after the shell's own name, so "$@" is exactly the program and its arguments. The
    // shell joins the error output to the standard output, where ReadLine finds the complaint.
    prefix.insert(prefix.end(), arguments.begin(), arguments.end());
    ChildProcess program(prefix);
    const std::string described = fmt::format("{}", fmt::join(arguments, " "));
    EXPECT_THAT(program.ReadLine(), testing::Optional(line)) << described;
    // 124 is how `timeout` reports that it had to stop the program, so it does not pass as a
    // refusal.
    EXPECT_THAT(program.ExitCode(), testing::Optional(testing::AllOf(testing::Ne(0), testing::Ne(124)))) << described;
}

TEST(Process, ASecondCopyRefusesTheFolderThatTheFirstHoldsUntilItDies) {
    const TemporaryFolder dataDir;
    ChildProcess first([&] {
        // Building the application is enough to hold the folder; it is never started.
        const Application application(PlaytestStart(dataDir.Path()));
        std::cout << "started\n" << std::flush;
        while (true) std::this_thread::sleep_for(1s);
    });
    // Waits until the folder is really held, or the second copy might get there first.
    ASSERT_EQ(first.ReadLine(), "started");
    // Compared again after the refusal, to show that the second copy changed nothing in it.
    const std::string before = ReadFile(dataDir.Path() / "preferences.db").value();

    ExpectRefusal({}, {"sanavel", "--data-dir", dataDir.Path().string(), "--offline"},
                  testing::AllOf(testing::StartsWith("sanavel: "), testing::HasSubstr(dataDir.Path().string() + "."),
                                 testing::HasSubstr("--data-dir")));
    EXPECT_EQ(ReadFile(dataDir.Path() / "preferences.db"), before);

    first.Kill();
    // The kill left no time to release anything, so the hold must end with the process and leave
    // nothing behind that blocks the next start.
    EXPECT_NO_THROW(Application(PlaytestStart(dataDir.Path())));
}

TEST(Process, RefusesABackendThatCannotWorkWithOneLine) {
    const TemporaryFolder dataDir;
    const std::vector<std::string> both{"SANAVEL_CLIENT_ID=id", "SANAVEL_CLIENT_SECRET=secret"};
    const std::tuple<std::string, std::vector<std::string>, std::string> cases[] = {
        {"backend.example.com", both, "malformed"},
        {"http://backend.example.com", both, "Only HTTPS"},
        {"ftp://127.0.0.1/", both, "Only HTTPS"},
        {"https://backend.example.com", {}, "SANAVEL_CLIENT_ID and SANAVEL_CLIENT_SECRET, which are not set"},
        {"https://backend.example.com", {both.front()}, "SANAVEL_CLIENT_SECRET, which is not set"},
    };
    for (const auto& [url, credentials, complaint] : cases) {
        // Takes both variables out of the environment first, so that values set on this machine
        // cannot hide the cases in which one is missing.
        std::vector<std::string> command{"env", "-u", "SANAVEL_CLIENT_ID", "-u", "SANAVEL_CLIENT_SECRET"};
        command.insert(command.end(), credentials.begin(), credentials.end());
        ExpectRefusal(command, {"sanavel", "--data-dir", dataDir.Path().string(), "--backend", url},
                      testing::AllOf(testing::StartsWith("--backend: "), testing::HasSubstr(complaint)));
    }
}

TEST(Process, RefusesSizesAndDurationsThatCannotWorkWithOneLineThatGivesTheRange) {
    const TemporaryFolder dataDir;
    const Testing::XDisplay display;
    const std::vector<std::string> onTheDisplay{"env", "DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11"};
    const std::string sizes = "--size: 8192x8192 is out of range: give one from 180x320 to ";
    const std::string durations = "--monkey: expected a number of seconds above 0";
    // The game's complaint names the display as the upper limit, which 541 passes by a single
    // pixel. As a float 1e-50 becomes 0 and 1e39 is beyond the largest value, about 3.4e38, so
    // both must be refused although they read as numbers.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"sanavel", "--size", "8192x8192"}, sizes + "540x960"},
        {{"sanavel", "--size", "541x960"}, "--size: 541x960 is out of range: give one from 180x320 to 540x960"},
        {{"sanavel", "--size", "100x200"}, "--size: 100x200 is out of range: give one from 180x320 to 540x960"},
        {{"sanavel-playtest", "--size", "8192x8192"}, sizes},
        {{"sanavel-playtest", "--monkey", "0"}, durations},
        {{"sanavel-playtest", "--monkey", "-5"}, durations},
        {{"sanavel-playtest", "--monkey", "nan"}, durations},
        {{"sanavel-playtest", "--monkey", "1e-50"}, durations},
        {{"sanavel-playtest", "--monkey", "1e39"}, durations},
    };
    // Taken by value, because the folder is added to the arguments below and the table is
    // constant.
    for (auto [arguments, complaint] : cases) {
        if (arguments.front() == "sanavel") arguments.insert(arguments.end(), {"--data-dir", dataDir.Path().string()});
        ExpectRefusal(onTheDisplay, arguments, testing::StartsWith(complaint));
    }
}

}  // namespace
}  // namespace App
