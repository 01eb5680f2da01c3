/*
 * Reads and writes models as binary glTF. Reader turns each node that has a mesh into a part, with
 * its vertices in the model's space, and Writer makes one node per part again. Both mirror z on
 * the way, in positions, normals, rotations and matrices, and turn triangles over where the
 * mirroring calls for it. Bones come before parts in both directions: reading checks vertex
 * influences against them, and writing relies on a bone's index being its node's. Bad content
 * surfaces as ModelError, to which Load and Save add the file's name.
 */
#include "engine/assets/model.h"

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <span>

namespace Engine {
namespace {

// glTF is right-handed. Mirroring z converts either way, and turns each triangle over.
const glm::vec3 kMirror(1.0f, 1.0f, -1.0f);
const glm::mat4 kMirrorMatrix = glm::scale(glm::mat4(1.0f), kMirror);

constexpr const char* kShadingAttribute = "_SHADING";  // occlusion, key light, gloss, skin
constexpr const char* kMetalAttribute = "_METAL";
constexpr const char* kShapeNames = "targetNames";
// Writer stores bone indices as unsigned bytes, which reach 255.
constexpr std::size_t kMaxBones = 256;
// An 8-bit alpha of 254 is 0.996 and counts as translucent, while 255 is 1 and opaque.
constexpr float kOpaqueAlpha = 0.998f;

// Mirroring z reverses turns about x and y and leaves those about z as they are. Applying it twice
// gives the rotation back, so reading and writing share it.
glm::quat Mirrored(const glm::quat& q) {
    return {q.w, -q.x, -q.y, q.z};
}

template <class T>
const T& At(const std::vector<T>& items, int index, const char* what) {
    // An index of -1, which tinygltf uses for an absent reference, fails here too, so callers need
    // not test for it first.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw ModelError(fmt::format("{} {} does not exist", what, index));
    }
    return items[static_cast<std::size_t>(index)];
}

template <class T>
float ReadAs(const unsigned char* bytes, bool normalized) {
    T value;
    // Copied bytewise, because an element may start at an address that is not aligned for T.
    std::memcpy(&value, bytes, sizeof value);
    // A normalized byte of 255 becomes 1 and one of 51 becomes 0.2.
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1.0f);
}

float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadAs<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadAs<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadAs<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return ReadAs<std::uint32_t>(bytes, false);
        default:
            throw ModelError(fmt::format("component type {} is not supported", accessor.componentType));
    }
}

glm::vec3 TranslationOf(const tinygltf::Node& node) {
    return node.translation.size() == 3 ? glm::vec3(glm::make_vec3(node.translation.data())) : glm::vec3(0.0f);
}

glm::quat RotationOf(const tinygltf::Node& node) {
    const auto& r = node.rotation;
    // The file has x, y, z, w, but glm's constructor takes w first.
    return r.size() == 4 ? glm::quat(glm::dquat(r[3], r[0], r[1], r[2])) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::mat4 MatrixOf(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) return glm::mat4(glm::make_mat4(node.matrix.data()));
    const glm::vec3 scale = node.scale.size() == 3 ? glm::vec3(glm::make_vec3(node.scale.data())) : glm::vec3(1.0f);
    return glm::scale(glm::translate(glm::mat4(1.0f), TranslationOf(node)) * glm::mat4_cast(RotationOf(node)), scale);
}

class Reader {
public:
    // The file lists children only, so the parents are worked out once here. A root keeps -1.
    explicit Reader(const tinygltf::Model& file) : file_(file), parents_(file.nodes.size(), -1) {
        for (std::size_t index = 0; index < file.nodes.size(); ++index) {
            for (int child : file.nodes[index].children) {
                // Called for its check alone, which must come before the child is used as an
                // index.
                At(file.nodes, child, "node");
                parents_[static_cast<std::size_t>(child)] = static_cast<int>(index);
            }
        }
    }

