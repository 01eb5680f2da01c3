/*
 * Turns shader files into linked GL programs. Find reads a file once, with its includes put in
 * place, collects the values it tests for, and builds or reuses the variant that matches the ones
 * the scopes provide. The same text is compiled for both stages, told apart by macros placed
 * before it. Failures are thrown as ContentError: Find runs the steps that can throw under
 * Guarded, while Check lets the errors reach its caller.
 */
#include "engine/render/gles/shader_library.h"

#include <sstream>

#include "engine/assets/assets.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace Engine {
namespace {

constexpr int kDeepestInclude = 8;
constexpr std::string_view kInclude = "#include \"";
constexpr std::string_view kOptionalMark = "HAS_";

// Replaces each include line with the text of the file it names. The limit ends the recursion when
// files include each other: the outermost file has depth 0, and depth 9 throws.
std::string ReadWithIncludes(const std::string& file, int depth) {
    if (depth > kDeepestInclude) throw ContentError(file, "#include", "is nested too deeply");
    const auto text = ReadFile(Assets::Locate(file));
    if (!text) throw ContentError(file, "", "cannot be read");

    std::string expanded;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // Only a directive at the very start of a line counts; an indented one stays in the text
        // as it is.
        if (line.starts_with(kInclude)) {
            const std::string name = line.substr(kInclude.size(), line.rfind('"') - kInclude.size());
            line = ReadWithIncludes("shaders/" + name, depth + 1);
        }
        expanded += line + '\n';
    }
    return expanded;
}

template <class GetLog>
std::string InfoLog(GetLog getLog, GLuint object) {
    // A longer log is cut to 2047 characters and the closing zero.
    std::array<char, 2048> log{};
    getLog(object, log.size(), nullptr, log.data());
    return log.data();
}

void AttachStage(GLuint program, GLenum stage, const std::string& name, const std::string& text) {
    const bool vertex = stage == GL_VERTEX_SHADER;
    // GLSL wants the version before everything else, so all macros come after it. VARYING becomes
    // `out` in the vertex stage and `in` in the fragment stage, which lets one declaration serve
    // both.
    const std::string source =
        fmt::format("#version 300 es\nprecision highp float;\n#define {}\n#define VARYING {}\n{}",
                    vertex ? "VERTEX" : "FRAGMENT", vertex ? "out" : "in", text);
    const char* characters = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and goes with its program, so its status and
    // log can still be read below.
    glDeleteShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw ContentError(name, vertex ? "VERTEX" : "FRAGMENT", InfoLog(glGetShaderInfoLog, shader));
}

ShaderProgram Build(const std::string& name, const std::string& text) {
    ShaderProgram program{glCreateProgram()};
    AttachStage(program.id, GL_VERTEX_SHADER, name, text);
    AttachStage(program.id, GL_FRAGMENT_SHADER, name, text);
    glLinkProgram(program.id);
    GLint linked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) throw ContentError(name, "", InfoLog(glGetProgramInfoLog, program.id));

    // glUniform1i acts on the program in use, so this must come before the samplers are given
    // their units.
    glUseProgram(program.id);
    GLint count = 0, nextUnit = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> uniformName{};
        ShaderProgram::Uniform& uniform = program.uniforms.emplace_back();
        GLint size = 0;
        glGetActiveUniform(program.id, i, uniformName.size(), nullptr, &size, &uniform.type, uniformName.data());
        uniform.name = uniformName.data();
        uniform.location = glGetUniformLocation(program.id, uniformName.data());
        if (uniform.type == GL_SAMPLER_2D) {
            // Each sampler keeps its own unit for the life of the program, so a draw only has to
            // bind textures to these units.
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
    }
    return program;
}

std::string FileOf(const std::string& shader) {
    return "shaders/" + shader + ".glsl";
}

/// The values, such as "_MainTex", that the text tests for with `HAS_`, in order of first mention.
std::vector<std::string> OptionalValuesOf(const std::string& text) {
    std::vector<std::string> values;
    for (auto at = text.find(kOptionalMark); at != std::string::npos; at = text.find(kOptionalMark, at + 1)) {
        // Starts at the underscore that ends the mark, so "HAS_MainTex" yields "_MainTex", the
        // name under which the value is looked up.
        const auto first = text.begin() + at + kOptionalMark.size() - 1;
        std::string value(
            first, std::find_if(first, text.end(), [](unsigned char c) { return !std::isalnum(c) && c != '_'; }));
        // Repeats are dropped because each value stands for one bit of the variant's key.
        if (std::ranges::count(values, value) == 0) values.push_back(std::move(value));
    }
    return values;
}

std::string Defines(const std::vector<std::string>& values) {
    std::string text;
    // The value brings its own underscore: "_MainTex" gives "#define HAS_MainTex".
    for (const std::string& value : values) text += "#define HAS" + value + '\n';
    return text;
}

}  // namespace

const ShaderValues::Value* FindValue(ShaderScopes scopes, std::string_view name) {
    for (const ShaderValues* scope : scopes) {
        if (const auto* value = scope ? scope->Find(name) : nullptr) return value;
    }
    return nullptr;
}

ShaderLibrary::Source ShaderLibrary::Read(const std::string& name) {
    Source source;
    // If reading fails, the text stays empty. It then has no optional values, and Find builds
    // nothing from it.
    Guarded([&] { source.text = ReadWithIncludes(FileOf(name), 0); });
    source.optionalValues = OptionalValuesOf(source.text);
    return source;
}

void ShaderLibrary::Check(const std::string& name) {
    const std::string text = ReadWithIncludes(FileOf(name), 0);
    const std::vector<std::string> optional = OptionalValuesOf(text);
    // Two optional values make four builds: none, both, and each alone.
    std::vector<std::vector<std::string>> variants{{}, optional};
    for (const std::string& value : optional) variants.push_back({value});
    for (const auto& present : variants) glDeleteProgram(Build(FileOf(name), Defines(present) + text).id);
}

const ShaderProgram& ShaderLibrary::Find(const std::string& name, ShaderScopes scopes) {
    auto found = sources_.find(name);
    if (found == sources_.end()) found = sources_.emplace(name, Read(name)).first;
    Source& source = found->second;

    // The first value mentioned ends up in the highest bit: of two values, the first alone gives
    // binary 10. The key has room for 32 values.
    std::uint32_t present = 0;
    for (const std::string& value : source.optionalValues)
        present = present << 1 | (FindValue(scopes, value) != nullptr);

    // The new entry starts with id 0 and stays in the map if the build fails, so a broken variant
    // is not built again on every draw.
    const auto [variant, isNew] = source.variants.try_emplace(present);
    if (isNew && !source.text.empty()) {
        std::vector<std::string> present;
        std::ranges::copy_if(source.optionalValues, std::back_inserter(present),
                             [scopes](const std::string& value) { return FindValue(scopes, value); });
        Guarded([&, &program = variant->second] { program = Build(FileOf(name), Defines(present) + source.text); });
    }
    return variant->second;
}

}  // namespace Engine
