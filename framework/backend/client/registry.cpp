#include "framework/backend/client/registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "framework/backend/client/client_state.h"

namespace Harbex {
namespace {

constexpr char kTag[] = "RegistryAccessor";

std::mutex& LockOf(RegistryAccessor::Registry registry) {
    static std::mutex locks[2];
    return locks[static_cast<int>(registry)];
}

/// Why the file cannot be read, or none when it can or when it is missing.
std::optional<std::string> ReadFailure(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    char byte = 0;
    const bool isReadable = read(descriptor, &byte, 1) >= 0;
    const int failure = errno;
    close(descriptor);
    return isReadable ? std::nullopt : std::optional<std::string>(std::strerror(failure));
}

/// The file's bytes, or none when it is missing. One that is there but cannot be read stops the caller: whatever
/// took its place would be written over it, and what it holds would be lost.
std::optional<std::string> ReadKept(const std::filesystem::path& file, std::string_view contents) {
    std::optional<std::string> bytes = ReadFile(file);
    if (bytes) return bytes;
    if (const auto failure = ReadFailure(file)) {
        throw std::runtime_error(fmt::format("Cannot read {}, which holds {}: {}", file.string(), contents, *failure));
    }
    return std::nullopt;
}

std::filesystem::path RegistryFile(RegistryAccessor::Registry registry) {
    const bool isSession = registry == RegistryAccessor::Registry::Session;
    return Application::DataFolder() / (isSession ? "harbex.registry" : "kelvash.registry");
}

std::string_view ContentsOf(RegistryAccessor::Registry registry) {
    return registry == RegistryAccessor::Registry::Session ? "the player's account" : "the device's ids";
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ClientKeys ClientKeys::LoadOrCreate(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadKept(file, "the keys to the player's account");
    Json stored = text ? Wire::Object(*text) : Json::object();
    bool isDamaged = stored.is_null();
    if (isDamaged) stored = Json::object();
    bool isChanged = false;
    const auto secret = [&](const char* name, std::size_t size) {
        std::string bytes = FromHex(Wire::Text(stored, name)).value_or("");
        if (bytes.size() != size) {
            // A secret that is missing is yet to be made; one that is there but cannot be read is damage.
            isDamaged = isDamaged || stored.contains(name);
            bytes = Crypto::RandomBytes(size);
            stored[name] = ToHex(bytes);
            isChanged = true;
        }
        return bytes;
    };
    const ClientKeys keys{secret("sessionRegistry", Crypto::kAesKeySize), secret("deviceRegistry", Crypto::kAesKeySize),
                          secret("localStorage", Crypto::kAesKeySize),
                          secret("initializationVector", Crypto::kAesBlockSize)};
    if (isDamaged) {
        const std::filesystem::path kept = MoveAside(file);
        WriteLog(LogLevel::Warning, kTag,
                 fmt::format("The keys were damaged. They were moved to {}, and those that could not be read are new.",
                             kept.string()));
    }
    if (isChanged && !WriteFile(file, DumpJson(stored, 2) + "\n", FileAccess::OwnerOnly)) {
        WriteLog(LogLevel::Error, kTag, "Cannot write " + file.string());
    }
    return keys;
}

std::string ClientKeys::Encrypt(const std::string& key, const Json& json) const {
    return Crypto::AesEncrypt(key, InitializationVector, DumpJson(json));
}

Json ClientKeys::Decrypt(const std::string& key, std::string_view cipher) const {
    return Wire::Object(Crypto::AesDecrypt(key, InitializationVector, cipher).value_or(""));
}

RegistryAccessor::RegistryAccessor(Registry registry, AutoCommit autoCommit)
    : lock_(LockOf(registry)), autoCommit_(autoCommit) {
    const ClientKeys& keys = ClientState::Get().Keys();
    file_ = RegistryFile(registry);
    key_ = registry == Registry::Session ? keys.SessionRegistry : keys.DeviceRegistry;

    const std::optional<std::string> cipher = ReadKept(file_, ContentsOf(registry));
    if (!cipher) return;
    if (Json root = keys.Decrypt(key_, *cipher); root.is_object()) {
        root_ = std::move(root);
        return;
    }
    // Kept, since the file may still open with keys that were moved aside. One that stays in the way would be
    // replaced by the next commit.
    std::filesystem::path kept;
    try {
        kept = MoveAside(file_);
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(fmt::format("Cannot move the damaged {}, which holds {}, aside: {}", file_.string(),
                                             ContentsOf(registry), error.code().message()));
    }
    WriteLog(LogLevel::Warning, kTag,
             fmt::format("Failed to decrypt registry: the file is damaged or has another key. It was moved to {}.",
                         kept.string()));
}

void RegistryAccessor::RequireReadable() {
    for (const Registry registry : {Registry::Session, Registry::Device}) {
        ReadKept(RegistryFile(registry), ContentsOf(registry));
    }
}

RegistryAccessor::~RegistryAccessor() {
    if (autoCommit_ == AutoCommit::On) Guarded([this] { Commit(); });
}

Json& RegistryAccessor::Section(const char* name) {
    Json& section = root_[name];
    if (!section.is_object()) section = Json::object();
    return section;
}

void RegistryAccessor::Commit() const {
    const std::filesystem::path draft = file_.string() + ".temp-" + ToHex(Crypto::RandomBytes(4));
    std::error_code error = std::make_error_code(std::errc::io_error);
    if (WriteFile(draft, ClientState::Get().Keys().Encrypt(key_, root_), FileAccess::OwnerOnly)) {
        std::filesystem::rename(draft, file_, error);
    }
    if (!error) return;
    WriteLog(LogLevel::Error, kTag, "Failed to commit registry: " + error.message());
    std::filesystem::remove(draft, error);
}

DeviceIds DeviceIds::LoadOrCreate() {
    RegistryAccessor registry(RegistryAccessor::Registry::Device);
    Json& section = registry.Section("kelvash");
    const auto id = [&](const char* name, const std::string& fresh) {
        if (Wire::Text(section, name).empty()) {
            section[name] = UpperCase(fresh);
            registry.Commit();
        }
        return Wire::Text(section, name);
    };
    // The platform gives no vendor id, so a GUID takes its place.
    return {id("installationID", Crypto::NewGuid()), id("deviceIdentifier", ToHex(Crypto::Sha1(Crypto::NewGuid())))};
}

}  // namespace Harbex
