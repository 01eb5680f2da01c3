#include "app/playtest/framing.h"

#include "app/playtest/hand.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/menus/game_play_menu.h"
#include "game/levels/menus/level_canvas_handler.h"
#include "standins/adverts/advert_view.h"

namespace App::Framing {
namespace {

/// A graphic fainter than this is not seen.
constexpr float kFaintest = 0.05f;
/// A renderer scaled below this has shrunk away, though its vertices still meet in a point on the screen.
constexpr float kSmallestScale = 0.01f;
/// A vertex more of the skin than this belongs to the patient.
constexpr float kSkin = 0.5f;

/// Around what is drawn below `root` and seen, but for hints. Empty, with min above max, when nothing is.
Rect DrawnArea(const Node& root) {
    Rect drawn{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const Graphic* graphic : root.GetComponentsInChildren<Graphic>()) {
        if (graphic->GetNode().GetComponentInParent<BaseHandTutorial>()) continue;
        if (const auto* text = dynamic_cast<const Text*>(graphic); text && text->GetText().empty()) continue;
        const Rect local = graphic->Area();
        if (local.Size().x <= 0 || local.Size().y <= 0) continue;
        const ScreenPose pose = CanvasSystem::PoseOf(graphic->GetNode());
        if (graphic->Alpha() * pose.tint.a < kFaintest) continue;
        const Rect area = pose.ScreenBounds(local);
        drawn = {glm::min(drawn.min, area.min), glm::max(drawn.max, area.max)};
    }
    return drawn;
}

template <class Part>
std::vector<const Node*> NodesOf() {
    std::vector<const Node*> nodes;
    for (const Part* part : Scenes::FindAll<Part>()) nodes.push_back(&part->GetNode());
    return nodes;
}

float MinScale(const Node& node) {
    const Vec3 scale = glm::abs(node.WorldScale());
    return std::min({scale.x, scale.y, scale.z});
}

/// Calls `each` with a point on the screen and whether it is on the skin.
void ProjectVertices(const Node& root, const std::function<void(Vec2, bool)>& each) {
    const Camera& camera = *Camera::Main();
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsEnabled() || MinScale(renderer->GetNode()) < kSmallestScale) continue;
        const Mat4 toWorld = renderer->MeshToWorld();
        for (std::size_t part = 0; part < renderer->PartCount(); ++part) {
            for (const ModelVertex& vertex : renderer->CurrentMesh(part).Geometry().vertices) {
                each(Vec2(camera.WorldToScreenPoint(Vec3(toWorld * Vec4(vertex.position, 1)))), vertex.skin > kSkin);
            }
        }
    }
}

float NearestTo(Vec2 point, const std::vector<Vec2>& points) {
    float nearest = kInfinity;
    for (const Vec2& other : points) nearest = std::min(nearest, glm::distance(point, other));
    return nearest;
}

/// Across the points, at right angles to the line along which they spread the most.
float Width(const std::vector<Vec2>& points) {
    if (points.empty()) return 0;
    Vec2 mean{};
    for (const Vec2& point : points) mean += point;
    mean /= static_cast<float>(points.size());
    float xx = 0, xy = 0, yy = 0;
    for (const Vec2& point : points) {
        const Vec2 offset = point - mean;
        xx += offset.x * offset.x;
        xy += offset.x * offset.y;
        yy += offset.y * offset.y;
    }
    const float along = 0.5f * std::atan2(2 * xy, xx - yy);
    const Vec2 across{-std::sin(along), std::cos(along)};
    float least = kInfinity, most = -kInfinity;
    for (const Vec2& point : points) {
        least = std::min(least, glm::dot(point, across));
        most = std::max(most, glm::dot(point, across));
    }
    return most - least;
}

}  // namespace

