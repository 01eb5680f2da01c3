/*
 * Holds the logging that the TCF code shares, together with the text forms of its error codes and
 * debug settings. The three Log methods end in Write, which adds the tag; only Info depends on the
 * switch.
 */
#include "framework/privacy/tcf/tcf_types.h"

#include "engine/base/log.h"
#include "framework/backend/client/errors.h"

namespace Harbex::TcfConsent {
namespace {

void Write(LogLevel level, std::string_view message, const std::exception* cause) {
    Engine::Log::Write(level, fmt::format("[{}]: {}", Log::Tag, message));
    if (cause) Engine::Log::Write(level, cause->what());
}

}  // namespace

// A number outside the enumeration has an empty name: 5 is DialogAlreadyShowing and known, 42 is
// not.
bool IsKnown(ErrorCode code) {
    return !EnumName(code).empty();
}

std::string NameOf(ErrorCode code) {
    return CodeName(code);
}

std::string DebugSettings::ToString() const {
    return fmt::format("DebugSettings (IsChild: {}, IsConsentLocation: {}, EnableBackups: {}, ClearData: {})", IsChild,
                       IsConsentLocation, EnableBackups, ClearData);
}

void Log::Error(std::string_view message, const std::exception* cause) {
    Write(LogLevel::Error, message, cause);
}

void Log::Warn(std::string_view message, const std::exception* cause) {
    Write(LogLevel::Warning, message, cause);
}

void Log::Info(std::string_view message, const std::exception* cause) {
    if (IsEnabled) Write(LogLevel::Info, message, cause);
}

}  // namespace Harbex::TcfConsent
