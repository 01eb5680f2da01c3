#include "framework/privacy/tcf/tcf_types.h"

#include "engine/base/log.h"
#include "framework/backend/client/errors.h"

namespace Harbex::TcfConsent {

bool IsKnown(ErrorCode code) {
    return code == ErrorCode::Native || !EnumName(code).empty();
}

std::string NameOf(ErrorCode code) {
    return code == ErrorCode::Native ? "Native" : CodeName(code);
}

std::string DebugSettings::ToString() const {
    return fmt::format("DebugSettings (IsChild: {}, IsConsentLocation: {}, EnableBackups: {}, ClearData: {})", IsChild,
                       IsConsentLocation, EnableBackups, ClearData);
}

void Log::Error(std::string_view message) {
    Engine::Log::Error("[{}]: {}", Tag, message);
}

void Log::Warn(std::string_view message) {
    Engine::Log::Warning("[{}]: {}", Tag, message);
}

void Log::Info(std::string_view message) {
    if (IsEnabled) Engine::Log::Info("[{}]: {}", Tag, message);
}

}  // namespace Harbex::TcfConsent
