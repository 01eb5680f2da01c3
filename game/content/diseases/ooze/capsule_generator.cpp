#include "game/content/diseases/ooze/capsule_generator.h"

#include "engine/assets/fields.h"
#include "engine/async/parallel.h"
#include "engine/host/device.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shaping.h"

namespace Sanavel {
namespace {

constexpr int kFrameRate = 60;
/// Added to a point's direction, it gives a second one to span the frame with.
const Vec3 kFrameBias{0, 1, -1};

/// A quad's corners: left and right go round the ring, down and up along the tube.
enum TriDir { ld, lu, rd, ru };
constexpr std::array kQuadCorners{ld, lu, rd, rd, lu, ru};

Vec3 Bezier(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float r) {
    const float s = 1 - r;
    return s * s * s * p0 + 3 * r * s * s * c0 + 3 * r * r * s * c1 + r * r * r * p1;
}

}  // namespace

REGISTER_TYPE(CapsuleGenerator);

void CapsuleGenerator::Describe(Fields<CapsuleGenerator>& f) {
    f.Required("meshFilter", &CapsuleGenerator::meshFilter_);
    f.Optional("allBodies", &CapsuleGenerator::allBodies_);
    f.Optional("forwardCalculationMode", &CapsuleGenerator::forwardCalculationMode_);
    f.Optional("precision", &CapsuleGenerator::precision_);
    f.Check(f.Self().precision_ > 0, "precision", "must be above 0");
    f.Required("radius", &CapsuleGenerator::radius_);
    f.Optional("endRadiusCurve", &CapsuleGenerator::endRadiusCurve_);
    f.Optional("endPointCurve", &CapsuleGenerator::endPointCurve_);
    f.Optional("endPointCount", &CapsuleGenerator::endPointCount_);
    f.Optional("endDistance", &CapsuleGenerator::endDistance_);
    if (const auto source = f.Take("parallelFlags")) {
        for (const auto flag : Read<std::vector<ParallelFlags>>(*source)) {
            f.Self().parallelFlags_ |= static_cast<int>(flag);
        }
    }
    f.Optional("additionalDistance", &CapsuleGenerator::additionalDistance_);
    f.Optional("bezierWeight", &CapsuleGenerator::bezierWeight_);
    f.Action("PopulateBodies", &CapsuleGenerator::PopulateBodies);
}

void CapsuleGenerator::OnCreate() {
    meshFilter_->SetMesh(mesh_);
}

void CapsuleGenerator::AddBody(Rigidbody& body) {
    Device::SetTargetFrameRate(kFrameRate);
    allBodies_.emplace_back(&body);
}

void CapsuleGenerator::PopulateBodies() {
    const auto bodies = GetNode().GetComponentsInChildren<Rigidbody>();
    allBodies_.assign(bodies.begin(), bodies.end());
}

void CapsuleGenerator::Evaluate() {
    if (atLimit_) return;
    allPositions_.clear();
    for (const auto& body : allBodies_) {
        if (body) allPositions_.push_back(body->GetNode().Position());
    }
    if (allPositions_.size() < 2) return;

    CalculateDirections();
    InsertBezierPoints();
    CalculateFrames();
    AddEndCaps();
    BuildMesh();
}

void CapsuleGenerator::ForEach(ParallelFlags stage, std::size_t count,
                               const std::function<void(std::size_t)>& work) const {
    // In one batch, since each frame depends on the one before.
    if (IsParallel(stage)) return ParallelFor(count, count, work);
    for (std::size_t index = 0; index < count; ++index) work(index);
}

Vec3 CapsuleGenerator::ForwardAt(std::size_t index) const {
    // At either end one of the two is zero.
    const Vec3 ahead = allPositions_[std::min(index + 1, allPositions_.size() - 1)] - allPositions_[index];
    const Vec3 behind = allPositions_[index] - allPositions_[index > 0 ? index - 1 : 0];
    // The other two modes both come to the way from the last point to the next.
    const bool weighsEqually = forwardCalculationMode_ == ForwardCalculationMode::NextCurrentLast;
    return Normalized(weighsEqually ? Normalized(ahead) + Normalized(behind) : ahead + behind);
}

void CapsuleGenerator::CalculateDirections() {
    generationData_.resize(allPositions_.size());
    ForEach(ParallelFlags::BaseData, generationData_.size(),
            [this](std::size_t i) { generationData_[i] = {.position = allPositions_[i], .forward = ForwardAt(i)}; });
}

void CapsuleGenerator::InsertBezierPoints() {
    allPositions_.clear();
    bool isInserting = additionalDistance_ > 0;
    for (std::size_t k = 0; k + 1 < generationData_.size(); ++k) {
        const CapsuleGenerationData &from = generationData_[k], &to = generationData_[k + 1];
        allPositions_.push_back(from.position);
        const float length = glm::distance(from.position, to.position);
        isInserting &= length > additionalDistance_;
        if (!isInserting) continue;

        const int pieces = ToInt(length / additionalDistance_);
        const float handle = length * bezierWeight_;
        for (int i = 1; i < pieces; ++i) {
            allPositions_.push_back(Bezier(from.position, from.position + from.forward * handle,
                                           to.position - to.forward * handle, to.position,
                                           static_cast<float>(i) / static_cast<float>(pieces)));
        }
    }
    allPositions_.push_back(generationData_.back().position);
}

void CapsuleGenerator::CalculateFrames() {
    generationData_.resize(allPositions_.size());
    ForEach(ParallelFlags::Data, generationData_.size(), [this](std::size_t i) {
        const Vec3 forward = ForwardAt(i);
        Vec3 right = Normalized(glm::cross(forward + kFrameBias, forward));
        if (i > 0 && glm::dot(right, generationData_[i - 1].right) < 0) right = -right;
        generationData_[i] = {allPositions_[i], radius_, forward, right, Normalized(glm::cross(forward, right))};
    });
}

void CapsuleGenerator::AddEndCaps() {
    const CapsuleGenerationData first = generationData_.front(), last = generationData_.back();
    const auto beyond = [this](CapsuleGenerationData end, Vec3 outward, int ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(endPointCount_);
        end.position += outward * endDistance_ * endPointCurve_.Evaluate(t);
        end.radius *= endRadiusCurve_.Evaluate(t);
        return end;
    };
    // The caps run from front to back like the tube. The tube makes room for the front one only once.
    std::vector<CapsuleGenerationData> front;
    for (int ring = endPointCount_; ring >= 1; --ring) front.push_back(beyond(first, first.Back(), ring));
    for (int ring = 1; ring <= endPointCount_; ++ring) generationData_.push_back(beyond(last, last.forward, ring));
    generationData_.insert(generationData_.begin(), front.begin(), front.end());
}

std::vector<Vec2> CapsuleGenerator::RingDirections() const {
    // The two ways give the same slots for a precision of 4 or 8; for others they lie on the same circle.
    static const std::array<Vec2, 5> kQuarters{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    std::vector<Vec2> directions;
    for (int slot = 0; slot < precision_; ++slot) {
        const float turn = static_cast<float>(slot) / static_cast<float>(precision_);
        if (IsParallel(ParallelFlags::Mesh)) {
            directions.emplace_back(std::sin(2 * kPi * turn), std::cos(2 * kPi * turn));
        } else {
            const int quarter = ToInt(4 * turn);
            directions.push_back(Normalized(Lerp(kQuarters[quarter], kQuarters[quarter + 1], glm::fract(4 * turn))));
        }
    }
    return directions;
}

void CapsuleGenerator::BuildMesh() {
    const std::vector<Vec2> directions = RingDirections();
    const std::size_t slots = directions.size();
    const std::size_t rings = generationData_.size();
    const std::size_t rowLength = slots * kQuadCorners.size();
    // Only the quads count: the last ring's vertices may lie beyond the limit, since the buffer grows for them.
    atLimit_ = !IsParallel(ParallelFlags::Mesh) && (rings - 1) * rowLength > kMostIndices;
    if (atLimit_) return mesh_->SetGeometry({}, {});

    vertices_.resize(rings * slots);
    ForEach(ParallelFlags::Mesh, rings, [&](std::size_t ring) {
        const CapsuleGenerationData& point = generationData_[ring];
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Vec3 outward = point.right * directions[slot].x + point.up * directions[slot].y;
            vertices_[ring * slots + slot].position = point.position + outward * point.radius;
        }
    });

    // A row of quads depends on nothing but its place, so the rows that the buffer already holds are kept. It holds
    // those of the pass before the last, which the mesh handed back.
    const std::size_t rowsKept = std::min(triangles_.size() / rowLength, rings - 1);
    triangles_.resize((rings - 1) * rowLength);
    ForEach(ParallelFlags::Mesh, rings - 1 - rowsKept, [&](std::size_t row) {
        const std::size_t ring = rowsKept + row;
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const std::size_t here = ring * slots + slot, next = ring * slots + (slot + 1) % slots;
            const std::array corners{here, here + slots, next, next + slots};
            std::uint32_t* index = &triangles_[here * kQuadCorners.size()];
            for (const TriDir corner : kQuadCorners) *index++ = static_cast<std::uint32_t>(corners[corner]);
        }
    });

    RecalculateNormals(vertices_, triangles_);
    mesh_->SwapGeometry(vertices_, triangles_);
}

}  // namespace Sanavel
