/*
 * Brings the tools' icons up to date or, when models are named, photographs those with a rig. For
 * the second job a template supplies a RenderAutomizer, the models are placed below its node, and
 * Export takes it through generating, snapshots, recolouring and writing. After that each
 * generated datum can have its margins logged or its fit drawn.
 */
#include "engine/assets/source.h"
#include "engine/host/screen.h"
#include "engine/scene/runtime.h"
#include "tools/icons/automizer_gizmos.h"
#include "tools/icons/tool_icons.h"
#include "tools/studio/command.h"
#include "tools/studio/command_support.h"
#include "tools/studio/stage.h"

namespace Studio {
namespace {

class IconsCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        auto* models = options.add_option("models", models_,
                                          "Models or templates, each written as NAME_SnapShot.png. Without any, the "
                                          "icons of all tools are brought up to date");
        options.add_option("--output", output_, "The folder for the pictures")->required();
        options.add_option("--cache", cache_, "A folder of results that builds share")->envname("SANAVEL_BAKE_CACHE");
        // This and the options below need models, because they act on Photograph and would do
        // nothing for the tool icons.
        options.add_option("--rig", rig_, "A template with a RenderAutomizer")->capture_default_str()->needs(models);
        options.add_option("--size", size_, "The side of a picture, in pixels")
            ->capture_default_str()
            ->check(CLI::Range(64, 4096))
            ->needs(models);
        options.add_option("--hue", hue_, "Recolours through a curve, such as [[0,0.5],[1,1]]")->needs(models);
        options.add_option("--saturation", saturation_, "The same for the saturation")->needs(models);
        options.add_option("--value", value_, "The same for the brightness")->needs(models);
        options.add_flag("--distances", logsDistances_, "Logs each picture's margins")->needs(models);
        options.add_flag("--gizmos", drawsGizmos_, "Also writes NAME_Gizmos.png, which shows the fit")->needs(models);
    }

    int Run() override {
        // Created before the choice of job, since baking tool icons needs a running engine just as
        // the photographs do.
        const Runtime runtime;
        return models_.empty() ? PrintReport(BakeToolIcons(output_, cache_)) : Photograph();
    }

private:
    int Photograph() const {
        // The screen is set to a square of the wanted side before the rig is created, so the rig
        // never sees another size from this command.
        Screen::SetSize(size_, size_);
        auto* automizer = Instantiate(Template(rig_)).GetComponentInChildren<RenderAutomizer>();
        if (!automizer) throw std::runtime_error(rig_ + " has no RenderAutomizer");
        for (const std::string& path : models_) {
            // The models become children of the automizer's node. Each is named after the last
            // part of its path, so models/foot/sole becomes sole, and two paths with the same last
            // part get the same name.
            Instantiate(TemplateShowing(path), &automizer->GetNode()).SetName(std::filesystem::path(path).filename());
        }

        // The exit code depends on the errors logged during Export; the loop below does not alter
        // it.
        const bool isExported = Export(*automizer);
        for (const auto& datum : automizer->GeneratedData()) {
            // Either logs the margins or activates the datum, not both. The gizmo picture is taken
            // within the same pass, before the next datum has its turn.
            logsDistances_ ? datum.DebugDistances() : datum.Activate();
            if (drawsGizmos_) CaptureGizmos(*automizer).SavePng(output_ / (datum.Name() + "_Gizmos.png"));
        }
        return isExported ? 0 : 1;
    }

    // Keeps the automizer's steps in order: the data is generated, the snapshots are taken, the
    // curves are set on the snapshot data, and Override runs before the export. The watch exists
    // from the first step on, so an error logged in any of them makes the result false.
    bool Export(RenderAutomizer& automizer) const {
        const ErrorWatch errors;
        automizer.GenerateData();
        automizer.TakeSnapShots();
        for (auto& datum : automizer.SnapShotData()) {
            // The returned flag says whether to use the curve. Without the option the flag is
            // cleared and the curve itself is left as it was.
            datum.useHueCurve = ReadCurve("--hue", hue_, datum.hueCurve);
            datum.useSaturationCurve = ReadCurve("--saturation", saturation_, datum.saturationCurve);
            datum.useValueCurve = ReadCurve("--value", value_, datum.valueCurve);
        }
        automizer.Override();
        automizer.SetExportPath(output_);
        automizer.Export();
        return !errors.SawAny();
    }

    /// False when the option is not given.
    static bool ReadCurve(const std::string& option, const std::string& text, AnimationCurve& curve) {
        if (text.empty()) return false;
        // Text that is not valid JSON is wrapped as a JSON string rather than rejected here, so
        // that ReadValue is the one to deal with it.
        const Json keys = ParseJson(text).value_or(Json(text));
        // Carries the option's name, as there is no file that the value comes from.
        const Source::Origin origin{option};
        ReadValue(Source(keys, origin), curve);
        return true;
    }

    std::vector<std::string> models_;
    std::filesystem::path output_, cache_;
    std::string rig_ = kIconRig;
    int size_ = kIconRigPixels;
    std::string hue_, saturation_, value_;
    bool logsDistances_ = false;
    bool drawsGizmos_ = false;
};

const CommandRegistration<IconsCommand> kRegistration(
    "icons", "Renders the tools' icons, or those of other models: centred, outlined and transparent");

}  // namespace
}  // namespace Studio
