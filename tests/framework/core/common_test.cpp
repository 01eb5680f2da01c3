/*
 * Pins down the small helpers of the framework core, mostly with tables that pair an input with
 * its expected result. Waits are measured in game time, which moves as a test steps the runtime.
 * The edge rows are the contract: they fix what empty, malformed or overflowing input gives.
 */
#include "engine/render/bitmap.h"
#include "engine/sdk/rating_prompt.h"
#include "engine/storage/stored_counter.h"
#include "framework/core/common/exp_backoff.h"
#include "framework/core/common/extensions.h"
#include "framework/core/common/pixel_point_utils.h"
#include "framework/core/common/reflection_helpers.h"
#include "framework/core/common/yeln_version_utils.h"
#include "framework/core/deep_link/deep_link_service.h"
#include "framework/core/popups/update_popup.h"
#include "framework/core/yeln_framework.h"
#include "tests/support/fixtures.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using CommonTest = Testing::RuntimeTest;

TEST_F(CommonTest, VersionsCompareByNumericPieces) {
    // The third value is the sign of a against b. Pieces compare as numbers, so "1.10.0" beats
    // "1.9.9" because 10 > 9. A missing or blank piece counts as 0, and " 1e1" reads as 10.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.10.0", "1.9.9", 1},      {"1.2", "1.2.0", 0},  {"1.2.1_internal", "1.2.1", 0},
        {"1.2.3-beta", "1.2.3", -1}, {"", "9.9.9", 0},     {"2", "1.99.99", 1},
        {"1..2", "1.0.2", 0},        {"1. 1e1", "1.9", 1}, {"(1)", "0", -1},
        {"99999999999", "1", -1},    {"nan", "0", 0}};
    for (const auto& [a, b, expected] : cases) EXPECT_EQ(YelnVersionUtils::CompareVersions(a, b), expected) << a;
}

TEST_F(CommonTest, TheBackoffGrowsAndAWaitCutShortStillCounts) {
    ExpBackoff backoff;
    int calls = 0;
    backoff.Init([&] {
        // The throw must not break the sequence: the third wait is still 5 s.
        if (++calls == 2) throw std::runtime_error("A failing callback is an attempt like any other");
    });
    const auto nextWait = [&] {
        const float start = Time::Now();
        const Task<> wait = backoff.Restart();
        StepUntil([&] { return wait.IsDone(); }, 100s);
        return std::lround(Time::Now() - start);
    };
    for (const int expected : {1, 2, 5, 10, 25, 45, 60, 60}) EXPECT_EQ(nextWait(), expected);
    backoff.Stop();
    EXPECT_EQ(nextWait(), 1);

    // Stop takes the sequence back to its start, yet the wait it interrupts still counts as one
    // attempt. The next wait is therefore 2 s, not 1 s, while the interrupted callback never runs
    // and calls stays at 8 + 1 = 9.
    backoff.Restart();
    backoff.Stop();
    runtime.StepFor(5s);
    EXPECT_EQ(calls, 9);
    EXPECT_EQ(nextWait(), 2);
}

