/*
 * Builds materials from authored data and answers typed reads of their properties. Loading opens
 * the document, settles the shader first, then hands the members whose names begin with an
 * underscore to a step that picks the stored type from the kind of value. Reads look at the
 * material's own values, then at one shared table of defaults, then at the caller's fallback.
 */
#include "engine/render/material.h"

#include "engine/assets/read_value.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Colours end up as vectors, because `SetColor` stores a `Vec4`; "#..." and a four-number array
// therefore fill the same kind of slot.
void ReadProperty(const std::string& name, const Source& source, Material& material) {
    if (source.IsNumber()) {
        material.SetFloat(name, Read<float>(source));
    } else if (source.IsArray()) {
        const auto numbers = Read<std::vector<float>>(source);
        // This has to come before the copy, which would write past the four floats of `vector` if
        // given more.
        if (numbers.size() < 2 || numbers.size() > 4) source.Fail("needs two to four numbers");
        // Components left out keep these values: [2, 3] becomes (2, 3, 0, 1).
        Vec4 vector(0, 0, 0, 1);
        std::ranges::copy(numbers, &vector.x);
        material.SetVector(name, vector);
    } else if (source.String().starts_with('#')) {
        material.SetColor(name, Read<Color>(source));
    } else {
        material.SetTexture(name, Read<std::shared_ptr<Texture>>(source));
    }
}

std::shared_ptr<Material> ReadMaterial(const Source& source) {
    const auto shader = source.Find("shader");
    if (shader && !Assets::Find("shaders/" + shader->String() + ".glsl")) shader->Fail("there is no such shader");
    auto material = shader ? std::make_shared<Material>(shader->String()) : std::make_shared<Material>();

    for (const auto& [name, member] : source.Members()) {
        // "shader" passes through all the branches without an error, since it was used above.
        if (name.starts_with('_')) {
            ReadProperty(name, member, *material);
        } else if (name == "blend") {
            material->SetBlend(Read<BlendMode>(member));
        } else if (name == "cull") {
            material->SetCull(Read<CullMode>(member));
        } else if (name == "depthTest") {
            material->SetDepthTest(member.Bool());
        } else if (name != "shader") {
            member.Fail("is not a field of a material; properties begin with an underscore");
        }
    }
    return material;
}

}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& path) {
    const auto document = Assets::Document(path);
    const Source::Origin origin{path + ".json"};
    return ReadMaterial(Source(*document, origin));
}

void ReadValue(const Source& source, std::shared_ptr<Material>& value) {
    if (source.IsObject()) {
        value = ReadMaterial(source);
    } else {
        // The explicit template argument keeps this from choosing the present overload again and
        // recursing without end.
        ReadValue<Material>(source, value);
    }
}

const ShaderValues& Material::DefaultValues() {
    // Built on the first call and then shared by all materials, so the returned reference stays
    // valid.
    static const ShaderValues defaults = [] {
        ShaderValues values;
        values.Set("_BaseColor", Vec4(1));
        values.Set("_Alpha_Mul", 1.f);
        values.Set("_Multiply", 1.f);
        values.Set("_UvTransform", Vec4(1, 1, 0, 0));
        return values;
    }();
    return defaults;
}

// The type has to match as well as the name: a property set as a float and read as a vector gives
// `fallback`, not the default. `std::get_if` takes a null pointer, which covers a name found in
// neither table.
template <class T>
T Material::Get(std::string_view name, T fallback) const {
    const ShaderValues::Value* value = values_.Find(name);
    const T* typed = std::get_if<T>(value ? value : DefaultValues().Find(name));
    return typed ? *typed : fallback;
}

float Material::GetFloat(std::string_view name) const {
    return Get(name, 0.f);
}

Vec4 Material::GetVector(std::string_view name) const {
    return Get(name, Vec4(0));
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Get(name, std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (texture) {
        values_.Set(name, std::move(texture));
    } else {
        // Erasing, rather than storing null, lets `Blend` test for a texture by the presence of
        // its name.
        values_.Erase(name);
    }
}

BlendMode Material::Blend() const {
    if (blend_ != BlendMode::Opaque) return blend_;
    // A base colour with alpha 0.5 is enough to turn an opaque material to `Alpha`.
    const bool seeThrough = BaseColor().a < 1 || GetFloat("_Alpha_Mul") < 1 || values_.Find("_AlphaTexture");
    return seeThrough ? BlendMode::Alpha : BlendMode::Opaque;
}

}  // namespace Engine
