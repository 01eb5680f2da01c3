/*
 * Draws content to a PNG, with one picture for each requested turn, side by side. Run builds a
 * stage from the arguments, applies the changes to nodes and materials, steps the engine, and then
 * places the camera. Aim gives the point that the camera circles, and the captures are joined into
 * one sheet. The order matters: the framing measures the stage as the last step left it, and no
 * step follows that could move things again.
 */
#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "engine/host/screen.h"
#include "engine/render/box_math.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/virtual_camera.h"
#include "tools/icons/icon_capture.h"
#include "tools/studio/command.h"
#include "tools/studio/command_support.h"
#include "tools/studio/stage.h"

namespace Studio {
namespace {

using namespace Engine;

// Leaves 12 percent of extra room around the subject.
constexpr float kFramingMargin = 1.12f;

// Needs exactly three numbers. With another count the first pass of the loop already throws,
// before parts is indexed.
Vec3 ParsePoint(std::string_view text) {
    const auto parts = Split(text, ',');
    Vec3 point;
    for (int axis = 0; axis < point.length(); ++axis) {
        const auto number = parts.size() == 3 ? ParseNumber<float>(parts[axis]) : std::nullopt;
        if (!number) throw std::runtime_error(fmt::format("\"{}\" is no point such as 0,1.5,-9", text));
        point[axis] = *number;
    }
    return point;
}

// Empty when there are no mesh renderers. The union begins with the first renderer's own box, so
// the origin is not drawn in when the content stands far from it.
std::optional<Bounds> BoundsOfMeshes(const Node& stage) {
    std::optional<Bounds> all;
    for (const MeshRenderer* renderer : stage.GetComponentsInChildren<MeshRenderer>()) {
        all = Union(all.value_or(renderer->WorldBounds()), renderer->WorldBounds());
    }
    return all;
}

// Needs at least one picture, and all of the size of the first. With a width of 540, column 1100
// of the sheet is column 20 of the picture at index 2.
Bitmap SideBySide(const std::vector<Bitmap>& pictures) {
    const int width = pictures.front().width;
    Bitmap sheet(width * static_cast<int>(pictures.size()), pictures.front().height);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) sheet.At(x, y) = pictures[x / width].At(x % width, y);
    }
    return sheet;
}

class RenderCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options
            .add_option("content", arguments_, "Scenes, templates or models, each perhaps with @x,y,z; then the PNG")
            ->required()
            ->expected(2, -1);
        options.add_option("--size", size_, "WxH")->capture_default_str();
        options.add_option("--camera", camera_, "The camera's x,y,z, or the name of a node whose view to take");
        options.add_option("--look-at", lookAt_, "The x,y,z that it looks at");
        options.add_option("--fov", fieldOfView_, "Vertical degrees")->check(CLI::Range(1, 170));
        options.add_option("--turn", turns_, "Degrees to walk round the subject; one picture for each")->delimiter(',');
        options.add_option("--tilt", tilt_, "Degrees to look down on it");
        options.add_option("--show", shown_, "Names of nodes to switch on")->delimiter(',');
        options.add_option("--hide", hidden_, "Names of nodes to switch off")->delimiter(',');
        options.add_option("--blend", blendWeights_, "Weights of every model's blend shapes, in order")->delimiter(',');
        options.add_option("--material", material_, "A material for every mesh, such as materials/skin_dark");
        options.add_flag("--icon", isIcon_, "Fills the picture, on a clear ground and with a white border");
        options.add_option("--frames", frames_, "Frames to run first")->check(CLI::PositiveNumber);
        options.add_option("--supersample", supersampling_, "1 is what a player sees")->check(CLI::Range(1, 4));
    }

    int Run() override {
        const auto size = Screen::ParseSize(size_);
        if (!size) throw std::runtime_error("--size must be like 540x960");
        Screen::SetSize(size->x, size->y);
        // Created before the Runtime, so errors logged while the engine starts count as well.
        const ErrorWatch errors;

        Runtime runtime;
        Node& stage = Node::Create("Stage");
        // A scene brings its own surroundings and an icon needs a clear ground, so the backdrop is
        // added in neither case.
        if (!isIcon_ && std::ranges::none_of(
                            arguments_, [](const auto& name) { return ContentPath(name).starts_with("scenes/"); })) {
            stage.AddComponent<Backdrop>();
        }
        for (const std::string& argument : std::span(arguments_).first(arguments_.size() - 1)) Place(argument, stage);
        Dress(stage);

        Camera* camera = Camera::Main();
        // Must be worked out before a camera is created below, or that new camera would pass for a
        // view that the content brought along.
        const bool hasView = camera || stage.GetComponentInChildren<VirtualCamera>();
        if (!camera) {
            camera = &Node::Create("Camera").AddComponent<Camera>();
            camera->GetNode().AddComponent<CameraDirector>();
        }
        // Runs after Dress, so that nodes switched on or off are already so during these frames.
        for (int i = 0; i < frames_; ++i) runtime.Step();

        const Vec3 focus = Aim(*camera, stage, hasView);
        Node& eye = camera->GetNode();
        // The tilt is applied once, before the turns, so each picture has the same one.
        eye.RotateAround(focus, eye.Right(), tilt_);
        std::vector<Bitmap> pictures;
        for (const float turn : turns_) {
            eye.RotateAround(focus, kUp, turn);
            // An icon is captured with CaptureIcon's own supersampling, so --supersample has no
            // effect on it.
            pictures.push_back(isIcon_ ? CaptureIcon(*camera) : RenderSystem::Get().Capture(supersampling_));
            // Undoes the turn, so that each angle counts from the same starting view: 0,90,180 are
            // three absolute angles and do not add up.
            eye.RotateAround(focus, kUp, -turn);
        }
        SideBySide(pictures).SavePng(arguments_.back());
        // The sheet has been saved by now, even if logged errors make the exit code 1.
        return errors.SawAny() ? 1 : 0;
    }

