#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "framework/backend/client/player.h"

namespace Harbex {

struct GetStorageResult;
struct SetStorageResult;
struct GetAccountStorageResult;

/// The account's key-value store in the backend. A write that meets a value this device has not seen is a conflict,
/// which the caller resolves. An empty key throws `std::invalid_argument`; every other failure is an `ErrorCode`.
class Storage : public AsyncService {
public:
    enum class Scope { ScopeRawKeys, ScopeClientWide };
    /// Names what the caller hands over: raw text is compressed for the wire, compressed text is sent as it is.
    enum class UploadMode { ModeRaw = 1, ModeCompressed = 2 };
    ENGINE_NESTED_ENUM(ErrorCode, ErrorMalformedRequest, ErrorNoSuchKey, ErrorConflict, ErrorServiceNotAvailable,
                       ErrorNetworkFailure, ErrorUndecodableCompressedData, NoError);

    /// Answers the value to store. `remoteValue` is none when the server has lost the key; an empty answer then
    /// leaves it deleted.
    using DataSetConflictCallback = std::function<std::string(const std::string& key, const std::string& localValue,
                                                              const std::optional<std::string>& remoteValue)>;
    using ValueCallback = std::function<void(const std::string& key, const std::string& value)>;
    using AccountsCallback = std::function<void(const std::string& key, const TextMap& accountToValue)>;
    using ErrorCallback = std::function<void(const std::string& key, ErrorCode)>;

    Storage(Session& session, Scope scope);

    /// The result's value is the one that was stored: after a conflict, the resolved one.
    Task<SetStorageResult> SetAsync(std::string key, std::string value, DataSetConflictCallback onConflict,
                                    UploadMode mode);
    Task<GetStorageResult> GetAsync(std::string key);
    Task<GetAccountStorageResult> GetAsync(std::vector<std::string> accountIds, std::string key);

    void Set(const std::string& key, const std::string& value, ValueCallback onSuccess, ErrorCallback onFailure,
             DataSetConflictCallback onConflict, UploadMode mode);
    void Get(const std::string& key, ValueCallback onSuccess, ErrorCallback onError);
    void Get(const std::vector<std::string>& accountIds, const std::string& key, AccountsCallback onSuccess,
             ErrorCallback onError);

private:
    /// The JSON object of a 200 answer, or why there is none.
    struct Answer;

    std::string EncodeKey(const std::string& key) const;
    HarbexRequest::Builder Request(std::string_view endpoint) const;
    void CheckCall(const std::string& key) const;
    Task<Answer> Exchange(HttpMethod method, HarbexRequest::Builder request);
    Task<ErrorCode> Write(std::string key, std::string value, UploadMode mode, bool force);
    Task<SetStorageResult> WriteOrResolve(SetStorageResult entry, DataSetConflictCallback onConflict, UploadMode mode);
    Task<GetStorageResult> Read(std::string key);
    Task<GetAccountStorageResult> ReadAccounts(std::vector<std::string> accountIds, std::string key);
    template <class Result, class Value, class OnSuccess>
    Task<> Report(Task<Result> operation, Value Result::*value, OnSuccess onSuccess, ErrorCallback onError);

    IdentitySessionParameters parameters_;
    Scope scope_;
};

struct GetStorageResult {
    std::string Key;
    std::string Value;
    Storage::ErrorCode ErrorCode = Storage::ErrorCode::NoError;
};

struct SetStorageResult {
    std::string Key;
    std::string Value;
    Storage::ErrorCode ErrorCode = Storage::ErrorCode::NoError;
};

struct GetAccountStorageResult {
    std::string Key;
    TextMap AccountToValueMap;
    Storage::ErrorCode ErrorCode = Storage::ErrorCode::NoError;
};

}  // namespace Harbex