TEST_F(CommonTest, TheLogFallsSilentOnceALevelIsSetButTheHookHearsAll) {
    const Object listener;
    int heard = 0;
    YelnLog::OnLog.Subscribe(&listener, [&](auto, auto) { ++heard; });
    // Once a level is set even an error is no longer written, so the hook is the one place that
    // hears it.
    YelnLog::SetLogLevel(YelnLogLevel::DEBUG);
    YelnLog::LogE("Tag", "unwritten");
    EXPECT_EQ(heard, 1);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(CommonTest, PointsScaleByAWholeNumberThatIsNeverZero) {
    // The scales fit dpi / 160 rounded half to even: 400 gives 2.5 and so 2, 560 gives 3.5 and so
    // 4. Densities of 0 and 20 would round to 0 and are held at 1.
    for (const auto& [dpi, scale] : {std::pair(480.f, 3.f), {400, 2}, {560, 4}, {0, 1}, {20, 1}}) {
        EXPECT_EQ(PixelPointUtils::GetPixelsFromPoints(320, 50, dpi), Vec2(320, 50) * scale) << dpi;
    }
    EXPECT_TRUE(PixelPointUtils::IsTablet({2048, 1536}, 264));
    EXPECT_FALSE(PixelPointUtils::IsTablet({1080, 2400}, 300));
    EXPECT_FALSE(PixelPointUtils::IsTablet({540, 800}, 0));
}

TEST_F(CommonTest, CombinedTexturesShareOneRow) {
    const Color32 none{0, 0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
    Bitmap combined(3, 3);
    // Red fills the first two rows, blue the middle column of the last two. In the shared middle
    // row blue lies over red, and pixels that neither covers end up transparent.
    Extensions::CombineTextures(combined, Bitmap(3, 2, red), Bitmap(1, 2, blue));
    EXPECT_THAT(combined.pixels, ElementsAre(red, red, red, red, blue, red, none, blue, none));
}

TEST_F(CommonTest, SelectObservablePassesOnlyTheLatestStream) {
    Observable<int> which, streams[] = {Observable(10), Observable(20)};
    std::optional<Object> owner(std::in_place);
    std::vector<int> seen;
    ObservableExtensions::SelectObservable(
        &*owner, which, [&](int index) -> auto& { return streams[index]; }, [&](int value) { seen.push_back(value); });
    // Subscribing has already delivered 10. Switching delivers the new stream's current 20 at
    // once, and the 11 set on the abandoned stream is not seen. Destroying the owner ends the
    // subscription before 22.
    which.Set(1);
    streams[0].Set(11);
    streams[1].Set(21);
    owner.reset();
    streams[1].Set(22);
    EXPECT_THAT(seen, ElementsAre(10, 20, 21));
}

TEST_F(CommonTest, TheDayIndexCountsWholeDaysSinceTheFirstOpen) {
    const auto now = Time::UtcNow().time_since_epoch() / 1s;
    // Stored values are seconds as text. One second short of 86,400 is still day 0, and a future
    // date gives -1, as unreadable text does. The hugely negative date must clamp, not overflow.
    const std::pair<std::string, int> cases[] = {{std::to_string(now - 86'400), 1},
                                                 {std::to_string(now - 86'399), 0},
                                                 {std::to_string(now + 100), -1},
                                                 {"-9223372036854775807", std::numeric_limits<int>::max()},
                                                 {"abc", -1}};
    for (const auto& [stored, day] : cases) {
        Preferences::SetString(YelnFramework::FirstOpenDateKey, stored);
        EXPECT_EQ(YelnFramework::GetDayIndexAfterFirstOpen(), day) << stored;
    }
}

TEST_F(CommonTest, DeepLinksAreCanonicalisedOrRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"HTTPS://Example.COM:443/a/../b/./c d?x=1#top", "https://example.com/b/c%20d?x=1#top"},
        {"http://user@[::1]:8080", "http://user@[::1]:8080/"},
        {"sanavel:open?é=1", "sanavel:open?%C3%A9=1"},
        {"/relative?x=1", ""},
        {"https://", ""},
        {"https://host:port/", ""},
        {"sanavel://open?x=%zz", ""},
        {"sanavel://open?x=%", ""}};
    for (const auto& [url, canonical] : cases) {
        const auto data = DeepLinkService::TryParseUrl(url);
        EXPECT_EQ(data ? data->Uri.AbsoluteUri() : "", canonical) << url;
    }
    // The first of two names that differ only in case wins. Pairs with no equals sign or with two
    // are dropped, an empty value is kept, and a plus sign stays a plus.
    EXPECT_THAT(DeepLinkService::ParseQuery("??Promo=a&&promo=b&x=1%202+3&bare&two=1=2&empty=").value(),
                ElementsAre(Pair("Promo", "a"), Pair("x", "1 2+3"), Pair("empty", "")));
}

TEST_F(CommonTest, TheFacadeAnswersSafelyBeforeAHandlerExists) {
    std::vector<std::string> calls;
    const auto onComplete = [&](bool shown) { calls.push_back(shown ? "shown" : "refused"); };
    const auto onStart = [&] { calls.push_back("start"); };
    // Without a handler the app open ad still runs its start callback and then reports false. A
    // skipped interstitial reports true without starting.
    YelnFramework::ShowAppOpenAd(YelnFramework::LaunchKind::ColdStart, "cold_start", onComplete, onStart);
    YelnFramework::IsInterstitialSkipped = true;
    YelnFramework::ShowInterstitial("any", onComplete, onStart);
    YelnFramework::IsInterstitialSkipped = false;

    EXPECT_THAT(calls, ElementsAre("start", "refused", "shown"));
    EXPECT_FALSE(YelnFramework::ReadyToShowRating(true));
    EXPECT_FALSE(YelnFramework::GetCurrentPlayer());
    EXPECT_THROW(YelnFramework::Settings(), std::logic_error);
}

TEST_F(CommonTest, TypesAreFoundByTheirBaseOrInterface) {
    EXPECT_THAT(ReflectionHelpers::GetAllDerivedTypes<YelnPopup>(), Contains(FindType("UpdatePopup")));
    EXPECT_THAT(ReflectionHelpers::GetAllDerivedTypes<UpdatePopup>(), IsEmpty());
    EXPECT_THAT(ReflectionHelpers::GetTypesWithInterface<IRatingAlert>(),
                ElementsAre(FindType("CustomAndroidRatingWindow")));
}

TEST_F(CommonTest, AStoredCounterStopsAtTheLargestInteger) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    Preferences::SetInt("count", kLargest - 1);
    EXPECT_EQ(IncrementStoredCounter("count"), kLargest);
    // One more step would overflow a signed int, so the counter stays put.
    EXPECT_EQ(IncrementStoredCounter("count"), kLargest);
}

}  // namespace
}  // namespace YelnGames::Framework
