#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "game/prelude.h"

namespace Sanavel {

/// The game's save store: each value is JSON text under the caller's key. No operation throws.
///
/// `bool`, `int`, `float`, `double` and `std::string` work with this header alone. For a record, give it `to_json` and
/// `from_json` and include "game/core/save/save_records.h" in the file that stores it.
class ISaveService {
public:
    virtual ~ISaveService() = default;

    template <class T>
    void Set(std::string_view key, const T& value);

    /// A missing value is stored as `defaultValue`. A damaged one, or a key that holds no text, is logged, left as it
    /// is, and read as the default.
    template <class T>
    T Get(std::string_view key, const T& defaultValue = {});

    template <class T = void>
    bool Has(std::string_view key) const {
        return Contains(key);
    }

    template <class T = void>
    void Delete(std::string_view key) {
        Erase(key);
    }

private:
    /// `json` is none when the value has no JSON form.
    virtual void Write(std::string_view key, const std::optional<std::string>& json) = 0;
    /// None when the key holds no text: when it is missing, or holds a number.
    virtual std::optional<std::string> Read(std::string_view key) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void ReportCorrupt(std::string_view key) = 0;
};

/// For an asset, which outlives the scenes: the store that it was given while that lasts, else the store of the
/// newest running scene, as between two games after a restart. None when there is no store at all.
ISaveService* CurrentSaveStore(const Handle<ISaveService>& given);
/// For a read: the current store, or between two games, when there is none, one over the same preferences, which
/// outlive both games. A read may store the default of a missing value, as any read does.
ISaveService& SaveStoreToRead(const Handle<ISaveService>& given);

/// Keeps the save store in the engine's preferences.
class SaveService final : public ISaveService {
public:
    static constexpr std::string_view TAG = "YelnGames.SaveSystem.SaveService";

    /// Deletes every preference, the framework's included.
    void DeleteSave();

private:
    void Write(std::string_view key, const std::optional<std::string>& json) override;
    std::optional<std::string> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    void Erase(std::string_view key) override;
    void ReportCorrupt(std::string_view key) override;
    static void DebugLog(std::string_view message);

    /// Some keys are read every frame, so each is reported once.
    std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace Sanavel
