/*
 * Checks the saved records behind decorations and achievements, and two small lobby calculations.
 * The fixture binds a save service in a container and declares the signals; its helpers define
 * assets in JSON, load them and hand them the services. Stored text has to be in Preferences
 * before an asset is set up, since that is when it is read. The tests then buy, claim or fire
 * signals and compare the objects and, where it matters, the stored text.
 */
#include "engine/assets/fields.h"
#include "engine/storage/preferences.h"
#include "game/core/save/save_service.h"
#include "game/meta/achievements/achievement_data.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/decorations/decoration_service.h"
#include "game/meta/lobby/meta_menus.h"
#include "game/meta/titles/progression_widgets.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using testing::SizeIs;

class MetaRecords : public Testing::RuntimeTest {
protected:
    MetaRecords() {
        bus.Declare<SelectedDecorationStepChangedSignal, HighlightedDecorationStepChangedSignal,
                    DecorationItemBoughtSignal>();
    }

    /// An item whose GUID is its name.
    DecorationItemData* Item(const std::string& name, int initialLevel, int steps = 3) {
        constexpr auto kStep = R"({"sprite": "sprites/ui/gem", "price": 10, "currency": "data/currency/gems"})";
        const std::vector<std::string> stepList(steps, kStep);
        Assets::Define(name, fmt::format(R"({{"type": "DecorationItemData", "guid": "{}", "initialLevel": {},
                                             "itemSteps": [{}]}})",
                                         name, initialLevel, fmt::join(stepList, ", ")));
        auto& item = Assets::Load<DecorationItemData>(name);
        item.Construct(services->ResolveHandle<ISaveService>(), services->ResolveHandle<SignalBus>());
        return &item;
    }

    AchievementData& Achievement(std::string_view stored) {
        Preferences::SetString("spots_Achievement", stored);
        Assets::Define("spots", R"({"type": "AchievementData", "guid": "spots", "description": "Pop",
            "writeTargetBetweenDescriptions": true, "secondaryDescription": "spot", "addSAfterSecondary": true,
            "dataGroup": [{"target": 10, "reward": 1}, {"target": 50, "reward": 2},
                          {"target": 2500, "reward": 3, "description": "at last"}]})");
        auto& data = Assets::Load<AchievementData>("spots");
        data.Initialize(save);
        return data;
    }

    // Has to stay above save and bus, which are references into this container and are initialized
    // in order of declaration.
    std::shared_ptr<Container> services = [] {
        auto container = std::make_shared<Container>();
        container->Bind<SaveService>().As<ISaveService>();
        return container;
    }();
    ISaveService& save = services->Resolve<ISaveService>();
    SignalBus& bus = services->Signals();
};

TEST_F(MetaRecords, DecorationsAreSoldTierByTierAndTheLastOneForEver) {
    const std::vector items{Item("A", 1), Item("B", 2), Item("C", 3)};
    // Steps are stored from 0 and levels count from 1, so level 2 goes with step 1.
    EXPECT_EQ(Preferences::GetString("B"), R"({"currentStepLevel":2,"purchasedSteps":[1]})");
    DecorationService service(save, bus, items);

    std::string sold;
    for (int purchase = 0; purchase < 8; ++purchase) {
        // The price follows the number of purchases, 100 and then 50 more each time, not the
        // step's own price of 10.
        EXPECT_EQ(service.GetCurrentPrice(), 100 + 50 * purchase);
        const DecorationItemData& item = *service.GetCurrentStep().Data();
        service.OnDecorationItemBought(false);
        // The level after the purchase less 1 is the index of the step now owned: A goes from 1 to
        // 2 and prints A1. C begins at its top level 3, so C2 repeats to the end.
        sold += fmt::format("{}{} ", item.Name(), item.CurrentStepLevel() - 1);
    }
    EXPECT_EQ(sold, "A1 A2 B2 C2 C2 C2 C2 C2 ");
    EXPECT_EQ(Preferences::GetString("A"), R"({"currentStepLevel":3,"purchasedSteps":[0,1,2]})");
    EXPECT_EQ(Preferences::GetString("Yeln.CurrentDecorationItemIndex"), "8");
    EXPECT_THROW(items[0]->IsStepBought(items[1]->ItemSteps()[0]), std::invalid_argument);
}

