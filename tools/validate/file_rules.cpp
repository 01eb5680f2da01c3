#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/host/window.h"
#include "engine/render/bitmap.h"
#include "engine/render/gles/shader_library.h"
#include "engine/scene/scene.h"
#include "tools/validate/content_survey.h"

namespace Studio {
namespace {

using namespace Engine;

constexpr std::string_view kShaderFolder = "shaders/";

/// Runs `check`, and reports the file that it refuses.
template <class Check>
void Refused(ContentSurvey& survey, const std::string& file, Check&& check) {
    try {
        std::forward<Check>(check)();
    } catch (const ContentError& error) {
        survey.Report(std::string_view(error.what()));
    } catch (const std::exception& error) {
        survey.Report(file, "", error.what());
    }
}

/// The game starts with the scene that build.json names first.
void CheckBuild(ContentSurvey& survey) {
    Refused(survey, "build.json", [&] {
        const std::string first = Scenes::BuildList().front();
        const std::string path = std::filesystem::path(first).replace_extension();
        if (!path.starts_with("scenes/") || !Assets::HasDocument(path)) {
            survey.Report("build.json", "firstScene", "there is no scene " + path);
        }
    });
}

/// A picture is decoded when it is first drawn, and a sound when its scene loads: each only once the player is there.
void CheckPicturesAndSounds(ContentSurvey& survey) {
    for (const std::string& path : Assets::List("", ".png")) {
        Refused(survey, path + ".png", [&] { Bitmap::Load(Assets::Locate(path + ".png")); });
    }
    for (const std::string& path : Assets::List("", ".wav")) {
        Refused(survey, path + ".wav", [&] { AudioClip::Load(path); });
    }
}

/// The shader files that others include, by path: parts rather than shaders.
std::set<std::string> IncludedShaders(const std::vector<std::string>& paths) {
    static constexpr std::string_view kInclude = "#include \"";
    std::set<std::string> included;
    for (const std::string& path : paths) {
        const std::string text = ReadFile(Assets::Locate(path + ".glsl")).value_or("");
        for (auto at = text.find(kInclude); at != std::string::npos; at = text.find(kInclude, at + 1)) {
            const auto first = at + kInclude.size();
            const std::string name = text.substr(first, text.find('"', first) - first);
            included.insert(std::string(kShaderFolder) + std::filesystem::path(name).replace_extension().string());
        }
    }
    return included;
}

/// Builds each shader, which the game does only when something first draws with it.
void CheckShaders(ContentSurvey& survey) {
    std::optional<Window> context;
    try {
        context.emplace(WindowOptions{.title = "validate", .offscreen = true});
    } catch (const DisplayError& error) {
        Log::Warning("The shaders are not built: {}", error.what());
        return;
    }
    const std::vector<std::string> paths = Assets::List(kShaderFolder, ".glsl");
    const std::set<std::string> parts = IncludedShaders(paths);
    for (const std::string& path : paths) {
        if (parts.contains(path)) continue;
        Refused(survey, path + ".glsl", [&] { ShaderLibrary::Check(path.substr(kShaderFolder.size())); });
    }
}

const RuleRegistration kRules{CheckBuild, CheckPicturesAndSounds, CheckShaders};

}  // namespace
}  // namespace Studio
