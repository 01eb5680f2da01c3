/*
 * Stores values as JSON text in the engine's preferences and picks the store for callers whose own
 * may be gone. The typed `Set` and `Get` encode and decode, then reach the preferences through the
 * virtual `Write`, `Read` and `Contains`.
 */
#include "game/core/save/save_service.h"

#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/storage/preferences.h"
#include "game/core/save/save_records.h"

namespace Sanavel {

// These five types are instantiated here, so code that uses them needs no JSON header. Any other
// type fails to link unless its file includes save_records.h.
template void ISaveService::Set(std::string_view, const bool&);
template void ISaveService::Set(std::string_view, const int&);
template void ISaveService::Set(std::string_view, const float&);
template void ISaveService::Set(std::string_view, const double&);
template void ISaveService::Set(std::string_view, const std::string&);
template bool ISaveService::Get(std::string_view, const bool&);
template int ISaveService::Get(std::string_view, const int&);
template float ISaveService::Get(std::string_view, const float&);
template double ISaveService::Get(std::string_view, const double&);
template std::string ISaveService::Get(std::string_view, const std::string&);

ISaveService* CurrentSaveStore(const Handle<ISaveService>& given) {
    if (ISaveService* store = given.Get()) return store;
    return Container::TryResolveRunning<ISaveService>().Get();
}

ISaveService& SaveStoreToRead(const Handle<ISaveService>& given) {
    // Static, so the returned reference outlives the call and the keys already reported stay known
    // from one read to the next.
    static SaveService betweenGames;
    ISaveService* store = CurrentSaveStore(given);
    return store ? *store : betweenGames;
}

void SaveService::DeleteSave() {
    try {
        Preferences::DeleteAll();
        Preferences::Save();
        DebugLog("Save deleted successfully.");
    } catch (const std::exception& failure) {
        DebugLog(fmt::format("Deleting error: {}", failure.what()));
    }
}

// Either refusal leaves the old value in place. A float that is not finite, for example, arrives
// here as none.
void SaveService::Write(std::string_view key, const std::optional<std::string>& json) {
    if (key.empty()) {
        DebugLog("Set error: Key is null or empty.");
    } else if (!json) {
        DebugLog("Set error: Serialization error.");
    } else {
        Preferences::SetString(key, *json);
    }
}

std::optional<std::string> SaveService::Read(std::string_view key) const {
    return Preferences::FindString(key);
}

bool SaveService::Contains(std::string_view key) const {
    return !key.empty() && Preferences::HasKey(key);
}

void SaveService::Erase(std::string_view key) {
    Preferences::DeleteKey(key);
}

void SaveService::ReportCorrupt(std::string_view key) {
    // `emplace` tells whether the key was new to the set, so a repeated bad read logs nothing.
    if (reportedKeys_.emplace(key).second) Log::Error("{}:Corrupt value for {}; using the default.", TAG, key);
}

void SaveService::DebugLog(std::string_view message) {
    Log::Info("{}:{}", TAG, message);
}

}  // namespace Sanavel