    Model Read() {
        // Before the parts, since AppendInfluences compares bone indices with the number of bones.
        // The first skin is the one used.
        if (!file_.skins.empty()) ReadBones(file_.skins.front());
        for (std::size_t index = 0; index < file_.nodes.size(); ++index) {
            const auto& node = file_.nodes[index];
            if (node.mesh < 0) continue;
            const auto& mesh = At(file_.meshes, node.mesh, "mesh");
            const glm::mat4 placement = kMirrorMatrix * WorldMatrix(static_cast<int>(index));
            ModelPart part;
            part.name = node.name;
            part.pivot = placement[3];
            // The format ignores the transform of a skinned mesh's node.
            for (const auto& primitive : mesh.primitives) {
                Append(part, primitive, node.skin >= 0 ? kMirrorMatrix : placement);
            }
            // Both calls need the finished part: the shapes that Append made and the vertices of
            // all its primitives.
            NameShapes(part, mesh.extras);
            part.Measure();
            model_.parts.push_back(std::move(part));
        }
        if (model_.TriangleCount() == 0) throw ModelError("there are no triangles");
        return std::move(model_);
    }

private:
    /// Every element of an accessor in rows of four. Components that it lacks are those of `fallback`.
    std::vector<glm::vec4> Rows(int index, const glm::vec4& fallback = glm::vec4(0.0f)) const {
        const auto& accessor = At(file_.accessors, index, "accessor");
        if (accessor.sparse.isSparse) throw ModelError("sparse accessors are not supported");
        const auto& view = At(file_.bufferViews, accessor.bufferView, "buffer view");
        const auto& data = At(file_.buffers, view.buffer, "buffer").data;
        const int width = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        const int stride = accessor.ByteStride(view);
        // The offsets and the count are held to the buffer's size before they are added, so that a
        // huge value does not wrap the sum round. The last element needs its own bytes but no full
        // stride: three vec3 of floats at stride 16 take 2 * 16 + 12 = 44.
        if (width <= 0 || size <= 0 || stride < width * size || accessor.count == 0 ||
            std::max({view.byteOffset, accessor.byteOffset, accessor.count}) > data.size() ||
            view.byteOffset + accessor.byteOffset + (accessor.count - 1) * stride + width * size > data.size()) {
            throw ModelError(fmt::format("accessor {} lies outside its buffer", index));
        }
        // Rounds up, so a vec3 takes one row and a mat4 four. Component 6 of a mat4 lands in row 1
        // at position 2.
        const std::size_t rowsPerElement = static_cast<std::size_t>(width + 3) / 4;
        std::vector<glm::vec4> rows(accessor.count * rowsPerElement, fallback);
        const unsigned char* first = data.data() + view.byteOffset + accessor.byteOffset;
        for (std::size_t element = 0; element < accessor.count; ++element) {
            for (int column = 0; column < width; ++column) {
                const float value = ReadComponent(first + element * stride + column * size, accessor);
                // NaN would pass the range checks on indices further on, because comparisons with
                // it are false.
                if (!std::isfinite(value)) throw ModelError(fmt::format("accessor {} is not finite", index));
                rows[element * rowsPerElement + column / 4][column % 4] = value;
            }
        }
        return rows;
    }

    std::vector<glm::vec4> Attribute(const std::map<std::string, int>& attributes, const char* name, std::size_t count,
                                     const glm::vec4& fallback = glm::vec4(0.0f)) const {
        const auto found = attributes.find(name);
        // An absent attribute is filled in, so the caller still gets one row per vertex.
        if (found == attributes.end()) return std::vector<glm::vec4>(count, fallback);
        auto rows = Rows(found->second, fallback);
        // Callers walk several lists with one vertex index, so a shorter one would be read past
        // its end.
        if (rows.size() != count) throw ModelError(fmt::format("{} has the wrong number of values", name));
        return rows;
    }

