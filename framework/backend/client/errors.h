#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/enums.h"
#include "framework/prelude.h"

namespace Harbex {

/// The name of an error code, or its digits when it has none.
template <class Code>
std::string CodeName(Code code) {
    const std::string_view name = EnumName(code);
    return name.empty() ? std::to_string(static_cast<int>(code)) : std::string(name);
}

/// The object's state does not allow the call.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ObjectDisposedError : public InvalidOperationError {
public:
    explicit ObjectDisposedError(std::string_view typeName)
        : InvalidOperationError(fmt::format("Cannot access a disposed object: {}", typeName)) {}
};

/// A request got no answer: the network failed, or its address is in back-off.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `std::invalid_argument` unless every callback is given.
template <class... Callbacks>
void RequireCallbacks(const Callbacks&... callbacks) {
    if (!(static_cast<bool>(callbacks) && ...)) throw std::invalid_argument("A callback is missing");
}

}  // namespace Harbex
