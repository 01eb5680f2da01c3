#pragma once

#include <map>
#include <typeindex>

#include "engine/assets/assets.h"

namespace Engine {

/// What `Assets` remembers for one runtime.
struct AssetStore {
    AssetStore();

    std::vector<std::filesystem::path> folders;
    std::map<std::string, std::shared_ptr<const Json>> defined;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> resources;
    std::map<std::string, std::unique_ptr<DataAsset>> data;
    /// Assets that failed half-way. Others may already point to them.
    std::vector<std::unique_ptr<DataAsset>> broken;
};

}  // namespace Engine
