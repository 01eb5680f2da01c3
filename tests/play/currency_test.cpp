/*
 * Checks that a change in gems is stored at once but reaches the counter on screen later, through
 * flying pieces or a running count. Enter prepares the currency asset, enters a level, shows a
 * counter and subscribes a listener. From then on, shown collects the visible changes and
 * completions notes how many had come when a flight reported back. The last test checks the income
 * formula without starting a game.
 */
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game/core/yeln_settings.h"
#include "game/meta/currency/currency_panel_handler.h"
#include "game/meta/currency/yeln_flow_handler.h"
#include "tests/play/game_fixture.h"
#include "tests/play/sent_events.h"

namespace App {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Gems : public GameTest {
protected:
    // The given look is applied second, so it overrides the defaults set here; willAbbreviate, for
    // one, can be turned back on. Both must be in place before the level is entered.
    void Enter(const Json& look = Json::object()) {
        Redefine("data/currency/gems", {{"willAbbreviate", false}, {"yelnPerPoint", 10}});
        Redefine("data/currency/gems", look);
        EnterLevel();
        gems = &Service<CurrencyData>();
        counter = ShowCounter();
        gems->OnVisibleCurrencyUpdate.Subscribe(&listener_, [this](double delta, bool) { shown.push_back(delta); });
    }
    // Each call adds another counter, which lets a test stack several.
    static Handle<CurrencyPanelHandler> ShowCounter() {
        auto& panel = Instantiate<CurrencyPanelHandler>(Template("templates/currency/counter"),
                                                        &Service<YelnFlowHandler>().GetNode());
        panel.Appear();
        return &panel;
    }
    static std::string TextOf(const Handle<CurrencyPanelHandler>& panel) {
        return panel->GetNode().GetComponentInChildren<Text>()->GetText();
    }
    void Fly(double amount, bool isFake = false, const DistortedMovementSettings* motion = nullptr) {
        // The 0 leaves the number of pieces to be computed from the amount.
        gems->AddCurrency(
            amount, Vec2(0, -400), motion, [this] { completions.push_back(shown.size()); }, 0, isFake, "test");
    }
    static std::size_t FlyingPieces() { return Scenes::FindAll<YelnFlowPiece>().size(); }

