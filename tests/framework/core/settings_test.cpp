/*
 * Covers the settings record from three sides: remote texts written into single fields, validation
 * of required values, and the import of a keys sheet. Remote conversion is forgiving, since a text
 * that does not fit leaves the field as it was, whereas validation collects its complaints under
 * headings and reports them together. The import replaces ids but keeps the day indices already in
 * the record.
 */
#include "engine/assets/fields.h"
#include "engine/base/json.h"
#include "framework/core/settings/keys_sheet.h"
#include "framework/core/settings/remote_config.h"
#include "framework/core/settings/validation.h"
#include "tests/support/fixtures.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using Config = YelnFrameworkSettingsRemoteConfigExtension;

class SettingsTest : public Testing::RuntimeTest {
protected:
    SettingsTest() { Device::Reset(); }

    YelnFrameworkSettings settings;
};

TEST_F(SettingsTest, RemoteTextsConvertOrLeaveTheFieldAlone) {
    YelnLog::SetLogLevel(YelnLogLevel::NONE);
    // Numeric rows that cannot convert expect the field's default: "1e60" is too large for a float
    // and leaves 20, "1.5" is no integer and leaves 8. Numbers may carry spaces and a sign, but an
    // enum needs its exact name or number, so "Manual " and " 0" are refused. Strings keep their
    // spaces.
    const std::tuple<const char*, const char*, ConfigFieldValue> cases[] = {
        {"rewardedGold", "Yes", true},
        {"rewardedGold", "maybe", false},
        {"isAdsEnabled", "", false},
        {"isAdsEnabled", "OFF", false},
        {"incomeIncrease", "25,5", 25.5},
        {"incomeIncrease", "1e2", 100.0},
        {"incomeIncrease", "NaN", 25.0},
        {"interstitialFrequency", "inf", 20.f},
        {"interstitialFrequency", "1e60", 20.f},
        {"popupVIPStartLevel", " +12 ", 12},
        {"popupVIPStartLevel", "1.5", 8},
        {"popupVIPStartLevel", "99999999999", 8},
        {"AuthorizationType", "Manual", AuthorizationTypeEnum::Manual},
        {"AuthorizationType", "0", AuthorizationTypeEnum::Manual},
        {"AuthorizationType", "manual", AuthorizationTypeEnum::AutoWithSession},
        {"AuthorizationType", "Manual ", AuthorizationTypeEnum::AutoWithSession},
        {"AuthorizationType", " 0", AuthorizationTypeEnum::AutoWithSession},
        {"latestAppVersion", " 2.0", std::string(" 2.0")},
    };
    for (const auto& [key, text, expected] : cases) {
        // A new record for each row, so a refused text shows the default and not the value left by
        // the row before.
        YelnFrameworkSettings fresh;
        Config::SetConfigValueObject(fresh, key, text);
        EXPECT_EQ(Config::GetConfigValue(fresh, key), expected) << key << " = " << text;
    }
}

TEST_F(SettingsTest, KeysAreExactAndDecideTheMeaning) {
    Config::SetConfigValueObject(settings, "sessionBeforeFirstAppOpenSoftLaunch", "7");
    Config::SetConfigValueObject(settings, "skipMetaScene", "true");

    EXPECT_EQ(settings.SessionBeforeFirstAppOpenSoftLaunch(), 7);
    EXPECT_EQ(settings.SessionBeforeFirstAppOpenColdStart(), 1);
    EXPECT_FALSE(settings.SkipMetaScene());
    EXPECT_FALSE(Config::GetConfigValue(settings, "clientSecret"));
    EXPECT_THAT(Config::GetConfigValues(settings), SizeIs(53));
    EXPECT_THROW(YelnConfigValue("maybe").BooleanValue(), std::invalid_argument);
    // The comma groups thousands here, while the field conversion reads "25,5" as 25.5.
    EXPECT_EQ(YelnConfigValue("1,234.5").DoubleValue(), 1234.5);
}

