#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.h"

namespace Engine {

class Texture;

/// Values for a shader's uniforms, by name. Colours arrive in the shader as they are, in sRGB.
class ShaderValues {
public:
    using Value = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>>;

    void Set(std::string_view name, Value value) {
        for (auto& [key, stored] : values_) {
            if (key != name) continue;
            stored = std::move(value);
            return;
        }
        values_.emplace_back(name, std::move(value));
    }

    void Erase(std::string_view name) {
        std::erase_if(values_, [name](const auto& entry) { return entry.first == name; });
    }

    const Value* Find(std::string_view name) const {
        for (const auto& [key, stored] : values_) {
            if (key == name) return &stored;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, Value>> values_;
};

}  // namespace Engine
