#include "framework/backend/client/storage.h"

#include "engine/base/compression.h"
#include "engine/base/encoding.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

using enum Storage::ErrorCode;

constexpr char kKeyPrefix[] = "[my]/[client]/";
constexpr char kCompressedEncoding[] = "SDKv1";
constexpr char kPlainEncoding[] = "SDKv2";
/// Other players' values are decompressed too, and a few forged bytes can stand for gigabytes.
constexpr std::size_t kMaxValueSize = 16 * 1024 * 1024;

/// The hash of each key's value as this device last saw it, per player, encrypted in the preference store.
class HashCache {
public:
    explicit HashCache(const std::string& playerId)
        : preferenceKey_("HarbexLocalStorage_dravoth_storage_hashes_" + playerId) {
        const std::string cipher = FromBase64(Preferences::GetString(preferenceKey_)).value_or("");
        hashes_ = Wire::TextMap(keys_.Decrypt(keys_.LocalStorage, cipher), "hashes");
    }

    /// Empty when there is none.
    std::string Find(const std::string& key) const { return hashes_.contains(key) ? hashes_.at(key) : std::string(); }

    /// An empty hash removes the key.
    void Store(const std::string& key, const std::string& hash) {
        hashes_[key] = hash;
        if (hash.empty()) hashes_.erase(key);
        Preferences::SetString(preferenceKey_, ToBase64(keys_.Encrypt(keys_.LocalStorage, Json{{"hashes", hashes_}})));
    }

private:
    const ClientKeys& keys_ = ClientState::Get().Keys();
    std::string preferenceKey_;
    TextMap hashes_;
};

/// `state` holds a "value" and its "encoding", or is the plain value itself.
std::optional<std::string> DecodeValue(const Json& state) {
    if (state.is_string()) return state.get<std::string>();
    const std::string value = Wire::Text(state, "value");
    if (Wire::Text(state, "encoding") != kCompressedEncoding) return value;
    return LzmaDecompress(FromBase64(value).value_or(""), kMaxValueSize);
}

Storage::ErrorCode ErrorOf(int status) {
    switch (status) {
        case Wire::kBadRequest:
            return ErrorMalformedRequest;
        case Wire::kNotFound:
            return ErrorNoSuchKey;
        case Wire::kConflict:
            return ErrorConflict;
        default:
            return ErrorServiceNotAvailable;
    }
}

}  // namespace

struct Storage::Answer {
    ErrorCode code;
    Json body;
};

Storage::Storage(Session& session, Scope scope)
    : AsyncService("Storage", &session), parameters_(session.GetParams()), scope_(scope) {}

Task<SetStorageResult> Storage::SetAsync(std::string key, std::string value, DataSetConflictCallback onConflict,
                                         UploadMode mode) {
    CheckCall(key);
    RequireCallbacks(onConflict);
    return WriteOrResolve({std::move(key), std::move(value)}, std::move(onConflict), mode);
}

Task<GetStorageResult> Storage::GetAsync(std::string key) {
    CheckCall(key);
    return Read(std::move(key));
}

Task<GetAccountStorageResult> Storage::GetAsync(std::vector<std::string> accountIds, std::string key) {
    CheckCall(key);
    return ReadAccounts(std::move(accountIds), std::move(key));
}

template <class Result, class Value, class OnSuccess>
Task<> Storage::Report(Task<Result> operation, Value Result::*value, OnSuccess onSuccess, ErrorCallback onError) {
    const Result result = co_await operation;
    PostEvent([=] {
        result.ErrorCode == NoError ? onSuccess(result.Key, result.*value) : onError(result.Key, result.ErrorCode);
    });
}

void Storage::Set(const std::string& key, const std::string& value, ValueCallback onSuccess, ErrorCallback onFailure,
                  DataSetConflictCallback onConflict, UploadMode mode) {
    RequireCallbacks(onSuccess, onFailure);
    Report(SetAsync(key, value, std::move(onConflict), mode), &SetStorageResult::Value, onSuccess, onFailure);
}

void Storage::Get(const std::string& key, ValueCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess, onError);
    Report(GetAsync(key), &GetStorageResult::Value, onSuccess, onError);
}

void Storage::Get(const std::vector<std::string>& accountIds, const std::string& key, AccountsCallback onSuccess,
                  ErrorCallback onError) {
    RequireCallbacks(onSuccess, onError);
    Report(GetAsync(accountIds, key), &GetAccountStorageResult::AccountToValueMap, onSuccess, onError);
}

void Storage::CheckCall(const std::string& key) const {
    ThrowIfDisposed();
    if (key.empty()) throw std::invalid_argument("The key is empty");
}

std::string Storage::EncodeKey(const std::string& key) const {
    std::string encoded = kKeyPrefix;
    for (const unsigned char byte : key) {
        const bool stays = scope_ == Scope::ScopeRawKeys || (byte < 0x80 && std::isalnum(byte));
        encoded += stays ? std::string(1, static_cast<char>(byte)) : fmt::format("_{:02X}", byte);
    }
    return encoded;
}

