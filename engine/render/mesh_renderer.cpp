/*
 * Draws the chosen parts of a model, deformed by blend shapes and bones. Authored fields or
 * setters choose the parts, which resets the pivot and the list of shapes; the skeleton is then
 * matched to nodes below this one. Drawing and measuring both ask for the current mesh of a part,
 * which is deformed again when its weights or pose differ from those it was last built with.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/fields.h"
#include "engine/render/box_math.h"
#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"

namespace Engine {
namespace {

std::shared_ptr<const Mesh> FindPart(const MeshSet& model, const Source& name) {
    for (const auto& part : model.parts) {
        if (part->Geometry().name == name.String()) return part;
    }
    name.Fail("the model has no part \"" + name.String() + "\"");
}

}  // namespace

REGISTER_TYPE(MeshRenderer);

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.Base<Renderer>();
    MeshRenderer& self = f.Self();
    // The model comes first: the part names are looked up in it, and the shapes below exist once
    // its parts are set.
    if (const auto source = f.Take("model")) {
        ReadValue(*source, self.model_);
        if (self.model_) self.ReadParts(f);
    }
    if (const auto source = f.Take("blendShapes")) {
        for (const auto& [name, weight] : source->Members()) {
            // Just the shapes of the chosen parts count, so one that belongs solely to an excepted
            // part is refused.
            if (self.BlendShapeIndex(name) < 0) weight.Fail("the model has no such blend shape");
            self.SetBlendShapeWeight(self.BlendShapeIndex(name), Read<float>(weight));
        }
    }
}

void MeshRenderer::ReadParts(Fields<MeshRenderer>& f) {
    const auto single = f.Take("part"), listed = f.Take("parts"), excepted = f.Take("except");
    if (single) {
        const auto part = FindPart(*model_, *single);
        // A single part is shown around its own pivot, while a list of parts keeps the model's
        // space with a pivot of zero.
        return SetParts({part}, part->Geometry().pivot);
    }
    auto meshes = model_->parts;
    if (listed) {
        meshes.clear();
        for (const Source& name : listed->Items()) meshes.push_back(FindPart(*model_, name));
    }
    if (excepted) {
        // Erases by pointer, so a part that was listed twice goes altogether.
        for (const Source& name : excepted->Items()) std::erase(meshes, FindPart(*model_, name));
    }
    SetParts(meshes);
}

void MeshRenderer::OnLoaded() {
    // `Describe` merely picks the parts; finding, creating and moving nodes waits until here.
    BuildSkeleton();
}

void MeshRenderer::SetModel(std::shared_ptr<const MeshSet> model) {
    model_ = std::move(model);
    // Without a model the empty list clears parts and shapes, and `BuildSkeleton` then returns
    // before it touches `model_`.
    SetParts(model_ ? model_->parts : MeshSet().parts);
    BuildSkeleton();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    // Drops the old bones too, so a mesh with influences is shown without skinning.
    SetModel(nullptr);
    if (mesh) SetParts({std::move(mesh)});
}

void MeshRenderer::SetVertexColor(Color color) {
    const Vec4 linear = glm::convertSRGBToLinear(color.ToVec4());
    for (Part& part : parts_) {
        // Copied because the rest mesh may be shared with other renderers.
        ModelPart geometry = part.rest->Geometry();
        for (ModelVertex& vertex : geometry.vertices) vertex.color = linear;
        // A fresh `Part` also forgets the deformed mesh. Kept, it would go on showing the old
        // colour for as long as weights and pose stayed the same.
        part = {std::make_shared<Mesh>(std::move(geometry))};
    }
}

Color MeshRenderer::VertexColor() const {
    if (parts_.empty() || parts_.front().rest->Geometry().vertices.empty()) return {};
    const Vec4 color = glm::convertLinearToSRGB(parts_.front().rest->Geometry().vertices.front().color);
    return {color.r, color.g, color.b, color.a};
}

void MeshRenderer::SetParts(const std::vector<std::shared_ptr<const Mesh>>& meshes, Vec3 pivot) {
    pivot_ = pivot;
    parts_.clear();
    // Choosing parts anew sets all the weights back to 0.
    shapes_.clear();
    for (const auto& mesh : meshes) {
        parts_.push_back({mesh});
        for (const ModelBlendShape& shape : mesh->Geometry().blendShapes) {
            // Parts with the shapes [smile, blink] and [blink, frown] give smile 0, blink 1 and
            // frown 2.
            if (BlendShapeIndex(shape.name) < 0) shapes_.push_back({shape.name});
        }
    }
}

void MeshRenderer::BuildSkeleton() {
    bones_.clear();
    const auto isSkinned = [](const Part& part) { return !part.rest->Geometry().influences.empty(); };
    if (std::ranges::none_of(parts_, isSkinned)) return;

    for (const ModelBone& bone : model_->bones) {
        // Relies on the model listing a parent before its children; `bones_` is filled in the same
        // order, so its indices are those of the model.
        Node* parent = bone.parent < 0 ? &GetNode() : bones_[bone.parent].Get();
        Node* node = GetNode().FindDescendant(bone.name);
        if (!node) node = &Node::Create(bone.name, parent);
        // `Pose` chains local poses by the model's parents, so the node tree has to agree with
        // them.
        if (node->Parent() != parent) node->SetParent(parent, KeepPose::Local);
        // The node's origin stands for the pivot. With a pivot of (0, 2, 0), a root bone at (0, 3,
        // 0) is put at (0, 1, 0), and `Pose` adds the 2 back.
        node->SetLocalPosition(bone.parent < 0 ? bone.position - pivot_ : bone.position);
        node->SetLocalRotation(bone.rotation);
        bones_.emplace_back(node);
    }
}

std::vector<Mat4> MeshRenderer::Pose() const {
    // Chaining local poses needs no inverse, so it holds under a scale of zero.
    std::vector<Mat4> pose;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const int parent = model_->bones[i].parent;
        const Node* node = bones_[i].Get();
        // A bone whose node is gone counts as unmoved against its parent, so the bones below it
        // still get a pose.
        const Mat4 local = node ? Trs(node->LocalPosition(), node->LocalRotation(), node->LocalScale()) : Mat4(1);
        pose.push_back((parent < 0 ? glm::translate(Mat4(1), pivot_) : pose[parent]) * local);
    }
    // Needs a loop of its own, since children are chained to their parent's pose without the
    // inverse bind.
    for (std::size_t i = 0; i < pose.size(); ++i) pose[i] *= model_->bones[i].inverseBind;
    return pose;
}

const Mesh& MeshRenderer::CurrentMesh(std::size_t index) const {
    const Part& part = parts_.at(index);
    const ModelPart& rest = part.rest->Geometry();
    std::vector<float> weights;
    // Follows the order of this part's own shapes, which is how `Deform` numbers them, and not
    // that of `shapes_`.
    for (const ModelBlendShape& shape : rest.blendShapes)
        weights.push_back(BlendShapeWeight(BlendShapeIndex(shape.name)));
    std::vector<Mat4> pose = rest.influences.empty() ? std::vector<Mat4>() : Pose();
    if (pose.empty() && std::ranges::all_of(weights, [](float weight) { return weight == 0; })) return *part.rest;

    if (!part.deformed) part.deformed = std::make_shared<Mesh>();
    // Always true the first time: a new part holds two empty lists, and at least one of the new
    // ones has entries here.
    if (weights != part.weights || pose != part.pose) {
        part.deformed->Deform(*part.rest, weights, pose);
        part.weights = std::move(weights);
        part.pose = std::move(pose);
    }
    return *part.deformed;
}

Mat4 MeshRenderer::MeshToWorld() const {
    return glm::translate(GetNode().WorldMatrix(), -pivot_);
}

int MeshRenderer::BlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(shapes_, name, &BlendShape::name);
    return found == shapes_.end() ? -1 : static_cast<int>(found - shapes_.begin());
}

float MeshRenderer::BlendShapeWeight(int index) const {
    return index >= 0 && index < BlendShapeCount() ? shapes_[index].weight : 0;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // A NaN differs from itself, so it would make `CurrentMesh` deform the part on each call.
    if (index >= 0 && index < BlendShapeCount() && std::isfinite(weight)) shapes_[index].weight = weight;
}

Bounds MeshRenderer::LocalBounds() const {
    if (parts_.empty()) return {};
    // Seeded with the first part, so that the union covers nothing but the parts.
    Bounds bounds = CurrentMesh(0).LocalBounds();
    for (std::size_t i = 1; i < parts_.size(); ++i) bounds = Union(bounds, CurrentMesh(i).LocalBounds());
    return {bounds.min - pivot_, bounds.max - pivot_};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    const Mat4 toWorld = MeshToWorld();
    for (std::size_t i = 0; i < parts_.size(); ++i)
        queue.Add(CurrentMesh(i), *SharedMaterial(i), toWorld, CastsShadow());
}

}  // namespace Engine
