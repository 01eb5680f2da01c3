#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/shader_values.h"

namespace Engine {

class Source;

enum class CullMode { Back, Front, None };

/// A shader from assets/shaders with values for its named properties. Copying one makes an instance of it.
/// docs/rendering.md lists the shaders and their properties.
class Material {
public:
    explicit Material(std::string shader = "toy") : shader_(std::move(shader)) {}

    /// For `Assets::Resource`.
    static std::shared_ptr<Material> Load(const std::string& path);

    const std::string& Shader() const { return shader_; }
    const ShaderValues& Values() const { return values_; }
    /// What `Values` falls back on: white for "_BaseColor", 1 for "_Multiply", and so on.
    static const ShaderValues& DefaultValues();

    /// A property that is neither set nor has a default reads as zero.
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { values_.Set(name, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vec4 value) { values_.Set(name, value); }
    void SetColor(std::string_view name, Color value) { SetVector(name, value.ToVec4()); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    Color BaseColor() const { return GetColor("_BaseColor"); }
    void SetBaseColor(Color color) { SetColor("_BaseColor", color); }

    /// The authored mode; an opaque material blends all the same while it is faded or has an "_AlphaTexture".
    BlendMode Blend() const;
    void SetBlend(BlendMode blend) { blend_ = blend; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) { cull_ = cull; }
    /// False draws it over whatever was drawn before.
    bool DepthTest() const { return depthTest_; }
    void SetDepthTest(bool test) { depthTest_ = test; }

private:
    template <class T>
    T Get(std::string_view name, T fallback) const;

    std::string shader_;
    ShaderValues values_;
    BlendMode blend_ = BlendMode::Opaque;
    CullMode cull_ = CullMode::Back;
    bool depthTest_ = true;
};

/// The path of a shared material, or one written in place.
void ReadValue(const Source& source, std::shared_ptr<Material>& value);

}  // namespace Engine
