/*
 * Checks how values, arrays, the balance and the haptics switch are written to Preferences and
 * read back. SaveService stores JSON text, while PreferenceArrays stores lists as Base64 of a type
 * byte and data, so tests compare the raw stored text as well as the value read. Preferences is
 * the shared state: tests put damaged or older forms straight into it, then read through the
 * services and count the logged errors.
 */
#include "engine/audio/haptic_device.h"
#include "engine/base/encoding.h"
#include "engine/storage/preferences.h"
#include "game/core/save/data_service.h"
#include "game/core/save/preference_arrays.h"
#include "game/core/save/save_records.h"
#include "game/core/save/user_data_manager.h"
#include "game/core/utils/haptics.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct Purchase {
    int step = 0;
    bool operator==(const Purchase&) const = default;
};
void to_json(Json& json, const Purchase& purchase) {
    json = {{"step", purchase.step}};
}
void from_json(const Json& json, Purchase& purchase) {
    json.at("step").get_to(purchase.step);
}

class Saving : public Testing::RuntimeTest {
protected:
    static std::string Blob(std::string_view key) { return FromBase64(Preferences::GetString(key)).value(); }

    SaveService saves;
};

TEST_F(Saving, ValuesAreJsonAndAMissingOneIsStoredAsItsDefault) {
    EXPECT_EQ(saves.Get("count", 5), 5);
    EXPECT_EQ(Preferences::GetString("count"), "5");
    EXPECT_EQ(saves.Get("count", 9), 5);

    saves.Set("purchase", Purchase{2});
    EXPECT_EQ(Preferences::GetString("purchase"), R"({"step":2})");
    EXPECT_EQ(saves.Get<Purchase>("purchase"), Purchase{2});

    // An empty key and NaN, which JSON cannot express, are both refused; the stored 5 survives.
    saves.Set("", 1);
    saves.Set("count", std::nan(""));
    EXPECT_THAT(Preferences::Keys(), ElementsAre("count", "purchase"));
    EXPECT_EQ(saves.Get("count", 9), 5);
}