TEST_F(SettingsTest, TheShippedRecordIsValidAndAGapIsNamed) {
    auto& shipped = Assets::Load<YelnFrameworkSettings>(YelnFrameworkSettings::kResource);
    // An empty store id passes and an absent one does not: the reset below is what adds "Object is
    // null." to the report.
    shipped.AppleStoreId = "";
    EXPECT_TRUE(shipped.Validate());

    shipped.AnalyticsSdkKeys.GameKey->SetValue("", Platform::Android);
    shipped.AppleStoreId.reset();
    shipped.adNetworkAppIdentifier->SetValue(std::nullopt, Platform::Android);
    EXPECT_FALSE(shipped.Validate());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("YelnFrameworkSettings is invalid! Please check\n"
                            "--AnalyticsSdkKeys\n----The GameKey is empty or null.\n"
                            "--Object Validation\n----Object is null.\n"
                            "--YelnFrameworkSettings\n----The adNetworkAppIdentifier is empty or null.\n"));
}

TEST_F(SettingsTest, AFreshRecordReportsEachAbsentValueItsMarksReach) {
    const ValidationResult::ErrorMap expected = {
        {"AnalyticsSdkKeys", {"The GameKey is empty or null.", "The SecretKey is empty or null."}},
        {"Object Validation", std::vector<std::string>(4, "Object is null.")},
        {"YelnFrameworkSettings", {"The adNetworkAppIdentifier is empty or null."}}};
    EXPECT_EQ(SettingsValidator::Validate(settings).Errors(), expected);
}

TEST_F(SettingsTest, ARequiredIntegerHasBoundsAndIsNotZero) {
    YelnRequiredIntAttribute mark;
    mark.Min = -1;
    mark.Max = 10;
    EXPECT_TRUE(mark.IsValid(10));
    // Both bounds are inclusive, so -2 and 11 lie just outside. 0 is refused although it is within
    // -1 to 10, until CanBeZero is set, and "5" fails because it is text.
    for (const ValidatedValue& bad : std::vector<ValidatedValue>{-2, 0, 11, "5"}) EXPECT_FALSE(mark.IsValid(bad));
    mark.CanBeZero = true;
    EXPECT_TRUE(mark.IsValid(0));
}

TEST_F(SettingsTest, TheKeysSheetReplacesIdsAndKeepsIndicesByPosition) {
    settings.ReachDayEvents = {{1, {}}, {3, {}}};
    // The rows carry the irregularities the parser must take: padded values, a platform given as
    // "Android phone", a blank line, a surplus column and a row that ends after its name.
    ASSERT_TRUE(
        settings.ParseFromCsv("Type,Data,Platform,Value\r\n"
                              "Mediation,SDK Key,Both, key \r\n"
                              "Mediation,Banner Unit,Android phone, banner \r\n"
                              "\r\n"
                              "Analytics,Game Key,iOS,game-i\r\n"
                              "Analytics,Game Key,Android,game-a,extra\r\n"
                              "Attribution,appopen_a,Android,first\r\n"
                              "Attribution,appopen_b,Android,second\r\n"
                              "Attribution,appopen_a,iOS,first-i\r\n"
                              "Attribution,appopen_c\r\n"
                              "AdNetwork,App Id,Android,network\r\n",
                              {}));

    EXPECT_EQ(settings.MediationSdkKey(), "key");
    EXPECT_EQ(DumpJson(ToJson(settings.MediationAdUnits()->BannerAdUnit)), R"({"iOS":null,"android":"banner"})");
    EXPECT_EQ(settings.AnalyticsSdkKeys.GameKey, YelnPlatformSpecificString("game-i", "game-a"));
    EXPECT_FALSE(settings.AnalyticsSdkKeys.SecretKey);
    // Each new appopen name takes the next position, and a later row for the same name fills in
    // its other platform. Positions 0 and 1 keep their days 1 and 3. The third has no earlier
    // entry, so its day is 0, and its short row leaves it without ids.
    EXPECT_THAT(settings.ReachDayEvents, ElementsAre(ReachDayEvent{1, {"first-i", "first"}},
                                                     ReachDayEvent{3, {std::nullopt, "second"}}, ReachDayEvent{0, {}}));
    EXPECT_EQ(settings.adNetworkAppIdentifier->Text(), "network");
}

TEST_F(SettingsTest, ASheetWithOnlyAHeaderWipesNothing) {
    settings.ReachDayEvents = {{1, {}}};
    // With no data rows the import fails before it touches the record, so the existing events
    // survive.
    EXPECT_FALSE(settings.ParseFromCsv("Type,Data,Platform,Value\r\n\r\n", {}));
    EXPECT_THAT(settings.ReachDayEvents, SizeIs(1));
    EXPECT_THAT(TakeErrors(), ElementsAre("[YelnFramework] Csv parse result is empty!"));
}

}  // namespace
}  // namespace YelnGames::Framework
