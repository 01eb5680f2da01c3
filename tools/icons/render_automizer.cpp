/*
 * Frames models for an orthographic camera and photographs them. For each child, GenerateData sets
 * the camera by the model's box, takes a trial picture, and uses its empty margins to move the
 * model and tighten the view. TakeSnapShots then shows the kept models one by one and stores their
 * pictures, which Override can outline and Export saves. The camera, its parent and
 * singleSnapShot_ are shared by the models, so Activate aims the camera again whenever the model
 * changes.
 */
#include "tools/icons/render_automizer.h"

#include "engine/assets/fields.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/render/box_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/core/extensions/color_extensions.h"

namespace Studio {
namespace {

/// Keeps a face that lies exactly on the bounds from being clipped.
constexpr float kClipSlack = 0.01f;

BoxCorners CornersOf(const Bounds& box, const Node& space) {
    BoxCorners corners;
    for (int dir = 0; dir < kBoundDirCount; ++dir) {
        corners[dir] = space.TransformPoint(box.Center() + RenderAutomizer::GetCornerOffset(dir, box.Size() / 2.f));
    }
    return corners;
}

/// The box of `first`, grown to hold the model's other meshes: both blades of a pair of scissors.
BoxCorners CornersOfModel(const Node& model, const MeshRenderer& first) {
    Bounds box = first.LocalBounds();
    for (const MeshRenderer* other : model.GetComponentsInChildren<MeshRenderer>()) {
        if (other == &first) continue;
        // Goes through world space into the first mesh's space, where each corner widens the box
        // as a box of no size.
        const BoxCorners corners = RenderAutomizer::GetWorldPoints(*other);
        for (const Vec3& point : RenderAutomizer::GetLocalPoints(first.GetNode(), corners)) {
            box = Union(box, {point, point});
        }
    }
    return CornersOf(box, first.GetNode());
}

/// The points on `axis` that are level with the lowest and the highest corner.
std::pair<Vec3, Vec3> ExtremesAlong(Vec3 axis, const BoxCorners& corners) {
    const auto level = [axis](Vec3 corner) { return glm::dot(corner, axis); };
    const auto [lowest, highest] = std::ranges::minmax(corners, {}, level);
    // These lie on the line through the world origin, not on the corners: with axis (1, 0, 0) and
    // corners from x = -1 to 3 they are (-1, 0, 0) and (3, 0, 0). The axis must have unit length.
    return {axis * level(lowest), axis * level(highest)};
}

}  // namespace

REGISTER_TYPE(RenderAutomizer);

void RenderAutomizer::Describe(Fields<RenderAutomizer>& f) {
    f.Required("camParent", &RenderAutomizer::camParent_);
    f.Required("cam", &RenderAutomizer::cam_);
    f.Optional("camDistance", &RenderAutomizer::camDistance_);
    f.Optional("fitPosition", &RenderAutomizer::fitPosition_);
    f.Optional("fitScale", &RenderAutomizer::fitScale_);
    f.Optional("sideDistancePixels", &RenderAutomizer::sideDistancePixels_);
    f.Optional("exportPath", &RenderAutomizer::exportPath_);
    f.Optional("getSnapShotCustom", &RenderAutomizer::getSnapShotCustom_);
    f.Optional("generateOutline", &RenderAutomizer::generateOutline_);
    f.Optional("outlineColor", &RenderAutomizer::outlineColor_);
    f.Optional("outlineDistance", &RenderAutomizer::outlineDistance_);
    f.Optional("createCustomOnClick", &RenderAutomizer::createCustomOnClick_);
    f.Optional("gizmoIndex", &RenderAutomizer::gizmoIndex_);
}

void RenderAutomizer::GenerateData() {
    generatedData_.clear();
    cam_->GetNode().SetLocalPosition(-cam_->GetNode().Forward() * camDistance_);
    // All are hidden before the loop, so that each trial picture holds one model.
    for (Node* child : GetNode().Children()) child->SetActive(false);
    for (Node* child : GetNode().Children()) {
        // Inactive nodes must be included, as the children have just been hidden. With no mesh the
        // child itself is passed on, and Generate logs it and returns none.
        const auto* first = child->GetComponentInChildren<MeshRenderer>(Inactive::Include);
        if (auto datum = GeneratedDatum::Generate(*this, *child, first ? first->GetNode() : *child)) {
            generatedData_.push_back(*std::move(datum));
        }
    }
    ActivateFirst();
}

void RenderAutomizer::TakeSnapShots() {
    snapShotData_.clear();
    for (const GeneratedDatum& datum : generatedData_) {
        datum.Activate();
        // Activate has just renewed singleSnapShot_, so this copies the picture of the current
        // model.
        snapShotData_.push_back(SnapShotDatum::Generate({datum.Name() + "_SnapShot", singleSnapShot_.pixels}));
    }
    ActivateFirst();
}

void RenderAutomizer::ActivateFirst() const {
    if (!generatedData_.empty()) generatedData_.front().Activate();
}

void RenderAutomizer::Override() {
    for (SnapShotDatum& datum : snapShotData_) {
        datum.getSnapShotCustom = getSnapShotCustom_;
        datum.generateOutline = generateOutline_;
        datum.outlineColor = outlineColor_;
        datum.outlineDistance = outlineDistance_;
        // Comes after the settings it reads. When getSnapShotCustom_ is set without this, the copy
        // stays empty until GenerateCustom is called, and Export logs that instead of writing a
        // file.
        if (createCustomOnClick_) datum.GenerateCustom();
    }
}

void RenderAutomizer::Export() const {
    for (const SnapShotDatum& datum : snapShotData_) {
        const std::string file = datum.Name() + ".png";
        if (!IsPlainFileName(file) || datum.Name().find("..") != std::string::npos) {
            Log::Error("\"{}\" cannot be the name of a file", datum.Name());
        } else if (datum.SnapShot().pixels.pixels.empty()) {
            Log::Error("The custom copy of {} has not been generated", datum.Name());
        } else {
            Guarded([&] { datum.SnapShot().pixels.SavePng(std::filesystem::path(exportPath_) / file); });
        }
    }
}

SnapShotTexture RenderAutomizer::Snapshot(bool bilinear) const {
    cam_->SetBackground({0, 0, 0, 0});
    return {.pixels = RenderSystem::Get().Capture(*cam_), .bilinear = bilinear};
}

int RenderAutomizer::DistanceToPixels(float distance, float screenSize, float camSize) {
    return ToInt(distance * screenSize / camSize);
}

float RenderAutomizer::PixelToDistance(float pixels, float screenSize, float camSize) {
    // 64 pixels of 512 in a view 4 units wide are 0.5. Testing for zero also avoids 0 / 0 when the
    // screen size is zero.
    return pixels == 0 ? 0 : pixels / screenSize * camSize;
}

BoxCorners RenderAutomizer::GetWorldPoints(const Renderer& renderer) {
    return CornersOf(renderer.LocalBounds(), renderer.GetNode());
}

Vec3 RenderAutomizer::GetCornerOffset(int dir, Vec3 extents) {
    if (dir < 0 || dir >= kBoundDirCount) return Vec3(0);
    // One bit of `dir` decides each axis: 2 is left, 4 is down, 1 is back. DRB is 5, so x stays
    // positive while y and z turn negative.
    const auto sign = [dir](BoundDir opposite) { return dir & static_cast<int>(opposite) ? -1.f : 1.f; };
    return extents * Vec3(sign(BoundDir::ULF), sign(BoundDir::DRF), sign(BoundDir::URB));
}

std::vector<Vec3> RenderAutomizer::GetLocalPoints(const Node& transform, std::span<const Vec3> points) {
    std::vector<Vec3> local;
    for (const Vec3& point : points) local.push_back(transform.InverseTransformPoint(point));
    return local;
}

// Works in two passes: the box gives a first framing, and the margins of a picture taken with it
// give the final one. The extents are not measured again after Fit, so the camera keeps its centre
// and the model moves into it.
auto RenderAutomizer::GeneratedDatum::Generate(RenderAutomizer& automizer, Node& parentObject, Node& sceneObject)
    -> std::optional<GeneratedDatum> {
    GeneratedDatum datum{&automizer, &parentObject, &sceneObject, sceneObject.GetComponent<MeshRenderer>()};
    if (!datum.renderer) {
        Log::Error("{} has no mesh to make an icon of", datum.Name());
        return std::nullopt;
    }
    parentObject.SetPosition(Vec3(0));
    parentObject.SetActive(true);
    datum.MeasureExtents();
    datum.AimCamera();
    const Bitmap picture = automizer.Snapshot(false).pixels;
    parentObject.SetActive(false);

    datum.SetMargins(MeasureMargins(picture, kAlphaCheck));
    if (datum.upPixels == picture.height) {
        Log::Error("The picture of {} is empty", datum.Name());
        return std::nullopt;
    }
    datum.Fit({picture.width, picture.height});
    datum.AimCamera();
    return datum;
}

void RenderAutomizer::GeneratedDatum::MeasureExtents() {
    const Node& eye = automizer->cam_->GetNode();
    corners = CornersOfModel(*parentObject, *renderer);
    for (const Vec3& corner : corners) {
        // Takes out the part along the view, which flattens the corner onto a plane through the
        // origin.
        projectedVectors.push_back(corner - eye.Forward() * glm::dot(corner, eye.Forward()));
    }
    std::tie(left, right) = ExtremesAlong(eye.Right(), corners);
    std::tie(down, up) = ExtremesAlong(eye.Up(), corners);
    std::tie(back, forward) = ExtremesAlong(eye.Forward(), corners);
    // Needs left, right, up and down first. Moves both depths onto the view axis through the
    // model's centre, where NearClip and FarClip measure from the camera.
    back += CamCenter();
    forward += CamCenter();
}

void RenderAutomizer::GeneratedDatum::SetMargins(const Margins& margins) {
    upPixels = margins.up;
    downPixels = margins.down;
    rightPixels = margins.right;
    leftPixels = margins.left;
    verticalMovementPixels = (upPixels - downPixels) / 2;
    horizontalMovementPixels = (rightPixels - leftPixels) / 2;
    // Up 10 and down 31 give a movement of -10, the half being cut towards zero, and leave 20 and
    // 21 pixels; min takes 20, which both sides have to spare.
    verticalPixelDistance = std::min(upPixels - verticalMovementPixels, downPixels + verticalMovementPixels);
    horizontalPixelDistance = std::min(rightPixels - horizontalMovementPixels, leftPixels + horizontalMovementPixels);
}

void RenderAutomizer::GeneratedDatum::Fit(Vec2 pictureSize) {
    const auto inWorld = [&](Vec2 pixels) {
        return Vec2(PixelToDistance(pixels.x, pictureSize.x, CamSize()),
                    PixelToDistance(pixels.y, pictureSize.y, CamSize()));
    };
    if (automizer->fitPosition_) {
        const Vec3 movement(inWorld({horizontalMovementPixels, verticalMovementPixels}), 0);
        parentObject->SetPosition(parentObject->Position() + automizer->cam_->GetNode().TransformDirection(movement));
    }
    const Vec2 spare = inWorld({horizontalPixelDistance, verticalPixelDistance});
    // The smaller spare length is used, so that tightening crops neither direction.
    orthoOffset = std::min(spare.x, spare.y);
    // With fitScale_ on, OrthoSize already includes the line above. For a CamSize of 2.4, an
    // offset of 0.2, 10 side pixels and a width of 200, the size is 1 and 0.1 is given back, so
    // the final size is 1.1.
    orthoOffset -= OrthoSize() * (automizer->sideDistancePixels_ / pictureSize.x) * 2;
}

void RenderAutomizer::GeneratedDatum::AimCamera() const {
    // Must come first: the camera moves with its parent, and the clip distances below start from
    // its position.
    automizer->camParent_->SetPosition(CamCenter());
    Camera& camera = *automizer->cam_;
    camera.SetOrthographicSize(OrthoSize());
    camera.GetLens().nearClip = NearClip() - kClipSlack;
    camera.GetLens().farClip = FarClip() + kClipSlack;
}

float RenderAutomizer::GeneratedDatum::OrthoSize() const {
    return CamSize() / 2 - (automizer->fitScale_ ? orthoOffset : 0);
}

float RenderAutomizer::GeneratedDatum::NearClip() const {
    return glm::distance(automizer->cam_->GetNode().Position(), back);
}

float RenderAutomizer::GeneratedDatum::FarClip() const {
    return glm::distance(automizer->cam_->GetNode().Position(), forward);
}

void RenderAutomizer::GeneratedDatum::Activate() const {
    for (const GeneratedDatum& datum : automizer->generatedData_) {
        if (datum.parentObject) datum.parentObject->SetActive(false);
    }
    if (parentObject) parentObject->SetActive(true);
    AimCamera();
    // Overwrites the preview that TakeSnapShots and DebugDistances read next.
    automizer->TakeSingleSnapShot();
}

void RenderAutomizer::GeneratedDatum::DebugDistances() const {
    Activate();
    // Measured on the framed model, unlike upPixels and the others, which keep the trial picture's
    // margins.
    const Margins margins = MeasureMargins(automizer->singleSnapShot_.pixels, kAlphaCheck);
    Log::Error("Up Pixels => {}", margins.up);
    Log::Error("Down Pixels => {}", margins.down);
    Log::Error("Right Pixels => {}", margins.right);
    Log::Error("Left Pixels => {}", margins.left);
}

void RenderAutomizer::SnapShotDatum::GenerateCustom() {
    // Starts from the untouched snapshot, so running it again does not stack the effects.
    snapShotCustom = snapShot;
    if (useHueCurve || useSaturationCurve || useValueCurve) {
        for (Color32& pixel : snapShotCustom.pixels.pixels) {
            const Color source = pixel.ToColor();
            Sanavel::ColorHSV hsv(source);
            if (useHueCurve) hsv.h = Clamp01(hueCurve.Evaluate(hsv.h));
            if (useSaturationCurve) hsv.s = Clamp01(saturationCurve.Evaluate(hsv.s));
            if (useValueCurve) hsv.v = Clamp01(valueCurve.Evaluate(hsv.v));
            pixel = Color32::From(static_cast<Color>(hsv).WithAlpha(source.a));
        }
    }
    if (generateOutline) {
        // Comes after the curves, so these do not shift outlineColor. The shape is read from the
        // original snapshot.
        DrawOutline(snapShot.pixels, snapShotCustom.pixels, static_cast<float>(outlineAlphaTarget), outlineColor,
                    outlineDistance);
    }
}

glm::ivec2 RenderAutomizer::SnapShotDatum::IndexToVector(int index) const {
    // At least 1, so an empty copy does not divide by zero. With a width of 10, index 23 is pixel
    // (3, 2), and VectorToIndex leads back to 23.
    const int width = std::max(snapShotCustom.pixels.width, 1);
    return {index % width, index / width};
}

int RenderAutomizer::SnapShotDatum::VectorToIndex(glm::ivec2 pixel) const {
    return pixel.y * snapShotCustom.pixels.width + pixel.x;
}

}  // namespace Studio
