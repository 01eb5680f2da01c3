#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/json.h"
#include "framework/prelude.h"

namespace Harbex {

/// The secrets that protect the client's files on this installation. All are raw bytes.
struct ClientKeys {
    /// Makes them at random the first time and keeps them in `file`, which only the user may read.
    static ClientKeys LoadOrCreate(const std::filesystem::path& file);

    std::string Encrypt(const std::string& key, const Json& json) const;
    /// Null when `cipher` is not a JSON object encrypted with `key`.
    Json Decrypt(const std::string& key, std::string_view cipher) const;

    std::string SessionRegistry;
    std::string DeviceRegistry;
    std::string LocalStorage;
    std::string InitializationVector;
};

/// One of the device's encrypted JSON files, open and locked for as long as this object exists.
class RegistryAccessor {
public:
    enum class Registry {
        /// The refresh token and the consent cache.
        Session,
        /// The device's ids.
        Device,
    };
    enum class AutoCommit { Off, On };

    /// A registry that is missing is empty; a damaged one is moved aside and is empty too. Throws
    /// `std::runtime_error` naming the file when it is there but cannot be read, or cannot be moved aside.
    explicit RegistryAccessor(Registry registry, AutoCommit autoCommit = AutoCommit::Off);
    /// Throws as the constructor does when either registry is there but cannot be read.
    static void RequireReadable();
    ~RegistryAccessor();

    /// Always an object.
    Json& Root() { return root_; }
    /// The object under `name`, which is made when there is none.
    Json& Section(const char* name);
    /// Replaces the file in one step. A failure is logged.
    void Commit() const;

private:
    std::scoped_lock<std::mutex> lock_;
    std::filesystem::path file_;
    std::string key_;
    AutoCommit autoCommit_;
    Json root_ = Json::object();
};

/// Made at first use, and never changed.
struct DeviceIds {
    static DeviceIds LoadOrCreate();

    std::string InstallationId;
    std::string DeviceIdentifier;
};

}  // namespace Harbex
