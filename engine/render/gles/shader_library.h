#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/render/shader_values.h"

namespace Engine {

/// The values of one draw, most particular first. Entries may be null.
using ShaderScopes = std::span<const ShaderValues* const>;

const ShaderValues::Value* FindValue(ShaderScopes scopes, std::string_view name);

struct ShaderProgram {
    struct Uniform {
        std::string name;
        GLint location = 0;
        GLenum type = 0;
        GLint textureUnit = 0;
    };

    GLuint id = 0;  ///< 0 when it failed to build.
    std::vector<Uniform> uniforms;
};

/// Builds the files of assets/shaders on first use. A file that mentions `HAS_Foo` is built twice: with that macro
/// for the draws that give "_Foo" a value, and without it for the others.
class ShaderLibrary {
public:
    /// A shader that cannot be read or built is logged once.
    const ShaderProgram& Find(const std::string& name, ShaderScopes scopes);
    /// Builds the shader without its optional values, with each of them alone and with all of them, and throws
    /// ContentError at the first that fails. Needs a GL context.
    static void Check(const std::string& name);

private:
    struct Source {
        std::string text;
        std::vector<std::string> optionalValues;
        std::map<std::uint32_t, ShaderProgram> variants;  ///< By one bit for each of `optionalValues`.
    };

    static Source Read(const std::string& name);

    std::map<std::string, Source> sources_;
};

}  // namespace Engine