TEST_F(MetaRecords, TheNextDecorationIsAboveWhatTheUpgradePopupHasShown) {
    const std::vector items{Item("A", 1), Item("B", 1), Item("C", 1, 4)};
    DecorationService service(save, bus, items);
    // Levels chosen in the upgrade popup, which leaves the purchase count alone.
    bus.Fire(SelectedDecorationStepChangedSignal{&items[0]->ItemSteps()[2]});
    // Index 3 is level 4, so the popup leaves A at 3, B at 1 and C at 4. The first two purchases
    // raise B to 2 and 3; later ones change nothing.
    bus.Fire(SelectedDecorationStepChangedSignal{&items[2]->ItemSteps()[3]});

    std::string shown;
    for (int purchase = 0; purchase < 4; ++purchase) {
        service.OnDecorationItemBought(false);
        for (const DecorationItemData* item : items) shown += std::to_string(item->CurrentStepLevel());
        shown += " ";
    }
    EXPECT_EQ(shown, "324 334 334 334 ") << "B is the only item left to upgrade, and C stays above the order's end";
}

TEST_F(MetaRecords, ACorruptDecorationIsLoggedReadAsTheDefaultAndLeftAsItIs) {
    Preferences::SetString("sound", R"({"currentStepLevel":3})");
    int number = 0;
    // Broken text, an array, a level that is a string, one below and one above the three steps,
    // and a step list that is a number. Each is corrupt by itself: one error, level 1, and the
    // stored text untouched.
    for (const char* stored : {"{", "[2]", R"({"currentStepLevel":"2"})", R"({"currentStepLevel":-1})",
                               R"({"currentStepLevel":4})", R"({"currentStepLevel":2,"purchasedSteps":7})"}) {
        const std::string name = fmt::format("item{}", ++number);
        Preferences::SetString(name, stored);
        EXPECT_EQ(Item(name, 1)->CurrentStepLevel(), 1) << stored;
        EXPECT_EQ(Preferences::GetString(name), stored);
        EXPECT_THAT(TakeErrors(), SizeIs(1)) << stored;
    }
    // A record without purchasedSteps is still accepted.
    EXPECT_EQ(Item("sound", 1)->CurrentStepLevel(), 3);
}

TEST_F(MetaRecords, AnAchievementPaysEachTierOnce) {
    AchievementData& data = Achievement(R"({"amount":60,"maxClaimed":0})");
    EXPECT_EQ(data.GetDescription(), "Pop 10 spots");
    EXPECT_EQ(data.Claim(save), 1);
    EXPECT_EQ(data.CurrentClaimState(), AchievementClaimState::Claimable);
    EXPECT_EQ(data.Claim(save), 2);

    // 60 passes 10 and 50 but not 2500, so a third claim pays 0.
    EXPECT_EQ(data.Claim(save), 0);
    EXPECT_EQ(data.CurrentClaimState(), AchievementClaimState::UnClaimable);
    EXPECT_FLOAT_EQ(data.CurrentProgress(), 60.f / 2500);
    // 2500 is shortened to 2k, so the last 500 does not show.
    EXPECT_EQ(data.GetDescription(), "Pop 2k spots at last");

    EXPECT_EQ(data.Add(save, 2440), 2500);
    EXPECT_EQ(data.Claim(save), 3);
    EXPECT_EQ(data.Claim(save), 0);
    EXPECT_EQ(data.CurrentClaimState(), AchievementClaimState::Claimed);
    EXPECT_EQ(Preferences::GetString("spots_Achievement"), R"({"amount":2500,"maxClaimed":2500})");
}

TEST_F(MetaRecords, ACorruptAchievementIsLoggedAndCountsAfresh) {
    AchievementData& data = Achievement(R"({"amount":1e99,"maxClaimed":10})");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    // The stored 1e99 is given up and the count starts from 0.
    EXPECT_EQ(data.Add(save, 1), 1);
}

TEST(MetaLobby, AHouseAdvertIsDueEveryFewLevels) {
    const struct {
        int level, interval;
        bool isDue;
    } cases[] = {{3, 5, false}, {4, 5, true}, {9, 5, true}, {4, 0, false}, {2, -1, true}};
    // The cases fit a level counted from 0, due when level + 1 is a multiple of the interval: 4
    // and 9 for 5. An interval of 0 means never.
    for (const auto& [level, interval, isDue] : cases) {
        EXPECT_EQ(MetaLobbyMenu::IsPortfolioDue(level, interval), isDue) << level << " " << interval;
    }
}

TEST(MetaLobby, TheTitleBarCountsRoomsAndPatients) {
    // (2 + 1/5) / 4 = 0.55: the room under way adds its share of patients to the two finished
    // rooms.
    EXPECT_FLOAT_EQ(TitleShare({.titleProgress = {2, 4}, .roomProgress = {1, 5}}), 0.55f);
    EXPECT_EQ(TitleShare({}), 0);
}

}  // namespace
}  // namespace Sanavel
