#pragma once

#include <string>

namespace Engine {

/// Where this run's backend is. The application binds one in the root container; what is empty here is left to the
/// framework's settings.
struct BackendAddress {
    std::string url;
    std::string clientId;
    std::string clientSecret;
};

}  // namespace Engine
