#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One corner of a model's triangle, laid out so that a vector of them can go to the GPU as it is.
struct ModelVertex {
    glm::vec3 position{0.0f};  ///< In the model's space, whatever the part's pivot.
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 color{1.0f};  ///< Linear light, straight alpha.
    float occlusion = 1;    ///< Share of the ambient light that arrives: 1 is fully open.
    float keyLight = 1;     ///< Share of the key light that arrives: 0 is in full shadow.
    float gloss = 0.4f;
    float skin = 0;  ///< 1 on skin: shaded warmly, and takes the patient's skin tone.
    float metal = 0;
    glm::vec2 uv{0.0f};  ///< v = 0 is the top row of an image.
};

/// What a blend shape adds to each vertex of its part at full weight.
struct ModelBlendShape {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
};

/// The bones that move one vertex, as indices into `Model::bones`. The weights sum to 1.
struct ModelInfluence {
    glm::vec<4, std::uint8_t> bones{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ModelBone {
    std::string name;
    int parent = -1;           ///< Always an earlier bone, or -1.
    glm::vec3 position{0.0f};  ///< Rest pose, relative to the parent.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 inverseBind{1.0f};  ///< From the model's space to the bone's, at rest.
};

/// A mesh that is drawn, moved or collided with as one. `cross(b - a, c - a)` of a triangle points outwards.
struct ModelPart {
    std::string name;
    /// Where the part turns. Whoever shows this part alone puts this point at the node's origin.
    glm::vec3 pivot{0.0f};
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    bool translucent = false;  ///< Some vertex has an alpha below 1.
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelBlendShape> blendShapes;
    std::vector<ModelInfluence> influences;  ///< One for each vertex, or none when no bone moves the part.

    /// Derives the bounds and `translucent` from the vertices.
    void Measure();
};

/// A model file that cannot be read or written. The message names the file.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The content of a binary glTF file as plain data, in our left-handed space. Needs no GPU; any thread.
struct Model {
    std::vector<ModelPart> parts;
    std::vector<ModelBone> bones;

    /// Throws `ModelError`. Every index in the result is in range.
    static Model Load(const std::filesystem::path& file);
    /// Throws `ModelError`.
    void Save(const std::filesystem::path& file) const;

    /// Null when there is no such part.
    const ModelPart* FindPart(std::string_view name) const;
    std::size_t TriangleCount() const;
};

}  // namespace Engine
