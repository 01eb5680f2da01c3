/*
 * Pins the exact results of helpers for numbers, dates, text, angles, colours and lists, largely
 * as tables of input and expected output. The Formatting fixture puts the invariant culture in
 * force and restores the earlier one afterwards, since the current culture is shared state that
 * changes separators. The shuffle test seeds the shared random generator and replays its draws on
 * a saved copy, so the order of random calls matters there.
 */
#include <gmock/gmock.h>

#include "engine/base/culture.h"
#include "engine/base/time.h"
#include "game/core/extensions/color_extensions.h"
#include "game/core/extensions/number_extensions.h"
#include "game/core/extensions/sequence_extensions.h"
#include "game/core/extensions/string_extensions.h"

namespace Sanavel {
namespace {

using testing::ElementsAre;

class Formatting : public testing::Test {
protected:
    Formatting() { Culture::SetCurrent(Culture::Invariant()); }
    ~Formatting() override { Culture::SetCurrent(original_); }

private:
    Culture original_ = Culture::Current();
};

TEST_F(Formatting, AmountsAreAbbreviated) {
    // Below 1000 and for negatives there is grouping but no suffix. The suffix is chosen before
    // rounding to three digits, so 999999 gives 1000k. Letter pairs start with aa at 1e18 and
    // advance with each factor of 1000: 1.7e308 is 170e306, 96 steps past aa, and 96 = 3 * 26 + 18
    // gives d and s.
    const std::pair<double, const char*> reals[] = {
        {999, "999"},     {999.5, "1,000"},  {-5000, "-5,000"}, {-0.2, "0"},     {1000, "1.00k"},  {12345, "12.3k"},
        {123456, "123k"}, {999999, "1000k"}, {1e6, "1.00m"},    {1e15, "1.00q"}, {1e18, "1.00aa"}, {1.7e308, "170ds"},
    };
    for (const auto& [amount, text] : reals) EXPECT_EQ(DoubleExtensions::AbbrivateNum(amount), text);

    // These ints get two decimals, and negatives go ungrouped. That 999999999 reaches b fits a
    // pass through float, whose nearest value is 1000000000; 999999 is exact there and stays in k.
    const std::pair<int, const char*> integers[] = {
        {-1500, "-1500"}, {1000, "1.00k"}, {12345, "12.35k"}, {999999, "1000.00k"}, {999999999, "1.00b"},
    };
    for (const auto& [amount, text] : integers) EXPECT_EQ(IntegerExtensions::AbbrivateNum(amount), text);

    EXPECT_EQ(IntegerExtensions::AbbrivateNum(std::numeric_limits<std::uint64_t>::max()), "18.4aa");
    EXPECT_EQ(FloatExtensions::AbbrivateNum(-0.5f), "-1");
    EXPECT_THROW(DoubleExtensions::AbbrivateNum(kInfinity), std::invalid_argument);
}

TEST_F(Formatting, NumbersAndDatesFollowTheCurrentCulture) {
    using namespace std::chrono;
    Culture::SetCurrent(Culture("de-DE"));
    EXPECT_EQ(DoubleExtensions::AbbrivateNum(1234), "1,23k");
    EXPECT_EQ(DoubleExtensions::AbbrivateNum(-5000), "-5.000");

    // The fallback is the 1970 epoch, unlike the expected moment, so a failed parse shows.
    // 15:30+01:00 is the same instant as 14:30Z, and texts without a zone count as UTC.
    const sys_seconds fallback{};
    const sys_seconds moment = sys_days(2024y / 3 / 25) + 14h + 30min;
    for (const char* text :
         {"2024-03-25T14:30:00Z", "2024-03-25T15:30:00+01:00", "03/25/2024 14:30", "25.03.2024 14:30"}) {
        EXPECT_EQ(StringExtensions::StringToDateTime(text, fallback), moment) << text;
    }
    EXPECT_EQ(StringExtensions::StringToDateTime("2024-13-45", fallback), fallback);
}

TEST_F(Formatting, Texts) {
    // Some rows hold a rule: 3725 s is 62 * 60 + 5, with no carry into hours and no padding;
    // Truncate counts characters, as é takes two bytes in UTF-8; a word in capitals keeps them in
    // title case.
    const std::pair<std::string, const char*> cases[] = {
        {IntegerExtensions::GetOrderText(101), "101st"},
        {IntegerExtensions::GetOrderText(112), "112th"},
        {IntegerExtensions::GetOrderText(-1), "-1th"},
        {TimeSpanExtensions::TimeFormat(29h + 3min), "1d 5hr"},
        {TimeSpanExtensions::TimeFormat(125s, true), "2m 5s"},
        {TimeSpanExtensions::TimeFormatSingleElement(119min), "1 hour"},
        {TimeSpanExtensions::TimeFormatSingleElement(36h), "1 days"},
        {TimeSpanExtensions::TimeFormatSingleElementShort(-5s), "0"},
        {TimeSpanExtensions::ShortTimeFormatColon(3725s), "62:5"},
        {StringExtensions::ToColor("x", Palette::Turquoise), "<color=#1ABC9CFF>x</color>"},
        {StringExtensions::Truncate("héllo", 2), "hé"},
        {StringExtensions::ToTitleCase("the VIP paTIENT"), "The VIP Patient"},
        {StringExtensions::ToCurrencySymbol("eur"), "€"},
        {StringExtensions::ToCurrencySymbol("gems"), "gems"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(FormatJson, LeavesStringsAloneEvenAfterEscapedBackslashes) {
    // The key ends in an escaped backslash, so the quote after it closes the string. Testing just
    // the preceding character would take that quote as escaped and misread what follows.
    EXPECT_EQ(StringExtensions::FormatJson(R"({"a\\" : ["b, \"c\": {d}", 2]})"),
              "{\n  \"a\\\\\": [\n    \"b, \\\"c\\\": {d}\",\n    2\n  ]\n}");
    EXPECT_THROW(StringExtensions::FormatJson("{}}"), std::invalid_argument);
}

TEST(Angles, WrapEvenWhenHuge) {
    // Half turns keep their sign within 180, and a positive full turn gives 360 where a negative
    // one gives 0. 2^100 leaves 16 modulo 360; subtracting 360 step by step would never end, since
    // a float that large does not change.
    const std::array<float, 3> cases[] = {{190, -170, 190}, {-10, -10, 350}, {540, 180, 180},   {-540, -180, 180},
                                          {720, 0, 360},    {-720, 0, 0},    {0x1p100f, 16, 16}};
    for (const auto& [angle, within180, within360] : cases) {
        EXPECT_EQ(FloatExtensions::ToAngle180(angle), within180) << angle;
        EXPECT_EQ(FloatExtensions::ToAngle360(angle), within360) << angle;
    }
    EXPECT_TRUE(FloatExtensions::IsClockwise(350, 10));
}

TEST(Sequences, ShuffleDrawsOnceForEachElementButTheFirst) {
    Random::Seed(7);
    RandomGenerator twin = Random::Save();
    std::vector expected{0, 1, 2, 3, 4};
    std::vector shuffled = expected;
    // Mirrors the shuffle: a draw below bound picks what is swapped into place bound - 1, from the
    // back, so five elements need four draws.
    for (const int bound : {5, 4, 3, 2}) std::swap(expected[twin.Range(0, bound)], expected[bound - 1]);

    SequenceExtensions::Shuffle(shuffled);
    // Neither call may draw from the shared generator, or the last check, which compares its next
    // number with the twin's, would fail.
    EXPECT_EQ(SequenceExtensions::GetRandom(std::vector<Color>()), (Color{0, 0, 0, 0}));
    EXPECT_EQ(SequenceExtensions::GetRandomElements(expected, 3).size(), 3u);

    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(Random::Save().Next(), twin.Next());
}

TEST(Sequences, AWeightOfZeroIsNeverPicked) {
    std::array<int, 4> picks{};
    for (int i = 0; i < 200; ++i) ++picks.at(SequenceExtensions::GetPriorityRandomIndex({0, 1, 0, 1}));
    EXPECT_THAT(picks, ElementsAre(0, testing::Gt(0), 0, testing::Gt(0)));
    EXPECT_EQ(SequenceExtensions::GetPriorityRandomIndex({0, 0}), 0);
    EXPECT_EQ(SequenceExtensions::GetRandomPriority(std::vector<int>(), [](int) { return 1; }), 0);
}

TEST(Sequences, Walks) {
    const std::vector list{3, 1, 3, 2};
    // The search stops at the first match, so 3 means index 0. Past an end the result is 0, the
    // value of a default int, unless wrapping is asked for.
    EXPECT_EQ(SequenceExtensions::GetNext(list, 3), 1);
    EXPECT_EQ(SequenceExtensions::GetNext(list, 2), 0);
    EXPECT_EQ(SequenceExtensions::GetNext(list, 2, true), 3);
    EXPECT_EQ(SequenceExtensions::GetNext(list, 9, true), 0);
    EXPECT_EQ(SequenceExtensions::GetPrevious(list, 3), 0);
    EXPECT_EQ(SequenceExtensions::GetPrevious(list, 3, true), 2);
    EXPECT_EQ(SequenceExtensions::GetPrevious(list, 9), 2);
    EXPECT_THAT(SequenceExtensions::RemoveDuplicates(list), ElementsAre(3, 1, 2));
    EXPECT_THAT(SequenceExtensions::TakeLast(list, 2), ElementsAre(3, 2));
    EXPECT_EQ(SequenceExtensions::TakeLast(list, 9), list);
    EXPECT_EQ(SequenceExtensions::GetRandomDistinct(list, std::vector{3, 1}), 2);
    EXPECT_EQ(SequenceExtensions::GetRandomIndex(list, [](int n) { return n == 2; }), 3);
}

TEST(Colours, HueBlendsTheShorterWayAndSurvivesARoundTrip) {
    const auto blend = [](float from, float to, float t) {
        return ColorHSV::Lerp(ColorHSV(from, 1.f, 1.f), ColorHSV(to, 1.f, 1.f), t).h;
    };
    // From 0.8 the shorter way to 0.2 leads up through 1, a distance of 0.4, so a quarter of it
    // gives 0.9. At exactly half a turn apart the blend goes straight up.
    EXPECT_NEAR(blend(0.8f, 0.2f, 0.25f), 0.9f, 1e-5f);
    EXPECT_NEAR(blend(0.2f, 0.8f, 0.25f), 0.1f, 1e-5f);
    EXPECT_NEAR(blend(0.25f, 0.75f, 0.5f), 0.5f, 1e-5f);

    for (const Color& color : {Palette::Emerald, Palette::Amethyst, Palette::Alizarin, Palette::Carrot, Color{}}) {
        EXPECT_LT(glm::distance(Color(ColorHSV(color)).ToVec4(), color.ToVec4()), 1e-5f);
    }
    EXPECT_EQ(Color(ColorExtensions::V({1, 0, 0, 0.5f}, 2)), (Color{2, 0, 0, 0.5f}));
}

TEST(Colours, HexadecimalTexts) {
    EXPECT_EQ(ColorExtensions::HexToColor("0xFF800080"), IntegerExtensions::ToColor(0xFF800080u));
    EXPECT_EQ(ColorExtensions::HexToColor("#ff8000"), IntegerExtensions::ToColor(0xFF8000FFu));
    for (const char* bad : {"#FF80", "GG0000", ""})
        EXPECT_THROW(ColorExtensions::HexToColor(bad), std::invalid_argument);
}

}  // namespace
}  // namespace Sanavel