Rect PlayArea() {
    Rect area{{0, 0}, Screen::Size()};
    // The top bar is the level's own canvas and the menu over it: buttons, title, patients, step icons, gems.
    std::vector<const Node*> topBar = NodesOf<LevelCanvasHandler>();
    for (const Node* menu : NodesOf<GamePlayMenu>()) topBar.push_back(menu);
    for (const Node* part : topBar) area.max.y = std::min(area.max.y, DrawnArea(*part).min.y);
    for (const Node* banner : NodesOf<StandIns::AdvertView>()) {
        area.min.y = std::max(area.min.y, DrawnArea(*banner).max.y);
    }
    return area;
}

float DepthInside(const Rect& area, Vec2 point) {
    const Vec2 depth = glm::min(point - area.min, area.max - point);
    return std::min(depth.x, depth.y) / Hand::Scale();
}

float Sight::ShareOutside(const Rect& area) const {
    if (head.empty()) return area.Contains(point) ? 0.f : 1.f;
    const auto outside = std::ranges::count_if(head, [&](Vec2 vertex) { return !area.Contains(vertex); });
    return static_cast<float>(outside) / static_cast<float>(head.size());
}

Sight See(const ToolHandler& tool) {
    Sight sight;
    sight.point = Vec2(Camera::Main()->WorldToScreenPoint(tool.WorkingPoint().Position()));
    std::vector<Vec2> head;
    ProjectVertices(tool.Head(), [&](Vec2 vertex, bool) { head.push_back(vertex); });
    if (&tool.Head() != &tool.GetNode()) {
        ProjectVertices(tool.GetNode(), [&](Vec2 vertex, bool) { sight.others.push_back(vertex); });
    }
    SplitHead(sight, std::move(head), kHeadReach * Hand::Scale());
    return sight;
}

void SplitHead(Sight& sight, std::vector<Vec2> vertices, float reach) {
    // A working point may lie off the tool, as between two fingers: the head is then the part nearest to it.
    const auto nearest =
        std::ranges::min_element(vertices, {}, [&](Vec2 vertex) { return glm::distance(vertex, sight.point); });
    const Vec2 anchor = nearest == vertices.end() ? sight.point : *nearest;
    reach = std::max(reach, kHeadWidths * Width(vertices));
    for (const Vec2& vertex : vertices) {
        (glm::distance(vertex, anchor) <= reach ? sight.head : sight.others).push_back(vertex);
    }
}

std::optional<std::pair<Vec2, Vec2>> HintGesture() {
    for (const BaseHandTutorial* hint : Scenes::FindAll<BaseHandTutorial>()) {
        if (hint->GetUIState() != UIState::IsVisible || hint->HandSize() == Vec2() || hint->AppearPositions().empty())
            continue;
        const Vec2 start = Canvas::ToScreen(hint->AppearPositions().front());
        const auto* slide = dynamic_cast<const SlideHandTutorial*>(hint);
        return std::pair(start, slide ? Canvas::ToScreen(slide->To()) : start);
    }
    return std::nullopt;
}

float DistanceToWork(Vec2 point, const Sight& tool, const std::vector<Handle<DiseaseHandler>>& ailments) {
    // The working point need not be on the tool's surface, and only what is drawn can be seen.
    float nearest = std::min(NearestTo(point, tool.head), NearestTo(point, tool.others));
    const Camera& camera = *Camera::Main();
    for (const Handle<DiseaseHandler>& ailment : ailments) {
        if (!ailment || ailment->IsCompleted()) continue;
        const Node& node = ailment->GetNode();
        nearest = std::min(nearest, glm::distance(point, Vec2(camera.WorldToScreenPoint(node.Position()))));
        // The skin below an ailment may reach far around it, and counts only for one that is all skin, as cracks are.
        std::vector<Vec2> own, skin;
        ProjectVertices(node, [&](Vec2 vertex, bool isSkin) { (isSkin ? skin : own).push_back(vertex); });
        nearest = std::min(nearest, NearestTo(point, own.empty() ? skin : own));
    }
    return nearest / Hand::Scale();
}

Json Figure(float value) {
    return std::round(value * 100.0) / 100;
}

}  // namespace App::Framing
