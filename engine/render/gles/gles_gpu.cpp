/*
 * Carries out render passes in OpenGL ES. BeginPass binds the target and stores the pass, and the
 * draws after it depend on that stored view, projection, depth flag and viewport. Meshes and
 * textures are uploaded when a draw first needs them, kept by identity, uploaded again when their
 * revision has moved on, and freed at the end of a frame once the original is gone. Uniforms are
 * filled from a chain of value scopes, with the transforms first. Colours are multiplied by alpha
 * from upload through blending, and reading pixels back divides that out again.
 */
#include "engine/render/gles/gles_gpu.h"

#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/base/time.h"
#include "engine/host/window.h"
#include "engine/render/gles/shader_library.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

/// The locations that assets/shaders/common.glsl declares.
enum Attribute : GLuint { kPosition, kNormal, kColor, kSurface, kMetal, kUv };

// GL takes an offset into the bound buffer through a parameter of pointer type.
const GLvoid* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const GLvoid*>(bytes);
}

// The declaration is stored in the bound vertex array and refers to the buffer bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound before the call.
template <class Vertex>
void DeclareAttribute(Attribute location, GLint size, std::size_t offset, GLenum type = GL_FLOAT) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalized: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
}

void SetEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

// A vertex array with its vertex buffer, `buffers[0]`, and its index buffer, `buffers[1]`. These
// are plain GL names without a destructor, so copying the struct shares the objects and only
// Release frees them.
struct GlBuffers {
    GLuint layout = 0;
    std::array<GLuint, 2> buffers{};

    /// Leaves the new layout bound, for its attributes to be declared.
    void Create() {
        glGenVertexArrays(1, &layout);
        glBindVertexArray(layout);
        glGenBuffers(buffers.size(), buffers.data());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // The vertex array remembers this binding, so binding the layout later brings its indices
        // along. The GL_ARRAY_BUFFER binding is not remembered that way.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    }

    template <class Vertex>
    void Fill(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage) const {
        // The layout must be bound first, or the indices would go into the index buffer of
        // whichever layout was bound before. It stays bound afterwards, which drawing a DrawList
        // relies on.
        glBindVertexArray(layout);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), usage);
    }

    void Release() {
        glDeleteVertexArrays(1, &layout);
        glDeleteBuffers(buffers.size(), buffers.data());
    }
};

// `framebuffer` and `depth` stay 0 until BindTarget needs them. Release may still pass them on,
// since GL ignores the name 0 when deleting.
struct GlTexture {
    GLuint texture = 0, framebuffer = 0, depth = 0;
    glm::ivec2 size{0};

    void Release() {
        glDeleteTextures(1, &texture);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
    }
};

/// The GPU's copies of one kind of resource.
template <class Copy>
class Copies {
public:
    /// Calls `upload` on the copy when it is new or out of date.
    template <class Upload>
    Copy& Of(const GpuResource& resource, Upload upload) {
        // A new entry has revision 0 while resources start at 1, so the first use always uploads.
        Entry& entry = entries_[*resource.Identity()];
        if (std::exchange(entry.revision, resource.Revision()) != resource.Revision()) {
            entry.original = resource.Identity();
            upload(entry.copy);
        }
        return entry.copy;
    }

    void ReleaseOrphans() {
        std::erase_if(entries_, [](auto& item) {
            if (!item.second.original.expired()) return false;
            // The copied struct holds the same GL names, so releasing it frees the entry's objects
            // just before the entry is erased.
            Copy(item.second.copy).Release();
            return true;
        });
    }

private:
    struct Entry {
        // A weak pointer, so that keeping a GPU copy does not keep the identity of its original
        // alive.
        std::weak_ptr<const std::uint64_t> original;
        std::uint64_t revision = 0;
        Copy copy;
    };

    std::unordered_map<std::uint64_t, Entry> entries_;
};

// Sends one rectangle of the bitmap to the bound texture, with colours multiplied by alpha. The
// ranges exclude their ends, and an empty one uploads nothing.
void UploadRegion(const Bitmap& bitmap, Texture::Region region) {
    const auto [rows, columns] = region;
    const int width = columns.end - columns.first;
    if (rows.end <= rows.first || width <= 0) return;
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(rows.end - rows.first) * width);
    for (int row = rows.first; row < rows.end; ++row) {
        const Color32* first = &bitmap.At(columns.first, row);
        pixels.insert(pixels.end(), first, first + width);
    }
    for (Color32& pixel : pixels) {
        // Most pixels are opaque or clear, and painting uploads many of them in every frame.
        if (pixel.a == 255) continue;
        if (pixel.a == 0) {
            pixel = {0, 0, 0, 0};
            continue;
        }
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, columns.first, rows.first, width, rows.end - rows.first, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
}