private:
    // Puts the content below a holder of its own, so that an offset such as @0,1,2 moves the
    // holder and leaves the content's own position alone.
    static void Place(std::string_view argument, Node& stage) {
        const auto at = argument.find('@');
        Node& holder = Node::Create("Holder", &stage);
        if (at != std::string_view::npos) holder.SetPosition(ParsePoint(argument.substr(at + 1)));
        PutOnStage(ContentPath(argument.substr(0, at)), holder);
    }

    static Node& Named(const Node& stage, const std::string& name) {
        Node* node = stage.FindDescendant(name);
        if (!node) throw std::runtime_error("there is no node \"" + name + "\"");
        return *node;
    }

    // Hiding comes after showing, so a node named in both lists ends up switched off. A name that
    // is not found throws.
    void Dress(const Node& stage) const {
        for (const std::string& name : shown_) Named(stage, name).SetActive(true);
        for (const std::string& name : hidden_) Named(stage, name).SetActive(false);
        for (MeshRenderer* renderer : stage.GetComponentsInChildren<MeshRenderer>()) {
            // The weights go by index, so the same list is applied to each renderer, whatever its
            // shapes are called.
            for (int i = 0; i < std::ssize(blendWeights_); ++i) renderer->SetBlendShapeWeight(i, blendWeights_[i]);
            if (!material_.empty()) renderer->SetSharedMaterial(Assets::Resource<Material>(ContentPath(material_)));
        }
    }

    /// Returns the point to walk round.
    Vec3 Aim(Camera& camera, const Node& stage, bool hasView) const {
        Node& eye = camera.GetNode();
        // Without meshes, a cube from -1 to 1 stands in, so that there is still something to
        // frame.
        const Bounds bounds = BoundsOfMeshes(stage).value_or(Bounds{Vec3(-1), Vec3(1)});
        const Vec3 focus = lookAt_.empty() ? bounds.Center() : ParsePoint(lookAt_);
        // A comma tells a point from a node's name, so a node with a comma in its name cannot be
        // chosen.
        const bool isPoint = camera_.find(',') != std::string::npos;

        if (!camera_.empty() && !isPoint) {
            const Node& view = Named(stage, camera_);
            eye.SetPosition(view.Position());
            eye.SetRotation(view.Rotation());
            if (auto* virtualCamera = view.GetComponent<VirtualCamera>()) camera.GetLens() = virtualCamera->GetLens();
        }
        // Comes after the lens of a named virtual camera is copied, so that --fov wins, and before
        // FramingDistance, which reads the angle.
        if (fieldOfView_ > 0) camera.GetLens().fieldOfView = fieldOfView_;
        if (isPoint) {
            eye.SetPosition(ParsePoint(camera_));
        } else if (camera_.empty() && !hasView) {
            // Backs away from the focus only when neither the user nor the content supplied a
            // view.
            eye.SetPosition(focus - kForward * FramingDistance(camera, bounds));
        }
        // A named node or the content's own view keeps its direction unless --look-at is given.
        // The focus is returned in either case, as the turns and the tilt need it.
        if (isPoint || !lookAt_.empty()) eye.LookAt(focus);
        return focus;
    }

    // Finds the distance at which the box fits both ways, by turning the width into an equivalent
    // height. For a box of 2 x 4 x 2, an aspect of 0.5625 and 60 degrees, the half height is
    // max(2, 1 / 0.5625) = 2, which gives 1.12 * 2 / 0.577 + 1, about 4.88. Adding half the depth
    // fits the near face, not just the middle.
    float FramingDistance(const Camera& camera, const Bounds& bounds) const {
        const Vec3 half = bounds.Size() / 2.f;
        const bool walksRound = turns_ != std::vector<float>{0};
        // When the camera walks round, the depth can become the width, so the larger of the two is
        // used.
        const float halfWidth = walksRound ? std::max(half.x, half.z) : half.x;
        const float halfHeight = std::max(half.y, halfWidth / camera.Aspect());
        return kFramingMargin * halfHeight / std::tan(glm::radians(camera.FieldOfView()) / 2) + half.z;
    }

    std::vector<std::string> arguments_;
    std::string size_ = "540x960";
    std::string camera_, lookAt_, material_;
    // Zero means not given, as the option accepts 1 to 170.
    float fieldOfView_ = 0;
    // The single 0 gives one picture from the starting view, and FramingDistance compares with it
    // to tell whether the camera walks round.
    std::vector<float> turns_{0};
    float tilt_ = 0;
    std::vector<std::string> shown_, hidden_;
    std::vector<float> blendWeights_;
    bool isIcon_ = false;
    int frames_ = 1;
    int supersampling_ = 1;
};

const CommandRegistration<RenderCommand> kRegistration("render", "Draws scenes, templates or models to a PNG file.");

}  // namespace
}  // namespace Studio
