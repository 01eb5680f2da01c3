/*
 * Keeps the player's consent choices in the preferences, under keys that share one prefix, and
 * reads them back in several forms. Recording writes the separate fields first and the encoded
 * consent string last, and the presence of that string is what the export and import of backups go
 * by. The getters for groups of data return JSON text built from whichever keys are stored.
 * Nothing is cached here, so each call sees the preferences as they are.
 */
#include "standins/consent/consent_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/crypto.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/preferences.h"
#include "standins/consent/tc_string.h"

namespace StandIns {

using namespace Engine;

namespace {

// Marks off what belongs to the consent data: listing, clearing and importing all go by this
// prefix and leave other preferences alone.
constexpr std::string_view kKeyPrefix = "IABTCF_";
/// An additional-consent string is this version mark, then the providers' ids with points between them.
constexpr std::string_view kAdditionalConsentsMark = "1~";
/// The local mediation and the local bidder, as vendors and as additional providers alike.
constexpr std::size_t kVendorCount = 2;

// One digit for each flag, in order: true, false, true gives "101". HasConsentFor relies on this
// layout.
std::string Digits(const std::vector<bool>& flags) {
    std::string digits;
    for (const bool flag : flags) digits += flag ? '1' : '0';
    return digits;
}

// Returns a copy of the names, so ClearData can delete keys while it goes through the list.
std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys = Preferences::Keys();
    std::erase_if(keys, [](const std::string& key) { return !key.starts_with(kKeyPrefix); });
    return keys;
}

/// A JSON object of those of the keys that are stored.
template <class Keys = std::initializer_list<std::string_view>>
std::string ValuesOf(const Keys& keys) {
    Json values = Json::object();
    for (const auto& key : keys) {
        // Absent keys are left out rather than given a default, so the reader can tell "not
        // stored" from 0.
        if (!Preferences::HasKey(key)) continue;
        const auto text = Preferences::FindString(key);
        // Text is tried first, and what is not text is read as an integer. The JSON keeps the
        // difference, "1" against 1, and ImportBackup restores each value with the same type.
        values[std::string(key)] = text ? Json(*text) : Json(Preferences::GetInt(key));
    }
    return DumpJson(values);
}

}  // namespace

void ConsentStore::Record(const std::vector<bool>& purposes) {
    // Vendors are not chosen one by one: consent to a single purpose covers both. Purposes false,
    // true give the vendors "11" and the additional string "1~1.2"; with no purpose chosen these
    // are "00" and "1~".
    const bool consentsToAny = std::ranges::count(purposes, true) > 0;
    const TcModel model{Time::UtcNow(), purposes, std::vector<bool>(kVendorCount, consentsToAny)};

    Preferences::SetInt(TcfKeys::CmpSdkId, TcModel::kCmpId);
    Preferences::SetInt(TcfKeys::CmpSdkVersion, TcModel::kCmpVersion);
    Preferences::SetInt(TcfKeys::TcfVersion, TcModel::kPolicyVersion);
    Preferences::SetInt(TcfKeys::PurposeOneTreatment, 0);
    Preferences::SetInt(TcfKeys::UiStandardText, 0);
    Preferences::SetString(TcfKeys::PublisherCountry, TcModel::kPublisherCountry);
    Preferences::SetString(TcfKeys::SpecialFeatures, "00");
    Preferences::SetString(TcfKeys::PurposeConsents, Digits(purposes));
    // All zeros, but as long as the list of purposes, so that positions match those of the
    // consents.
    Preferences::SetString(TcfKeys::PurposeInterests, std::string(purposes.size(), '0'));
    Preferences::SetString(TcfKeys::VendorConsents, Digits(model.vendorConsents));
    Preferences::SetString(TcfKeys::VendorInterests, std::string(kVendorCount, '0'));
    Preferences::SetString(TcfKeys::ExtAdditionalConsents,
                           fmt::format("{}{}", kAdditionalConsentsMark, consentsToAny ? "1.2" : ""));
    // A new id for each recording, so two choices by the same player can be told apart.
    Preferences::SetString(TcfKeys::ExtRecordUid, Crypto::NewGuid());
    // Last, since it is what marks the consent as obtained.
    Preferences::SetString(TcfKeys::ConsentString, model.Encode());
}

