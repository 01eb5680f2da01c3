/*
 * Opens the client-wide cloud storage once the login is ready, and checks stored text before the
 * header's templates convert it.
 */
#include "framework/backend/harbex_storage_service.h"

#include "framework/backend/session_contracts.h"

namespace YelnGames::Framework {

Task<> HarbexStorageService::Init() {
    co_await WaitUntilReady(sessionService_);
    // A repeated or overlapping call keeps the storage that is already open.
    if (IsReady()) co_return;
    storage_ =
        std::make_unique<Harbex::Storage>(sessionService_.Get().GetAdaptee(), Harbex::Storage::Scope::ScopeClientWide);
}

Json HarbexStorageService::ParseOrThrow(const std::string& text) {
    std::optional<Json> json = ParseJson(text);
    if (!json) throw std::invalid_argument("The stored value is not JSON");
    return std::move(*json);
}

}  // namespace YelnGames::Framework
