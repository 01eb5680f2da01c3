#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/di/container.h"
#include "framework/backend/client/storage.h"

namespace YelnGames::Framework {

class ISessionProvider;

/// The result of a cloud storage call.
template <class T>
struct StoragePayload {
    explicit StoragePayload(Harbex::Storage::ErrorCode errorCode) : ErrorCode(errorCode) {}
    StoragePayload(T data, Harbex::Storage::ErrorCode errorCode) : Payload(std::move(data)), ErrorCode(errorCode) {}

    T Payload{};
    Harbex::Storage::ErrorCode ErrorCode;
};

/// Keeps values of any type that converts to and from JSON in the player's cloud storage. Until it is ready every
/// call answers `ErrorNetworkFailure`. A stored text that is not a `T` fails the task.
class HarbexStorageService : public Object, public IDisposable {
public:
    explicit HarbexStorageService(ISessionProvider& sessionService) : sessionService_(sessionService) {}

    /// Waits for the login, without a limit.
    Task<> Init();
    bool IsReady() const { return storage_ != nullptr; }
    void Dispose() override { storage_.reset(); }

    template <class T>
    Task<StoragePayload<T>> Get(std::string key) {
        if (!IsReady()) co_return StoragePayload<T>(kNotReady);
        const auto read = storage_->GetAsync(key);
        const Harbex::GetStorageResult result = co_await read;
        co_return StoragePayload<T>(Parse<T>(result.Value), result.ErrorCode);
    }

    /// Account id to that account's value.
    template <class T>
    Task<StoragePayload<std::map<std::string, T>>> Get(std::vector<std::string> accountIds, std::string key) {
        using Values = std::map<std::string, T>;
        if (!IsReady()) co_return StoragePayload<Values>(kNotReady);
        const auto read = storage_->GetAsync(accountIds, key);
        const Harbex::GetAccountStorageResult result = co_await read;
        Values values;
        for (const auto& [account, text] : result.AccountToValueMap) values.emplace(account, Parse<T>(text));
        co_return StoragePayload<Values>(std::move(values), result.ErrorCode);
    }

    /// `onConflict` works on JSON texts. After a conflict the payload is the value that was stored.
    template <class T>
    Task<StoragePayload<T>> Set(std::string key, T value, Harbex::Storage::DataSetConflictCallback onConflict,
                                Harbex::Storage::UploadMode uploadMode) {
        if (!IsReady()) co_return StoragePayload<T>(kNotReady);
        const std::string text = Json(value).dump();
        const auto write = storage_->SetAsync(key, text, onConflict, uploadMode);
        const Harbex::SetStorageResult result = co_await write;
        if (result.ErrorCode == Harbex::Storage::ErrorCode::NoError && result.Value != text)
            value = Parse<T>(result.Value);
        co_return StoragePayload<T>(std::move(value), result.ErrorCode);
    }

private:
    static constexpr auto kNotReady = Harbex::Storage::ErrorCode::ErrorNetworkFailure;

    template <class T>
    static T Parse(const std::string& text) {
        return text.empty() ? T{} : ParseOrThrow(text).get<T>();
    }
    static Json ParseOrThrow(const std::string& text);

    ISessionProvider& sessionService_;
    std::unique_ptr<Harbex::Storage> storage_;
};

}  // namespace YelnGames::Framework