    // Climbs from the node to its root and puts each ancestor's matrix on the left, so the
    // outermost acts last.
    glm::mat4 WorldMatrix(int node) const {
        glm::mat4 matrix(1.0f);
        for (std::size_t depth = 0; node >= 0; node = parents_[static_cast<std::size_t>(node)]) {
            // A path longer than the number of nodes must have come back to one of them, and the
            // loop would not end.
            if (++depth > parents_.size()) throw ModelError("a node is its own ancestor");
            matrix = MatrixOf(file_.nodes[static_cast<std::size_t>(node)]) * matrix;
        }
        return matrix;
    }

    void ReadBones(const tinygltf::Skin& skin) {
        // Four rows per matrix, one for each column. A skin without these matrices is refused, as
        // its index is -1.
        const auto columns = Rows(skin.inverseBindMatrices);
        if (skin.joints.size() > kMaxBones || columns.size() != skin.joints.size() * 4) {
            throw ModelError("the skin has the wrong number of joints");
        }
        for (std::size_t index = 0; index < skin.joints.size(); ++index) {
            const auto& node = At(file_.nodes, skin.joints[index], "node");
            // Searching the earlier joints alone gives a parent index below the bone's own, which
            // AddNode needs when it looks up the parent's node. With joints 5 and 7, where node 5
            // is the parent of 7, the bones get the parents -1 and 0. A joint with no parent among
            // the earlier ones becomes a root.
            const auto earlier = std::span(skin.joints).first(index);
            const auto parent = std::ranges::find(earlier, parents_[static_cast<std::size_t>(skin.joints[index])]);
            const glm::vec4* column = &columns[index * 4];
            // The matrix leads from model space to bone space, and both are mirrored, hence the
            // mirror on either side.
            model_.bones.push_back(
                {node.name, parent == earlier.end() ? -1 : static_cast<int>(parent - earlier.begin()),
                 TranslationOf(node) * kMirror, Mirrored(RotationOf(node)),
                 kMirrorMatrix * glm::mat4(column[0], column[1], column[2], column[3]) * kMirrorMatrix});
        }
    }