void Upload(const Texture& texture, GlTexture& gl) {
    if (!gl.texture) glGenTextures(1, &gl.texture);
    glBindTexture(GL_TEXTURE_2D, gl.texture);
    const TextureOptions& options = texture.Options();
    auto [rows, columns] = texture.TakeChangedRegion();

    // A new texture has size 0, so it takes this path as a resized one does. The storage is
    // allocated without contents, which is why the changed region is then widened to the whole
    // picture.
    if (const glm::ivec2 size(texture.Width(), texture.Height()); std::exchange(gl.size, size) != size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            glTexParameteri(GL_TEXTURE_2D, axis, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
        rows = {0, size.y};
        columns = {0, size.x};
    }
    // A target needs only the storage, as its contents come from drawing.
    if (texture.IsTarget()) return;
    // In bands, so that a large picture needs no second copy of its size.
    constexpr int kBand = 32;
    const int end = std::min(rows.end, texture.Height());
    columns = {std::max(columns.first, 0), std::min(columns.end, texture.Width())};
    // With 100 changed rows from 0 on, the bands are 0 to 32, 32 to 64, 64 to 96 and 96 to 100.
    for (int first = std::max(rows.first, 0); first < end; first += kBand) {
        UploadRegion(texture.Pixels(), {{first, std::min(first + kBand, end)}, columns});
    }
    // The smaller levels are derived from the full picture, so they have to be made anew after
    // every change to it.
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// The attributes are declared once, while Create has the new layout bound. Later uploads replace
// only the contents of the buffers, and since such a mesh has already changed once, the driver is
// told to expect more changes.
void Upload(const Mesh& mesh, GlBuffers& gl) {
    const bool isNew = !gl.layout;
    if (isNew) {
        gl.Create();
        DeclareAttribute<ModelVertex>(kPosition, 3, offsetof(ModelVertex, position));
        DeclareAttribute<ModelVertex>(kNormal, 3, offsetof(ModelVertex, normal));
        DeclareAttribute<ModelVertex>(kColor, 4, offsetof(ModelVertex, color));
        // Reads four floats starting at `occlusion`, so the members that follow it in ModelVertex
        // must stay next to it and in order.
        DeclareAttribute<ModelVertex>(kSurface, 4, offsetof(ModelVertex, occlusion));
        DeclareAttribute<ModelVertex>(kMetal, 1, offsetof(ModelVertex, metal));
        DeclareAttribute<ModelVertex>(kUv, 2, offsetof(ModelVertex, uv));
    }
    gl.Fill(mesh.Geometry().vertices, mesh.Geometry().indices, isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
}

// std::get_if gives null both for a null variant and for one that holds another type, so a missing
// value and a mistyped one end in the fallback alike.
template <class T>
T ValueOr(const ShaderValues::Value* value, T fallback) {
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : fallback;
}

/// Its GL objects go with the window's context.
class GlesGpu : public Gpu {
public:
    explicit GlesGpu(Window& window) : window_(window) {
        glFrontFace(GL_CW);
        // A fragment at the same depth as an earlier one passes, so geometry drawn a second time
        // shows over the first.
        glDepthFunc(GL_LEQUAL);
        listBuffers_.Create();
        DeclareAttribute<DrawVertex>(kPosition, 3, offsetof(DrawVertex, position));
        DeclareAttribute<DrawVertex>(kUv, 2, offsetof(DrawVertex, uv));
        DeclareAttribute<DrawVertex>(kColor, 4, offsetof(DrawVertex, color), GL_UNSIGNED_BYTE);
    }

    void BeginPass(const RenderPass& pass) override {
        pass_ = pass;
        transforms_.Set("_Projection", pass.projection);
        transforms_.Set("_View", pass.view);
        transforms_.Set("_Time", Time::Now());
        // glClear obeys the scissor and the depth mask. Left over from an earlier draw, they would
        // confine the clear to a rectangle or keep the depth from being cleared.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);

        if (pass.target) {
            BindTarget(*pass.target, pass.depth);
            viewport_ = {{0, 0}, pass.target->Size()};
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            viewport_ = window_.Viewport();
        }
        const glm::ivec4 area(viewport_.min, viewport_.Size());
        glViewport(area.x, area.y, area.z, area.w);
        // The size of one pixel as a share of the viewport: 800 by 600 gives 0.00125 and about
        // 0.00167.
        transforms_.Set("_PixelSize", Vec4(1.f / viewport_.Size(), 0, 0));

        if (const auto& color = pass.clearColor) {
            // Multiplied by alpha like everything else in the target: red at alpha 0.5 clears to
            // (0.5, 0, 0, 0.5).
            glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
        }
        glClear((pass.clearColor ? GL_COLOR_BUFFER_BIT : 0) | (pass.depth ? GL_DEPTH_BUFFER_BIT : 0));
    }

    void Draw(const MeshDraw& draw) override {
        const auto& indices = draw.mesh->Geometry().indices;
        if (indices.empty()) return;
        // Has to come before UseMaterial, which sends the transforms to the program.
        SetModel(draw.toWorld);
        if (!UseMaterial(*draw.material, draw.values, nullptr)) return;

        const CullMode cull = draw.material->Cull();
        const bool mirrored = glm::determinant(glm::mat3(draw.toWorld)) < 0;
        SetEnabled(GL_CULL_FACE, cull != CullMode::None);
        // A transform with a negative determinant reverses the winding of the triangles, so the
        // face to cull is swapped: CullMode::Front on a mirrored mesh culls GL_BACK.
        glCullFace((cull == CullMode::Front) != mirrored ? GL_FRONT : GL_BACK);
        glDisable(GL_SCISSOR_TEST);
        SetBlendAndDepth(draw.blend, *draw.material);
        glBindVertexArray(meshes_.Of(*draw.mesh, [&](GlBuffers& gl) { Upload(*draw.mesh, gl); }).layout);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    }

    void Draw(const DrawList& list) override {
        if (list.Empty()) return;
        SetModel(Mat4(1));
        glDisable(GL_CULL_FACE);
        // All batches share this one upload. Nothing in the loop binds another vertex array, so
        // the layout stays bound for every draw.
        listBuffers_.Fill(list.Vertices(), list.Indices(), GL_STREAM_DRAW);
        for (const auto& [style, firstIndex, indexCount] : list.Batches()) {
            // A batch's own material comes first. Without one, a textured batch uses `sprite_` and
            // an untextured one `flat_`.
            const Material& material = style.material ? *style.material : style.texture ? sprite_ : flat_;
            if (!UseMaterial(material, nullptr, style.texture)) continue;
            SetBlendAndDepth(style.blend, material);
            SetScissor(style.scissor);
            // The offset is in bytes: a batch that starts at index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                           BufferOffset(firstIndex * sizeof(std::uint32_t)));
        }
    }

    // Returns the picture with its top row first and its colours no longer multiplied by alpha.
    // The target stays bound as the framebuffer until the next pass binds its own.
    Bitmap ReadPixels(const Texture& target) override {
        BindTarget(target, false);
        Bitmap upsideDown(target.Width(), target.Height());
        glReadPixels(0, 0, upsideDown.width, upsideDown.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.pixels.data());

        Bitmap picture(upsideDown.width, upsideDown.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // GL reads from the bottom row up, so in a picture 4 rows high, row 0 comes from
                // row 3.
                Color32& pixel = picture.At(x, y) = upsideDown.At(x, picture.height - 1 - y);
                if (pixel.a == 0 || pixel.a == 255) continue;
                // 100 at alpha 128 becomes 199. The cap is needed because additive drawing raises
                // colours without raising alpha, so a channel can exceed its alpha.
                for (std::uint8_t* c : {&pixel.r, &pixel.g, &pixel.b}) *c = std::min(*c * 255 / pixel.a, 255);
            }
        }
        return picture;
    }

    void EndFrame() override {
        window_.Present();
        meshes_.ReleaseOrphans();
        textures_.ReleaseOrphans();
    }

private:
    GlTexture& CopyOf(const Texture& texture) {
        return textures_.Of(texture, [&](GlTexture& gl) { Upload(texture, gl); });
    }

    // Makes sure that the target has its texture storage, then binds its framebuffer, which is
    // created on first use. A depth buffer is added by the first pass that needs one and stays
    // attached from then on.
    void BindTarget(const Texture& target, bool needsDepth) {
        GlTexture& gl = CopyOf(target);
        const bool isNew = !gl.framebuffer;
        if (isNew) glGenFramebuffers(1, &gl.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
        if (isNew) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.texture, 0);
        if (needsDepth && !gl.depth) {
            glGenRenderbuffers(1, &gl.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gl.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, gl.size.x, gl.size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth);
        }
    }

    // Uses the view of the current pass, so it only makes sense after BeginPass.
    void SetModel(const Mat4& toWorld) {
        const Mat4 toView = pass_.view * toWorld;
        transforms_.Set("_Model", toWorld);
        transforms_.Set("_ModelView", toView);

        // Cofactors turn normals as the inverse transpose does, and stay finite when a scale is zero.
        const glm::mat3 m(toView);
        const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
        // The cofactors equal the inverse transpose times the determinant, so the sign keeps
        // normals from flipping in mirrored meshes. A scale of (2, 1, 1) gives (1, 2, 2), the same
        // direction as the inverse's (0.5, 1, 1).
        transforms_.Set("_NormalToView", Mat4(cofactors * Sign(glm::determinant(m))));
    }

    // Returns false when the shader has no program, and the caller must then skip the draw. For
    // each uniform the first scope that has the name wins: transforms, then the draw's own values,
    // then the material's, then the defaults.
    bool UseMaterial(const Material& material, const ShaderValues* own, const Texture* mainTexture) {
        const std::array scopes{&std::as_const(transforms_), own, &material.Values(), &Material::DefaultValues()};
        // The defaults do not count as values given.
        const ShaderProgram& program = shaders_.Find(material.Shader(), std::span(scopes).first(scopes.size() - 1));
        if (!program.id) return false;

        glUseProgram(program.id);
        for (const auto& [name, location, type, textureUnit] : program.uniforms) {
            const ShaderValues::Value* value = FindValue(scopes, name);
            // A single number fills all four components, so 0.5 reaches a vec3 as (0.5, 0.5, 0.5).
            // A value that is missing or of another type becomes zeros.
            const Vec4 vector = ValueOr(value, Vec4(ValueOr(value, 0.f)));
            switch (type) {
                case GL_FLOAT:
                    glUniform1f(location, vector.x);
                    break;
                case GL_INT:
                    glUniform1i(location, ToInt(vector.x));
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2fv(location, 1, glm::value_ptr(vector));
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3fv(location, 1, glm::value_ptr(vector));
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4fv(location, 1, glm::value_ptr(vector));
                    break;
                case GL_FLOAT_MAT4:
                    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(ValueOr(value, Mat4(1))));
                    break;
                case GL_SAMPLER_2D: {
                    // The raw pointer outlives this temporary because the scope still holds the
                    // texture.
                    const Texture* texture = ValueOr(value, std::shared_ptr<Texture>()).get();
                    if (mainTexture && name == "_MainTex") texture = mainTexture;
                    // The unit is chosen before CopyOf, since an upload binds the texture to the
                    // active unit and would otherwise displace the texture of another sampler.
                    glActiveTexture(GL_TEXTURE0 + textureUnit);
                    glBindTexture(GL_TEXTURE_2D, CopyOf(texture ? *texture : white_).texture);
                    break;
                }
            }
        }
        return true;
    }

    void SetBlendAndDepth(BlendMode blend, const Material& material) const {
        SetEnabled(GL_BLEND, blend != BlendMode::Opaque);
        if (blend == BlendMode::Additive) {
            // Adds the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // The source factor is one because colours already carry their alpha.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        SetEnabled(GL_DEPTH_TEST, pass_.depth && material.DepthTest());
        glDepthMask(blend == BlendMode::Opaque);
    }

    /// `scissor` is in the units of the pass's projection, which differ from the target's in an enlarged capture.
    void SetScissor(const std::optional<Rect>& scissor) const {
        SetEnabled(GL_SCISSOR_TEST, scissor.has_value());
        if (!scissor) return;
        const auto toTarget = [this](Vec2 point) {
            // The projection gives -1 to 1, which becomes a share from 0 to 1 of the viewport. On
            // a viewport 800 wide that starts at 0, a projected x of 0 becomes 0.5 and then pixel
            // 400.
            const Vec2 share = glm::clamp(Vec2(pass_.projection * Vec4(point, 0, 1)) * 0.5f + 0.5f, 0.f, 1.f);
            return glm::ivec2(glm::round(viewport_.min + share * viewport_.Size()));
        };
        const glm::ivec2 corner = toTarget(scissor->min);
        // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one.
        const glm::ivec2 size = glm::max(toTarget(scissor->max) - corner, 0);
        glScissor(corner.x, corner.y, size.x, size.y);
    }

    Window& window_;
    ShaderLibrary shaders_;
    Copies<GlBuffers> meshes_;
    Copies<GlTexture> textures_;
    GlBuffers listBuffers_;
    const Texture white_{Bitmap(1, 1, Color32{})};
    const Material sprite_{"sprite"};
    const Material flat_{"flat"};
    RenderPass pass_;
    Rect viewport_;
    // Values set by BeginPass for the pass and by SetModel for the draw. As the first scope, they
    // win over a material's value of the same name.
    ShaderValues transforms_;
};

}  // namespace

// The constructor makes GL calls right away, so the window's context must already be current.
std::unique_ptr<Gpu> CreateGlesGpu(Window& window) {
    return std::make_unique<GlesGpu>(window);
}

}  // namespace Engine
