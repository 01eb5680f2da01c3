/*
 * Turns the text of a keys sheet into rows tagged with a platform and copies their values into the
 * settings record. The text is cut into a matrix of cells, then into `GameKeysData` rows, and the
 * import hands the same rows to three readers, which pick theirs by vendor word. Mediation and
 * analytics keys without matching rows stay as they are, whereas the event lists and the advert
 * network id are replaced by each successful parse.
 */
#include "framework/core/settings/keys_sheet.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

using Rows = std::span<const GameKeysData>;

constexpr std::size_t kColumnCount = 4;

/// The rows whose Type and Data contain these words.
std::vector<GameKeysData> Select(Rows rows, std::string_view type, std::string_view data = {}) {
    std::vector<GameKeysData> selected;
    std::ranges::copy_if(rows, std::back_inserter(selected), [&](const GameKeysData& row) {
        // A row that lacks either cell is dropped, so callers may dereference the Data of a
        // selected row unchecked.
        return row.Type && row.Data && ContainsText(*row.Type, type) && ContainsText(*row.Data, data);
    });
    return selected;
}

enum class Blanks { Keep, Trim };

/// The values of the first iOS row and the first Android row.
YelnPlatformSpecificString PerPlatform(Rows rows, Blanks blanks) {
    YelnPlatformSpecificString value;
    for (const Platform platform : {Platform::Ios, Platform::Android}) {
        const auto row = std::ranges::find(rows, platform, &GameKeysData::Platform);
        // Only the first row of a platform counts: if it has no value, the platform stays unset
        // even when a later row has one.
        if (row == rows.end() || !row->Value) continue;
        value.SetValue(blanks == Blanks::Trim ? std::string(Trim(*row->Value)) : *row->Value, platform);
    }
    return value;
}

/// One id for each distinct Data that starts with `prefix`, in order of first appearance.
std::vector<YelnPlatformSpecificString> ParseEvents(Rows rows, std::string_view vendor, std::string_view prefix) {
    std::vector<std::vector<GameKeysData>> groups;
    for (const GameKeysData& row : Select(rows, vendor)) {
        if (!row.Data->starts_with(prefix)) continue;
        // With `appopen_a` for iOS, `appopen_a` for Android and `appopen_b` for iOS, two groups
        // arise, and the second has no Android id. A new group gets its first row at once, which
        // keeps `front()` valid here.
        auto group = std::ranges::find(groups, row.Data, [](const auto& members) { return members.front().Data; });
        if (group == groups.end()) group = groups.emplace(group);
        group->push_back(row);
    }
    std::vector<YelnPlatformSpecificString> ids;
    for (const auto& group : groups) ids.push_back(PerPlatform(group, Blanks::Keep));
    return ids;
}

/// The sheet has only ids: the day or level of each event stays with its position in the list.
template <class ReachEvent>
void ReplaceEventIds(std::vector<ReachEvent>& events, const std::vector<YelnPlatformSpecificString>& ids) {
    // With authored indexes 1, 3 and 7, two ids leave the events 1 and 3, while four ids add an
    // event with index 0.
    events.resize(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) events[i].eventId = ids[i];
}

}  // namespace

std::vector<std::vector<std::optional<std::string>>> TextAssetExtension::CreateCsvMatrix(
    const std::optional<std::string>& sheet) {
    std::vector<std::vector<std::optional<std::string>>> matrix;
    if (!sheet) {
        Log::Error("CSV File is null.");
        return matrix;
    }
    for (const std::string_view line : Split(*sheet, '\n')) {
        if (Trim(line).empty()) continue;
        auto& row = matrix.emplace_back();
        for (const std::string_view cell : Split(line, ',')) row.emplace_back(cell);
        // The first line that is not blank sets the width. Under a header of four cells, `a,b`
        // gains two absent cells and a fifth cell is cut off.
        row.resize(matrix.front().size());
    }
    return matrix;
}

std::vector<GameKeysData> YelnCsvParser::Parse(const std::optional<std::string>& sheet) const {
    auto matrix = TextAssetExtension::CreateCsvMatrix(sheet);
    std::vector<GameKeysData> rows;
    // Row 0 is the header, so a sheet with nothing else yields no rows.
    for (std::size_t i = 1; i < matrix.size(); ++i) {
        auto& cells = matrix[i];
        // Keeps the indexes below in range when the header has fewer than four cells.
        cells.resize(kColumnCount);
        // An absent cell or any text without that word counts as iOS.
        const Platform platform = ContainsText(cells[2].value_or(""), "Android") ? Platform::Android : Platform::Ios;
        // Lines are split at the line feed alone, so Windows line endings leave a carriage return
        // on the last cell. Other blanks stay, for the readers that keep them.
        if (cells[3]) cells[3] = std::string(Trim(*cells[3], "\r"));
        rows.push_back({cells[0], cells[1], platform, cells[3]});
    }
    return rows;
}

bool YelnFrameworkSettings::ParseFromCsv(const std::optional<std::string>& sheet, const KeysSheetVendors& vendors) {
    const std::vector<GameKeysData> rows = YelnCsvParser().Parse(sheet);
    if (rows.empty()) {
        Log::Error("[YelnFramework] Csv parse result is empty!");
        return false;
    }
    Log::Info("[YelnFramework] Csv parse is successful!");
    ParseMediationKeys(rows, vendors);
    ParseAnalytics(rows, vendors);
    ParseAdNetworkAppId(rows, vendors);
    return true;
}

void YelnFrameworkSettings::ParseMediationKeys(Rows rows, const KeysSheetVendors& vendors) {
    if (const auto keys = Select(rows, vendors.mediation, "SDK Key"); !keys.empty()) {
        mediationSdkKey_ = Trim(keys.front().Value.value_or(""));
    }
    static constexpr std::pair<std::string_view, YelnPlatformSpecificString AdUnitDetails::*> kKinds[] = {
        {"Banner", &AdUnitDetails::BannerAdUnit},
        {"Interstitial", &AdUnitDetails::InterstitialAdUnit},
        {"Rewarded", &AdUnitDetails::RewardedVideoAdUnit},
        {"AppOpen", &AdUnitDetails::AppOpenAdUnit}};
    for (const auto& [kind, unit] : kKinds) {
        const auto units = Select(rows, vendors.mediationProduct, kind);
        if (units.empty()) continue;
        // Created by the first kind that has rows, so a sheet without ad units leaves an absent
        // record absent.
        if (!mediationAdUnits_) mediationAdUnits_.emplace();
        (*mediationAdUnits_).*unit = PerPlatform(units, Blanks::Trim);
    }
}

void YelnFrameworkSettings::ParseAnalytics(Rows rows, const KeysSheetVendors& vendors) {
    if (const auto keys = Select(rows, vendors.analytics, "Game Key"); !keys.empty()) {
        AnalyticsSdkKeys.GameKey = PerPlatform(keys, Blanks::Trim);
    }
    if (const auto keys = Select(rows, vendors.analytics, "Secret Key"); !keys.empty()) {
        AnalyticsSdkKeys.SecretKey = PerPlatform(keys, Blanks::Trim);
    }
    ReplaceEventIds(ReachDayEvents, ParseEvents(rows, vendors.attribution, "appopen_"));
    ReplaceEventIds(ReachLevelEvents, ParseEvents(rows, vendors.attribution, "yelnevent_"));
}

void YelnFrameworkSettings::ParseAdNetworkAppId(Rows rows, const KeysSheetVendors& vendors) {
    adNetworkAppIdentifier = PerPlatform(Select(rows, vendors.adNetwork), Blanks::Keep);
}

}  // namespace YelnGames::Framework