HarbexRequest::Builder Storage::Request(std::string_view endpoint) const {
    return HarbexRequest::Builder(parameters_, "storage", "1.0", endpoint).WithoutApp();
}

Task<Storage::Answer> Storage::Exchange(HttpMethod method, HarbexRequest::Builder request) {
    if (!SessionForRequest()) co_return Answer{ErrorServiceNotAvailable};
    const Task<HttpResponse> sent = SendHarbexRequestAsync(method, request.Build());
    try {
        const HttpResponse response = co_await sent;
        Json body = Wire::Object(response.body);
        if (response.status != Wire::kOk || !body.is_object()) co_return Answer{ErrorOf(response.status)};
        co_return Answer{NoError, std::move(body)};
    } catch (const RequestError&) {
        co_return Answer{ErrorNetworkFailure};
    }
}

Task<Storage::ErrorCode> Storage::Write(std::string key, std::string value, UploadMode mode, bool force) {
    const std::string encodedKey = EncodeKey(key);
    const std::string playerId = PlayerId();
    const bool compresses = mode == UploadMode::ModeRaw;
    // A larger value could be written but never read back.
    if (value.size() > kMaxValueSize) co_return ErrorMalformedRequest;

    FormFields form{{"key", encodedKey},
                    {"value", compresses ? ToBase64(LzmaCompress(value)) : value},
                    {"encoding", compresses ? kCompressedEncoding : kPlainEncoding}};
    if (const std::string hash = HashCache(playerId).Find(encodedKey); !hash.empty()) form.emplace_back("hash", hash);
    form.emplace_back("force", force ? "true" : "false");

    const Task<Answer> exchange = Exchange(HttpMethod::Post, Request("state").SetBody(HttpContent::Form(form)));
    const Answer answer = co_await exchange;
    if (answer.code == NoError) HashCache(playerId).Store(encodedKey, Wire::Text(answer.body, "hash"));
    co_return answer.code;
}

Task<SetStorageResult> Storage::WriteOrResolve(SetStorageResult entry, DataSetConflictCallback onConflict,
                                               UploadMode mode) {
    const Task<ErrorCode> write = Write(entry.Key, entry.Value, mode, false);
    entry.ErrorCode = co_await write;
    if (entry.ErrorCode != ErrorConflict) {
        if (entry.ErrorCode != NoError) LogInfo("Failure setting value");
        co_return entry;
    }

    const Task<GetStorageResult> read = Read(entry.Key);
    const GetStorageResult remote = co_await read;
    const bool wasDeleted = remote.ErrorCode == ErrorNoSuchKey;
    if (wasDeleted) {
        LogInfo("The key was deleted on the server, prompting the developer for resolution");
        entry.Value = onConflict(entry.Key, entry.Value, std::nullopt);
        if (entry.Value.empty()) {
            LogInfo("Resolved value is empty, deleting local key");
            HashCache(PlayerId()).Store(EncodeKey(entry.Key), "");
            entry.ErrorCode = NoError;
            co_return entry;
        }
        LogInfo("Resetting the key on the server with resolved value");
    } else if (remote.ErrorCode == NoError) {
        entry.Value = onConflict(entry.Key, entry.Value, remote.Value);
        LogInfo("Forcing update of key with resolved value");
    } else {
        LogInfo("Failure getting resolution data on key conflict");
        entry.ErrorCode = remote.ErrorCode;
        co_return entry;
    }

    const Task<ErrorCode> rewrite = Write(entry.Key, entry.Value, mode, true);
    entry.ErrorCode = co_await rewrite;
    if (entry.ErrorCode != NoError) {
        LogInfo(wasDeleted ? "Could not set resolved conflict value" : "Failure setting resolution on key conflict");
    }
    co_return entry;
}

Task<GetStorageResult> Storage::Read(std::string key) {
    const std::string encodedKey = EncodeKey(key);
    const std::string playerId = PlayerId();
    const Task<Answer> exchange = Exchange(HttpMethod::Get, Request("state").AddQueryParam("key", encodedKey));
    const Answer answer = co_await exchange;
    if (answer.code != NoError) {
        LogInfo("Failure getting data");
        co_return GetStorageResult{key, {}, answer.code};
    }
    HashCache(playerId).Store(encodedKey, Wire::Text(answer.body, "hash"));
    const std::optional<std::string> value = DecodeValue(answer.body);
    co_return GetStorageResult{key, value.value_or(""), value ? NoError : ErrorUndecodableCompressedData};
}

Task<GetAccountStorageResult> Storage::ReadAccounts(std::vector<std::string> accountIds, std::string key) {
    const Json body{{"accountIds", accountIds}, {"keys", Json::array({EncodeKey(key)})}};
    const Task<Answer> exchange = Exchange(HttpMethod::Post, Request("states/query").SetBody(body));
    const Answer answer = co_await exchange;
    GetAccountStorageResult result{key, {}, answer.code};
    for (const auto& [account, state] : answer.body.items()) {
        if (const std::optional<std::string> value = DecodeValue(state)) {
            result.AccountToValueMap.emplace(account, *value);
        } else {
            result.ErrorCode = ErrorUndecodableCompressedData;
        }
    }
    co_return result;
}

}  // namespace Harbex
