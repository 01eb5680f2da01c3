/*
 * Renders a debugging picture of how RenderAutomizer framed a model. CaptureGizmos sets up a
 * temporary camera that looks at the centre of the fitted view from a slanted angle, with an
 * AutomizerGizmos on the same node. During the capture, Submit turns the recorded points into
 * small discs and the renderer's box into translucent faces. GenerateData has to run first, since
 * it records the points and sets the camera's distance.
 */
#include "tools/icons/automizer_gizmos.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_system.h"

namespace Studio {
namespace {

constexpr float kMarkRadius = 0.02f;
// Must be even: AddMark spends two sides on each quad.
constexpr int kMarkSides = 12;
constexpr Color kYellow{1, 0.92156863f, 0.015686275f};
constexpr Color kRed{1, 0, 0};
constexpr Color kCyan{0, 1, 1};
constexpr float kBoxAlpha = 0.2f;
constexpr Color kBackground{0.2f, 0.22f, 0.3f};
constexpr float kViewWidening = 1.4f;
const Vec3 kSidestep{15, -20, 0};  ///< Degrees, so that the depth shows.

/// As `BoundDir`s, going round each face.
constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};

class AutomizerGizmos : public Drawable {
public:
    explicit AutomizerGizmos(const RenderAutomizer& automizer) : automizer_(automizer) {}

    void Submit(RenderQueue& queue) override {
        list_.Clear();
        const Node& eye = queue.GetCamera().GetNode();
        for (const auto& datum : automizer_.GeneratedData()) {
            if (!datum.parentObject || !datum.parentObject->IsActiveInHierarchy()) continue;
            for (const Vec3& point : datum.corners) AddMark(point, kYellow, eye);
            for (const Vec3& point : datum.DirectionVectors()) AddMark(point, kRed, eye);
            for (const Vec3& point : datum.projectedVectors) AddMark(point, kCyan, eye);
            // The box is worked out from where the renderer is now and covers that mesh alone; the
            // marks keep the places measured before the fitting moved the model.
            AddBox(RenderAutomizer::GetWorldPoints(*datum.renderer));
        }
        queue.Add(list_, GetNode().Position());
    }

private:
    /// An unlit sphere is a disc that faces the eye.
    void AddMark(Vec3 centre, Color color, const Node& eye) {
        const auto vertex = [&](Vec3 position) { return DrawVertex{position, {}, Color32::From(color)}; };
        const auto rim = [&](int side) {
            // Each side turns the eye's up vector by 30 degrees about the view direction; side 12
            // comes to 360 and closes the disc on side 0.
            return vertex(centre + AngleAxis(360.f * side / kMarkSides, eye.Forward()) * eye.Up() * kMarkRadius);
        };
        for (int side = 0; side < kMarkSides; side += 2) {
            list_.AddQuad({}, {vertex(centre), rim(side), rim(side + 1), rim(side + 2)});
        }
    }

    void AddBox(const BoxCorners& corners) {
        const auto vertex = [&](int dir) {
            return DrawVertex{corners[dir], {}, Color32::From(kYellow.WithAlpha(kBoxAlpha))};
        };
        // Neighbours in a kFaces row differ in one BoundDir bit, so the quad's edges follow the
        // box's edges instead of crossing the face.
        for (const auto& [a, b, c, d] : kFaces) list_.AddQuad({}, {vertex(a), vertex(b), vertex(c), vertex(d)});
    }

    const RenderAutomizer& automizer_;
    DrawList list_;
};

}  // namespace

Bitmap CaptureGizmos(RenderAutomizer& automizer) {
    const Camera& fitted = automizer.Cam();
    const float distance = glm::length(fitted.GetNode().LocalPosition());

    Node& eye = Node::Create("GizmoCamera");
    eye.SetRotation(fitted.GetNode().Rotation() * Euler(kSidestep));
    // Needs the rotation set, as Forward depends on it. Stepping back by the same distance from
    // the centre of the fitted view turns the eye about that point.
    eye.SetPosition(fitted.ViewportToWorldPoint({0.5f, 0.5f, distance}) - eye.Forward() * distance);
    eye.AddComponent<AutomizerGizmos>(automizer);
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(fitted.OrthographicSize() * kViewWidening);
    camera.GetLens().farClip = 2 * distance;
    camera.SetBackground(kBackground);

    Bitmap picture = RenderSystem::Get().Capture(camera);
    // Removed at once, so the gizmos, which hold a reference to the automizer, do not outlast this
    // call.
    eye.DestroyNow();
    return picture;
}

}  // namespace Studio