    CurrencyData* gems = nullptr;
    Handle<CurrencyPanelHandler> counter;
    std::vector<double> shown;
    /// For each completion, how many changes had been shown by then.
    std::vector<std::size_t> completions;

private:
    Object listener_;
};

TEST_F(Gems, ARewardIsStoredAtOnceAndReachesTheCounterPieceByPiece) {
    Enter();
    counter->Appear();
    Fly(25);
    EXPECT_EQ(Preferences::GetString("currency_key_GoldID"), "25.0");
    EXPECT_EQ(TextOf(counter), "0");

    GetHand().Wait(3s);
    // The 25 gems travel as two pieces of 13 and 12, and their order of arrival is left open.
    EXPECT_THAT(shown, UnorderedElementsAre(13, 12));
    // The completion runs when the first piece has been shown, not the last.
    EXPECT_THAT(completions, ElementsAre(1));
    EXPECT_EQ(TextOf(counter), "25");

    const DistortedMovementSettings bouncing{.shouldBounce = true};
    Fly(10, true, &bouncing);
    // A fake flight pays nothing: the counter first drops by 10 to 15, then the pieces bring it
    // back to the unchanged balance of 25.
    EXPECT_EQ(TextOf(counter), "15");
    GetHand().Wait(3s);
    EXPECT_EQ(TextOf(counter), "25");
    EXPECT_EQ(gems->Currency(), 25);
    EXPECT_EQ(FlyingPieces(), 0u);
    // Landed pieces stay as inactive objects and are used again, so the second flight adds none to
    // the two of the first.
    EXPECT_EQ(Scenes::FindAll<YelnFlowPiece>(Inactive::Include).size(), 2u);
}

TEST_F(Gems, ASpendingFlightLeavesTheCounterAtTheBalance) {
    Enter();
    Fly(25);
    GetHand().Wait(3s);
    shown.clear();
    // Only a given count of pieces can split a loss: a computed count is one piece for any amount below nought.
    gems->AddCurrency(-25, Vec2(0, -400), nullptr, {}, 2, false, "test");
    GetHand().Wait(3s);
    // The two losses add up to exactly -25, so rounding leaves nothing on the counter.
    EXPECT_THAT(shown, UnorderedElementsAre(-13, -12));
    EXPECT_EQ(TextOf(counter), "0");
}

TEST_F(Gems, EveryPieceArrivesAtThreeFramesASecond) {
    Enter();
    Fly(200);
    // Twelve steps of a third of a second make four seconds, with frames long enough for a piece
    // to cover much of its way in one.
    for (int frame = 0; frame < 12; ++frame) application->Step(Seconds(1.f / 3));
    EXPECT_EQ(TextOf(counter), "200");
}

TEST_F(Gems, AHiddenOrDestroyedCounterIsNoTarget) {
    Enter();
    // Two more counters go up after the first; with one hidden and the other destroyed, the flight
    // must fall back to the first.
    const auto buried = ShowCounter();
    const auto top = ShowCounter();
    buried->Disappear();
    top->GetNode().DestroyNow();
    Fly(5);
    GetHand().Wait(3s);
    EXPECT_EQ(TextOf(counter), "5");

    // With no counter left to fly to, the completion must run at once, without any waiting, and no
    // piece may appear.
    for (auto* panel : Scenes::FindAll<CurrencyPanelHandler>()) panel->Disappear();
    Fly(5);
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(FlyingPieces(), 0u);
}

TEST_F(Gems, AFlightWithoutPiecesStillCompletesAndPays) {
    for (const Json& look : {Json{{"maxYelnAmount", 0}}, Json{{"yelnPiece", nullptr}}}) {
        Launch();
        Enter(look);
        Fly(30);
        // The balance carries over between the rounds, 30 and then 60, so the text is compared
        // with the current balance. There is no wait, so the counter must already be right.
        EXPECT_EQ(TextOf(counter), fmt::format("{}", gems->Currency())) << look;
    }
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(gems->Currency(), 60);
}

TEST_F(Gems, ASecondChangeSettlesTheCountUpBeforeIt) {
    Enter({{"specialFormat", "%s {0} {1}"}});
    gems->AddCurrency(100, true, false, "test");
    GetHand().Wait(0.5s);
    gems->AddCurrency(-60, true, false, "test");
    // Half a second in, the count towards 100 is still running. The second change first settles it
    // at 100, and the count down to 40 then shows 99 as its first step. Only {0} is filled in; the
    // other marks stay as they are.
    EXPECT_EQ(TextOf(counter), "%s 99 {1}");
    GetHand().Wait(1.1s);
    EXPECT_EQ(TextOf(counter), "%s 40 {1}");
}

TEST_F(Gems, RealChangesAreReportedWithinTheIntegersRange) {
    Enter({{"willAbbreviate", true}});
    gems->AddCurrency(100.9, false, false, "reward");
    // A fake change must leave no report and no trace in the later balances.
    gems->AddCurrency(7, false, true, "fake");
    gems->AddCurrency(-150, false, false, "shop");
    gems->AddCurrency(kInfinity, false, false, "jackpot");

    std::vector<std::string> reports;
    for (const Json& event : SentEvents("game_economy")) {
        std::string& report = reports.emplace_back();
        for (const auto& [name, value] : event.items()) report += fmt::format("{}={};", name, value.get<std::string>());
    }
    // Fractions are cut off, so 100.9 is reported as 100. The loss is reported in full as -150
    // although the balance stops at 0, and an infinite gain is capped at the largest 32-bit
    // integer.
    EXPECT_THAT(reports, ElementsAre(R"(amount=100;balance=100;item_id="GoldID";placement="reward";)",
                                     R"(amount=-150;balance=0;item_id="GoldID";placement="shop";)",
                                     R"(amount=2147483647;balance=2147483647;item_id="GoldID";placement="jackpot";)"));
}

TEST_F(Gems, AStoredDebtReadsAsNothing) {
    Enter();
    Preferences::SetString("currency_key_GoldID", "-50");
    // The stored -50 counts as 0, so adding 20 gives 20 and not -30.
    EXPECT_EQ(gems->AddCurrency(20, false, false, "reward"), 20);
}

TEST(IncomeCurves, GrowLinearlyOrExponentially) {
    CurrencyService::IncomeSettings curve{.baseValue = 100, .increase = 25};
    // Linear growth is the default: 100 + 25 * 10 = 350.
    EXPECT_EQ(curve.GetIncome(10), 350);
    curve = {.baseValue = 100, .increase = 1.1, .increaseType = CurrencyService::IncreaseType::Exponential};
    // Exponential growth multiplies instead: 100 * 1.1^10 is about 259.37.
    EXPECT_NEAR(curve.GetIncome(10), 259.37, 0.01);
    // 1.1^1000 is about 2.5e41, beyond the range of a float, and the expected result is infinity.
    EXPECT_EQ(curve.GetIncome(1000), kInfinity);
}

}  // namespace
}  // namespace App
