#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Shows the text or image of its node in the world instead of on a canvas, facing along the node's -z. One unit of
/// the node's rectangle is one local unit, so the node is usually scaled far down.
class WorldGraphic : public Drawable {
public:
    void Submit(RenderQueue& queue) override {
        const Node& node = GetNode();
        const float scale = PixelsPerUnit(queue.GetCamera());
        if (scale <= 0) return;

        ScreenPose pose;
        pose.toScreen = Trs({}, {}, Vec3(scale));
        flat_.Clear();
        Painter painter(flat_, Runtime::Use<CanvasSystem>().GetAtlas(), pose);
        node.Require<Graphic>().Paint(painter);

        std::vector<DrawVertex> vertices = flat_.Vertices();
        for (DrawVertex& vertex : vertices) vertex.position = node.TransformPoint(vertex.position / scale);
        placed_.Clear();
        for (const DrawList::Batch& batch : flat_.Batches()) {
            placed_.AddTriangles(batch.style, vertices,
                                 std::span(flat_.Indices()).subspan(batch.firstIndex, batch.indexCount));
        }
        queue.Add(placed_, node.Position());
    }

private:
    /// Rounded to a few steps, so that a moving camera does not fill the atlas with sizes. 0 behind the camera.
    float PixelsPerUnit(const Camera& camera) const {
        constexpr float kStepsPerDoubling = 2;
        constexpr float kLargest = 4;
        const Vec3 origin = camera.WorldToScreenPoint(GetNode().Position());
        const Vec3 above = camera.WorldToScreenPoint(GetNode().TransformPoint(kUp));
        const float pixels = std::min(glm::distance(Vec2(origin), Vec2(above)), kLargest);
        if (origin.z <= 0 || !(pixels > 0)) return 0;
        return std::exp2(std::ceil(std::log2(pixels) * kStepsPerDoubling) / kStepsPerDoubling);
    }

    DrawList flat_, placed_;
};

REGISTER_TYPE(WorldGraphic);

}  // namespace Engine