    void Append(ModelPart& part, const tinygltf::Primitive& primitive, const glm::mat4& placement) const {
        const auto& attributes = primitive.attributes;
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !attributes.contains("POSITION")) {
            throw ModelError(fmt::format("part \"{}\" is not made of triangles", part.name));
        }
        const ModelVertex plain;
        // Filling w with 1 lets the placement move the points; normals get 0 and are not shifted.
        const auto positions = Rows(attributes.at("POSITION"), glm::vec4(1.0f));
        const std::size_t count = positions.size();
        const std::size_t first = part.vertices.size();
        part.vertices.reserve(first + count);
        const auto normals = Attribute(attributes, "NORMAL", count, {0.0f, 0.0f, 1.0f, 0.0f});
        const auto colors = Attribute(attributes, "COLOR_0", count, plain.color);
        const auto shading =
            Attribute(attributes, kShadingAttribute, count, {plain.occlusion, plain.keyLight, plain.gloss, plain.skin});
        const auto metal = Attribute(attributes, kMetalAttribute, count);
        const auto uvs = Attribute(attributes, "TEXCOORD_0", count);
        for (std::size_t i = 0; i < count; ++i) {
            part.vertices.push_back({placement * positions[i], placement * normals[i], colors[i], shading[i].x,
                                     shading[i].y, shading[i].z, shading[i].w, metal[i].x, uvs[i]});
        }
        // The mirror makes the determinant negative, and the corners are then reversed. A node
        // that itself mirrors makes it positive again, and the order stays.
        AppendTriangles(part, Rows(primitive.indices), first, glm::determinant(placement) < 0);
        AppendShapes(part, primitive.targets, first, placement);
        if (attributes.contains("JOINTS_0")) AppendInfluences(part, attributes, first);
        // Influences are either empty or as many as the vertices. A piece without joints that
        // follows one with them gets default entries here; AppendInfluences does the same for
        // pieces before it.
        if (!part.influences.empty()) part.influences.resize(part.vertices.size());
    }

    static void AppendTriangles(ModelPart& part, const std::vector<glm::vec4>& corners, std::size_t first,
                                bool turnOver) {
        // Indices count from the primitive's own first vertex, so they are checked against its
        // vertices and shifted when stored in the part.
        const auto count = static_cast<float>(part.vertices.size() - first);
        if (corners.size() % 3 != 0 ||
            std::ranges::any_of(corners, [&](const glm::vec4& corner) { return corner.x < 0 || corner.x >= count; })) {
            throw ModelError(fmt::format("part \"{}\" has a bad vertex index", part.name));
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // Swaps the outer corners of a triangle: 3, 4, 5 are read as 5, 4, 3.
            const std::size_t from = turnOver ? i + 2 - i % 3 * 2 : i;
            part.indices.push_back(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(corners[from].x));
        }
    }

    void AppendShapes(ModelPart& part, const std::vector<std::map<std::string, int>>& targets, std::size_t first,
                      const glm::mat4& placement) const {
        // A shape's offsets run parallel to the part's vertices, so a piece with fewer or more
        // shapes would leave gaps. The first piece sets the number.
        if (first > 0 && targets.size() != part.blendShapes.size()) {
            throw ModelError(fmt::format("the pieces of part \"{}\" differ in their blend shapes", part.name));
        }
        const std::size_t count = part.vertices.size() - first;
        part.blendShapes.resize(targets.size());
        for (std::size_t index = 0; index < targets.size(); ++index) {
            auto& shape = part.blendShapes[index];
            // The rows have w = 0, so offsets are turned and scaled but not moved. A target that
            // lacks positions or normals gets zeros for them.
            for (const auto& row : Attribute(targets[index], "POSITION", count)) {
                shape.positions.emplace_back(placement * row);
            }
            for (const auto& row : Attribute(targets[index], "NORMAL", count)) {
                shape.normals.emplace_back(placement * row);
            }
        }
    }

    void AppendInfluences(ModelPart& part, const std::map<std::string, int>& attributes, std::size_t first) const {
        const std::size_t count = part.vertices.size() - first;
        const auto joints = Attribute(attributes, "JOINTS_0", count);
        const auto weights = Attribute(attributes, "WEIGHTS_0", count);
        const glm::vec4 boneCount(static_cast<float>(model_.bones.size()));
        // Default entries for earlier pieces without joints: after 100 such vertices, this piece's
        // first influence is number 100.
        part.influences.resize(first);
        for (std::size_t i = 0; i < count; ++i) {
            // Checked even where the weight is 0. In a model without bones the limit is 0, so
            // every index is refused.
            if (glm::any(glm::greaterThanEqual(joints[i], boneCount)) ||
                glm::any(glm::lessThan(joints[i], glm::vec4(0.0f)))) {
                throw ModelError(fmt::format("part \"{}\" has a bad bone index", part.name));
            }
            part.influences.push_back({joints[i], weights[i]});
        }
    }

    static void NameShapes(ModelPart& part, const tinygltf::Value& extras) {
        if (!extras.Has(kShapeNames)) return;
        const auto& names = extras.Get(kShapeNames);
        // Surplus names are ignored, and shapes beyond the end of the list get no name here.
        for (std::size_t i = 0; i < std::min(names.ArrayLen(), part.blendShapes.size()); ++i) {
            part.blendShapes[i].name = names.Get(static_cast<int>(i)).Get<std::string>();
        }
    }

    const tinygltf::Model& file_;
    std::vector<int> parents_;
    Model model_;
};