TEST_F(Saving, ADamagedValueIsLoggedOnceReadAsTheDefaultAndLeftAlone) {
    // The text serves as its own key. All but the first are valid JSON, yet none is an int: 1.5
    // has a fraction and 1e20 is too large. Two reads with different types log one error for the
    // key.
    for (const char* damaged : {"{", "true", "\"7\"", "1.5", "1e20", "null"}) {
        Preferences::SetString(damaged, damaged);
        EXPECT_EQ(saves.Get(damaged, 3), 3) << damaged;
        EXPECT_EQ(saves.Get(damaged, Purchase{4}), Purchase{4}) << damaged;
        EXPECT_EQ(Preferences::GetString(damaged), damaged);
        EXPECT_THAT(TakeErrors(), SizeIs(1)) << damaged;
    }
    Preferences::SetInt("number", 25);
    EXPECT_EQ(saves.Get("number", 3), 3);
    EXPECT_EQ(Preferences::GetInt("number"), 25);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(Saving, ArraysKeepTheirStoredLayout) {
    PreferenceArrays::SetIntArray("ints", std::vector{1, -2});
    // The type byte 1 is followed by four bytes per element, lowest first, so -2 is FE FF FF FF.
    // The s suffix keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(Blob("ints"), "\x01\x01\0\0\0\xFE\xFF\xFF\xFF"s);
    EXPECT_THAT(PreferenceArrays::GetIntArray("ints", 7, 3), ElementsAre(1, -2));
    EXPECT_THAT(PreferenceArrays::GetIntArray("absent", 7, 2), ElementsAre(7, 7));

    const std::vector<bool> flags{true, false, true, false, false, false, false, false, true};
    PreferenceArrays::SetBoolArray("flags", flags);
    // Type 2, a four-byte count of 9, then the bits from the lowest up: 5 sets places 0 and 2, and
    // the 1 in the second byte sets place 8.
    EXPECT_EQ(Blob("flags"), "\x02\x09\0\0\0\x05\x01"s);
    EXPECT_EQ(PreferenceArrays::GetBoolArray("flags"), flags);

    const std::vector<std::string> texts{"é|", "", "😀", std::string(255, 'x')};
    EXPECT_TRUE(PreferenceArrays::SetStringArray("texts", texts));
    // Type 3 and one length byte per text, counted in UTF-16 units: "é|" is 2 and the emoji a
    // pair, also 2. The texts follow joined, so a | inside one does no harm. A byte ends at 255,
    // hence the refusal of 256.
    EXPECT_THAT(Preferences::GetString("texts"), testing::StartsWith(ToBase64("\x03\x02\0\x02\xFF"s) + "|é|😀x"));
    EXPECT_FALSE(PreferenceArrays::SetStringArray("texts", std::vector{std::string(256, 'x')}));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(PreferenceArrays::GetStringArray("texts"), texts);

    // Quat takes w first, while the array holds x, y, z, w.
    PreferenceArrays::SetQuaternion("turn", Quat(4, 1, 2, 3));
    EXPECT_THAT(PreferenceArrays::GetFloatArray("turn"), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(PreferenceArrays::GetQuaternion("turn"), Quat(4, 1, 2, 3));

    PreferenceArrays::SetLong("long", -5'000'000'001);
    EXPECT_EQ(PreferenceArrays::GetLong("long"), -5'000'000'001);
    PreferenceArrays::SetTimestamp("time", WallTime(1s));
    EXPECT_EQ(Preferences::GetString("time"), "5233041986437387904");
    EXPECT_EQ(PreferenceArrays::GetTimestamp("time"), WallTime(1s));
}

TEST_F(Saving, TheDefaultOfAStoredValueStandsInOnlyForAnAbsentKey) {
    const Vec3 given(7, 8, 9);
    const Quat turned(0.5f, 0.5f, 0.5f, 0.5f);
    const Color red{1, 0, 0, 1};
    const auto read = [&](std::string_view key) {
        return std::tuple(PreferenceArrays::GetVector2(key, Vec2(given)), PreferenceArrays::GetVector3(key, given),
                          PreferenceArrays::GetQuaternion(key, turned), PreferenceArrays::GetColor(key, red));
    };
    EXPECT_EQ(read("absent"), std::tuple(Vec2(given), given, turned, red));

    const auto shortValues = std::tuple(Vec2(0), Vec3(0), Quat(1, 0, 0, 0), Color{0, 0, 0, 0});
    // One value is too few for each of the four types, and it is not used in part: Vec2 gives
    // zeros, not (5, 0).
    PreferenceArrays::SetFloatArray("short", std::vector{5.0f});
    EXPECT_EQ(read("short"), shortValues);
    PreferenceArrays::SetFloatArray("empty", std::vector<float>{});
    EXPECT_EQ(read("empty"), shortValues);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Type 1 with two data bytes is no whole int; type 2 claims 2147483647 flags and has none; type 3
// claims nine characters and has five. The getters log one error apiece, and the int getter
// ignores its default of three ones.
TEST_F(Saving, ADamagedArrayIsLoggedAndEmpty) {
    const std::string damaged[] = {"", "not base64!", ToBase64("\x01\x01\x02"), ToBase64("\x02\xFF\xFF\xFF\x7F"),
                                   ToBase64("\x03\x09") + "|short"};
    for (const std::string& text : damaged) {
        Preferences::SetString("array", text);
        EXPECT_THAT(PreferenceArrays::GetIntArray("array", 1, 3), IsEmpty()) << text;
        EXPECT_THAT(PreferenceArrays::GetBoolArray("array"), IsEmpty()) << text;
        EXPECT_THAT(PreferenceArrays::GetStringArray("array"), IsEmpty()) << text;
        EXPECT_THAT(TakeErrors(), SizeIs(3)) << text;
    }
}

TEST_F(Saving, TheOldBalanceSurvivesInEveryFormItWasEverStoredIn) {
    const auto balanceAfterStart = [] {
        UserDataManager().Initialize();
        return Preferences::GetString(UserDataManager::CurrencyKey);
    };
    EXPECT_EQ(balanceAfterStart(), "0");
    Preferences::SetInt(UserDataManager::CurrencyKey, 120);
    EXPECT_EQ(balanceAfterStart(), "120");
    Preferences::SetString(UserDataManager::CurrencyKey, "12,5");
    EXPECT_EQ(balanceAfterStart(), "12.5");
    Preferences::SetString(UserDataManager::CurrencyKey, "plenty");
    EXPECT_EQ(balanceAfterStart(), "0");
    // The one error comes from "plenty"; the int and the decimal comma convert silently.
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(Saving, ContinuousHapticsAreThrottledAndTheStoredSwitchSilencesThem) {
    const auto pulsesInOneSecond = [this] {
        const std::size_t before = HapticDevice::Recorded().size();
        for (int frame = 0; frame < 60; ++frame) {
            runtime.Step();
            Haptics::ContinuousHaptic(0.1f);
            Haptics::ContinuousChangeableHaptic(0.25f, 1);
        }
        return HapticDevice::Recorded().size() - before;
    };
    HapticDevice::StartRecording();
    // Sixty steps make a second, and the two calls are throttled separately: a pulse per 0.1 s is
    // 10, per 0.25 s is 4.
    EXPECT_EQ(pulsesInOneSecond(), 10u + 4u);

    DataService(saves).SetHapticEnabled(false);
    // Turned on again behind the service's back, so the silence must come from Initialize reading
    // the stored switch.
    HapticDevice::SetEnabled(true);
    DataService(saves).Initialize();
    EXPECT_EQ(pulsesInOneSecond(), 0u);
}

}  // namespace
}  // namespace Sanavel