// Purposes count from 1, so purpose 1 is the digit at index 0. Zero, negative numbers and purposes
// beyond the stored digits count as no consent, and the range check must come before the index.
bool ConsentStore::HasConsentFor(int purpose) const {
    const std::string digits = Preferences::GetString(TcfKeys::PurposeConsents);
    return purpose >= 1 && purpose <= std::ssize(digits) && digits[purpose - 1] == '1';
}

void ConsentStore::SetGdprApplies(bool applies) {
    Preferences::SetInt(TcfKeys::GdprStatus, applies ? 1 : 0);
}

bool ConsentStore::GdprApplies() const {
    // Only a stored 1 counts as yes.
    return Preferences::GetInt(TcfKeys::GdprStatus) == 1;
}

// Empty until a choice has been recorded or a backup that holds one has been imported.
std::optional<std::string> ConsentStore::GetTcfString() const {
    return Preferences::FindString(TcfKeys::ConsentString);
}

std::optional<std::string> ConsentStore::GetAdditionalConsentsString() const {
    return Preferences::FindString(TcfKeys::ExtAdditionalConsents);
}

std::string ConsentStore::GetRecordUid() const {
    return Preferences::GetString(TcfKeys::ExtRecordUid);
}

std::optional<std::string> ConsentStore::ExportBackup() const {
    // Without a consent string there is nothing worth keeping, and ImportBackup would ignore such
    // a backup anyway.
    if (!GetTcfString()) return std::nullopt;
    return ValuesOf(StoredKeys());
}

void ConsentStore::ImportBackup(std::string_view backup) {
    // Text that cannot be parsed becomes a null value, in which find() finds nothing, so it takes
    // the same path as a backup without the string.
    const Json values = ParseJson(backup).value_or(Json());
    const auto tcString = values.find(TcfKeys::ConsentString);
    if (tcString == values.end() || !tcString->is_string()) {
        Log::Warning("The consent backup holds no TC string, and is ignored.");
        return;
    }
    // Comes after the check, so a useless backup leaves the present consent untouched. Clearing
    // first means that keys absent from the backup do not linger beside the imported ones.
    ClearData();
    for (const auto& [key, value] : values.items()) {
        // A backup can only set consent keys; entries with other names are skipped.
        if (!key.starts_with(kKeyPrefix)) continue;
        // Text and whole numbers are the two types that ValuesOf writes. Values of other types are
        // dropped.
        if (value.is_string()) Preferences::SetString(key, value.get<std::string>());
        if (value.is_number_integer()) Preferences::SetInt(key, value.get<int>());
    }
}

void ConsentStore::ClearData() {
    for (const std::string& key : StoredKeys()) Preferences::DeleteKey(key);
}

std::string ConsentStore::GetVersionData() const {
    return ValuesOf({TcfKeys::CmpSdkId, TcfKeys::CmpSdkVersion, TcfKeys::TcfVersion});
}

std::string ConsentStore::GetPurposesData() const {
    return ValuesOf({TcfKeys::PurposeConsents, TcfKeys::PurposeInterests, TcfKeys::SpecialFeatures});
}

// Record stores only the country, so the other two appear only if something else, such as an
// imported backup, has set them.
std::string ConsentStore::GetPublisherData() const {
    return ValuesOf({TcfKeys::PublisherCountry, TcfKeys::PublisherConsents, TcfKeys::PublisherInterests});
}

std::string ConsentStore::GetVendorsData() const {
    return ValuesOf({TcfKeys::VendorConsents, TcfKeys::VendorInterests});
}

// Gives the providers' ids as a JSON array: "1~1.2" becomes [1,2]. Without stored text, or with
// text that lacks the version mark, the array is empty.
std::string ConsentStore::GetAdditionalConsentsData() const {
    const std::string text = GetAdditionalConsentsString().value_or("");
    Json ids = Json::array();
    if (!text.starts_with(kAdditionalConsentsMark)) return DumpJson(ids);
    for (const auto piece : Split(std::string_view(text).substr(kAdditionalConsentsMark.size()), '.')) {
        // A piece that is not a number is skipped, and the remaining ids are still returned.
        if (const auto id = ParseNumber<int>(piece)) ids.push_back(*id);
    }
    return DumpJson(ids);
}

}  // namespace StandIns
