#include "engine/net/http.h"
#include "engine/storage/preferences.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/order/level_service.h"
#include "game/meta/currency/currency_data.h"
#include "standins/backend/backend_server.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

using StandIns::BackendFault;
using StandIns::BackendFaultRule;

constexpr char kAccountKey[] = "YelnGames.Framework.Harbex.Session.AccountId";

// Looks the asset up on every call instead of keeping a pointer, so it can be used on either side
// of a Launch.
double Gems() {
    return Assets::Load<CurrencyData>("data/currency/gems").Currency();
}

class BackendInGame : public GameTest {
protected:
    // A failed ASSERT leaves only this function; the calling test goes on with its next line.
    void WinAndMoveOn() {
        ASSERT_TRUE(player->PlayLevel()) << Report();
        ASSERT_TRUE(player->Advance()) << Report();
    }
};

TEST_F(BackendInGame, AnEditedConfigurationFileChangesTheLevelOrderAndTheReward) {
    Json levels = Json::array();
    for (const char* path : {"data/levels/arm_wrigglers", "data/levels/face_first_spots"}) {
        levels.push_back({{"id", Assets::Load<MiniGameData>(path).Guid()}});
    }
    const Json configuration{{"incomeIncrease", 1000}, {"activeGameSetup", {{"id", "edited"}, {"miniGames", levels}}}};
    // Written before the level is entered, so that the order and the reward are taken from it.
    ASSERT_TRUE(WriteFile(DataDir() / "backend/config.json", DumpJson(configuration)));

    EnterLevel();
    EXPECT_EQ(Service<LevelService>().CurrentLevel()->Name(), "arm_wrigglers");
    WinAndMoveOn();
    EXPECT_EQ(Service<LevelService>().CurrentLevel()->Name(), "face_first_spots");
    const double afterFirst = Gems();
    WinAndMoveOn();
    // Counting from after the first win measures the second reward alone. The bound is a minimum,
    // so further income from the same win does no harm.
    EXPECT_GE(Gems() - afterFirst, 1000);
}

struct Trouble {
    const char* name;
    /// None: nothing listens at the server's address.
    std::optional<BackendFaultRule> fault;
    // Lets the login succeed, so that the trouble starts only with the requests after it.
    bool sparesLogins = false;

    // The suite takes its test names from this output, so each result must be unique and made of
    // letters, digits or underscores, as in Status500AfterTheLogin.
    friend std::ostream& operator<<(std::ostream& out, const Trouble& trouble) {
        return out << trouble.name << (trouble.sparesLogins ? "AfterTheLogin" : "");
    }
};

// Gives 14 cases: Refused and WrongSignature once each, and six faults both with and without
// sparing the login.
std::vector<Trouble> Troubles() {
    std::vector<Trouble> troubles{{"Refused"}, {"WrongSignature", {{BackendFault::WrongSignature}}}};
    for (const bool sparesLogins : {false, true}) {
        troubles.push_back({"Hanging", {{BackendFault::Hang}}, sparesLogins});
        troubles.push_back({"Status500", {{.status = 500}}, sparesLogins});
        troubles.push_back({"Status401", {{.status = 401}}, sparesLogins});
        troubles.push_back({"Status460", {{.status = 460}}, sparesLogins});
        troubles.push_back({"CutBody", {{BackendFault::CutBody}}, sparesLogins});
        troubles.push_back({"Garbage", {{BackendFault::Garbage}}, sparesLogins});
    }
    return troubles;
}

class BackendTrouble : public BackendInGame, public testing::WithParamInterface<Trouble> {};

TEST_P(BackendTrouble, LeavesAPlayableGameWithTheAccountAndTheSaveIntact) {
    const Trouble& trouble = GetParam();
    PrepareLevelSet("face_first_spots");
    EnterLevel();
    WinAndMoveOn();
    const std::string account = Preferences::GetString(kAccountKey);
    const std::string goneServer = application->Backend()->Url();
    const double gems = Gems();
    ASSERT_NE(account, "");
    ASSERT_GT(gems, 0);

    Launch([&](Options& options) { options.backendUrl = trouble.fault ? "" : goneServer; });
    if (trouble.fault) {
        // The first rule that matches holds, and ignoring ranges does nothing to a login.
        if (trouble.sparesLogins) application->Backend()->AddFault({BackendFault::IgnoreRange, "/sessions/"});
        application->Backend()->AddFault(*trouble.fault);
    }
    // A hanging request is never answered, so its patience is shortened to keep this case quick.
    if (trouble.fault && trouble.fault->fault == BackendFault::Hang) Http::SetSteppedPatience(500ms);
    player->Tolerate("Error when requesting consents");
    PrepareLevelSet("face_first_spots");
    EnterLevel();
    EXPECT_EQ(Gems(), gems);
    WinAndMoveOn();

    Launch();
    application->Backend()->RecordRequests();
    PrepareLevelSet("face_first_spots");
    EnterLevel();
    // One refresh and no registration mean that the stored account was used again; a new
    // registration would have replaced it.
    EXPECT_THAT(application->Backend()->Requests("sessions/refresh"), testing::SizeIs(1));
    EXPECT_THAT(application->Backend()->Requests("sessions/register"), testing::IsEmpty());
    EXPECT_EQ(Preferences::GetString(kAccountKey), account);
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 2);
    // The balance exceeds the one before the trouble, so the win made during it was paid and
    // saved.
    EXPECT_GT(Gems(), gems);
}

INSTANTIATE_TEST_SUITE_P(, BackendTrouble, testing::ValuesIn(Troubles()), testing::PrintToStringParamName());

}  // namespace
}  // namespace App