class Writer {
public:
    tinygltf::Model Write(const Model& model) {
        file_.asset.version = "2.0";
        file_.buffers.resize(1);
        file_.scenes.resize(1);
        file_.defaultScene = 0;
        if (!model.bones.empty()) WriteBones(model.bones);
        for (const auto& part : model.parts) WritePart(part);
        return std::move(file_);
    }

private:
    /// Stores `get(item)` of every item and returns the accessor's index.
    template <class Items, class Get>
    int Store(const Items& items, int type, Get get, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        auto& data = file_.buffers.front().data;
        auto& view = file_.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        // sizeof does not evaluate its operand, so front() is not called here. The result type of
        // get sets the element size and must match type and componentType.
        view.byteLength = items.size() * sizeof(get(items.front()));
        data.resize(view.byteOffset + view.byteLength);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto value = get(items[i]);
            std::memcpy(&data[view.byteOffset + i * sizeof value], &value, sizeof value);
        }
        auto& accessor = file_.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(file_.bufferViews.size()) - 1;
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = items.size();
        return static_cast<int>(file_.accessors.size()) - 1;
    }

    /// The format asks for the range of every list of positions.
    template <class Items, class Get>
    int StorePositions(const Items& items, Get get) {
        const int index = Store(items, TINYGLTF_TYPE_VEC3, get);
        // The range starts from a real item, so the list must not be empty.
        glm::vec3 low = get(items.front());
        glm::vec3 high = low;
        for (const auto& item : items) {
            low = glm::min(low, get(item));
            high = glm::max(high, get(item));
        }
        file_.accessors.back().minValues = {low.x, low.y, low.z};
        file_.accessors.back().maxValues = {high.x, high.y, high.z};
        return index;
    }

    tinygltf::Node& AddNode(const std::string& name, const glm::vec3& position, int parent) {
        auto& siblings =
            parent < 0 ? file_.scenes.front().nodes : file_.nodes[static_cast<std::size_t>(parent)].children;
        // Must come before the new node is added: siblings can lie inside an element of nodes, and
        // growing that vector may move it. For the same reason the returned reference holds only
        // until the next AddNode.
        siblings.push_back(static_cast<int>(file_.nodes.size()));
        auto& node = file_.nodes.emplace_back();
        node.name = name;
        node.translation = {position.x, position.y, -position.z};
        return node;
    }

    /// Runs first, so that a bone's index is also its node's.
    void WriteBones(const std::vector<ModelBone>& bones) {
        auto& skin = file_.skins.emplace_back();
        for (const auto& bone : bones) {
            skin.joints.push_back(static_cast<int>(file_.nodes.size()));
            const glm::quat rotation = Mirrored(bone.rotation);
            AddNode(bone.name, bone.position, bone.parent).rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        skin.inverseBindMatrices = Store(bones, TINYGLTF_TYPE_MAT4, [](const ModelBone& bone) {
            return kMirrorMatrix * bone.inverseBind * kMirrorMatrix;
        });
    }

    void WritePart(const ModelPart& part) {
        // Reader refuses an accessor without elements, so such a part could not be loaded again.
        if (part.indices.empty()) throw ModelError(fmt::format("part \"{}\" has no triangles", part.name));
        const bool skinned = !part.influences.empty();
        auto& node = AddNode(part.name, part.pivot, -1);
        node.mesh = static_cast<int>(file_.meshes.size());
        node.skin = skinned ? 0 : -1;

        auto& mesh = file_.meshes.emplace_back();
        auto& primitive = mesh.primitives.emplace_back();
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // The node's translation adds the pivot back: with the pivot at x = 2, a vertex at 5 is
        // stored as 3. A skinned mesh's node does not move its vertices, so those are stored
        // unshifted.
        primitive.attributes = WriteVertices(part.vertices, skinned ? glm::vec3(0.0f) : part.pivot);
        std::vector<std::uint32_t> turned = part.indices;
        // Exchanges the first and last corner to make up for the mirrored z, as AppendTriangles
        // does.
        for (std::size_t i = 0; i + 2 < turned.size(); i += 3) std::swap(turned[i], turned[i + 2]);
        primitive.indices = Store(turned, TINYGLTF_TYPE_SCALAR, std::identity{}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        if (skinned) {
            primitive.attributes["JOINTS_0"] = Store(
                part.influences, TINYGLTF_TYPE_VEC4, [](const ModelInfluence& i) { return i.bones; },
                TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            primitive.attributes["WEIGHTS_0"] =
                Store(part.influences, TINYGLTF_TYPE_VEC4, [](const ModelInfluence& i) { return i.weights; });
        }

        // Offsets are differences between positions, so the pivot is not subtracted.
        const auto mirrored = [](const glm::vec3& offset) { return offset * kMirror; };
        tinygltf::Value::Array names;
        for (const auto& shape : part.blendShapes) {
            primitive.targets.push_back({{"POSITION", StorePositions(shape.positions, mirrored)},
                                         {"NORMAL", Store(shape.normals, TINYGLTF_TYPE_VEC3, mirrored)}});
            names.emplace_back(shape.name);
        }
        // The names go where NameShapes looks for them, in the order of the targets.
        if (!names.empty())
            mesh.extras = tinygltf::Value(tinygltf::Value::Object{{kShapeNames, tinygltf::Value(names)}});
    }

    std::map<std::string, int> WriteVertices(const std::vector<ModelVertex>& vertices, const glm::vec3& origin) {
        using Vertex = const ModelVertex&;
        // The names and the order of the components within the shading attribute must agree with
        // what Append reads.
        return {
            {"POSITION", StorePositions(vertices, [&](Vertex v) { return (v.position - origin) * kMirror; })},
            {"NORMAL", Store(vertices, TINYGLTF_TYPE_VEC3, [](Vertex v) { return v.normal * kMirror; })},
            {"COLOR_0", Store(vertices, TINYGLTF_TYPE_VEC4, [](Vertex v) { return v.color; })},
            {"TEXCOORD_0", Store(vertices, TINYGLTF_TYPE_VEC2, [](Vertex v) { return v.uv; })},
            {kShadingAttribute, Store(vertices, TINYGLTF_TYPE_VEC4,
                                      [](Vertex v) { return glm::vec4(v.occlusion, v.keyLight, v.gloss, v.skin); })},
            {kMetalAttribute, Store(vertices, TINYGLTF_TYPE_SCALAR, [](Vertex v) { return v.metal; })},
        };
    }

    tinygltf::Model file_;
};

}  // namespace

void ModelPart::Measure() {
    // Starting at a vertex instead of zero keeps the origin from widening the box. Without
    // vertices the box shrinks to the pivot.
    boundsMin = boundsMax = vertices.empty() ? pivot : vertices.front().position;
    translucent = false;
    for (const auto& vertex : vertices) {
        boundsMin = glm::min(boundsMin, vertex.position);
        boundsMax = glm::max(boundsMax, vertex.position);
        translucent |= vertex.color.a < kOpaqueAlpha;
    }
}

Model Model::Load(const std::filesystem::path& file) {
    try {
        tinygltf::Model content;
        std::string error;
        std::string warning;
        if (!tinygltf::TinyGLTF().LoadBinaryFromFile(&content, &error, &warning, file.string())) {
            throw ModelError(error.substr(0, error.find('\n')));
        }
        return Reader(content).Read();
    } catch (const std::exception& error) {
        // Standard exceptions of other types, thrown while reading, also end up as a ModelError
        // that names the file.
        throw ModelError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

void Model::Save(const std::filesystem::path& file) const {
    try {
        const tinygltf::Model content = Writer().Write(*this);
        // The flags do not embed images, do embed the buffers, skip pretty printing and choose the
        // binary form that Load expects.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToFile(&content, file.string(), false, true, false, true)) {
            throw ModelError("cannot be written");
        }
    } catch (const ModelError& error) {
        throw ModelError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

const ModelPart* Model::FindPart(std::string_view name) const {
    // Of several parts with the same name the first is found. The pointer leads into parts and may
    // dangle once that vector changes.
    const auto found = std::ranges::find(parts, name, &ModelPart::name);
    return found == parts.end() ? nullptr : &*found;
}

std::size_t Model::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& part : parts) count += part.indices.size() / 3;
    return count;
}

}  // namespace Engine
