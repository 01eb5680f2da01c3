#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/animation_curve.h"
#include "tools/icons/silhouette.h"
#include "tools/prelude.h"

namespace Engine {
class Camera;
class MeshRenderer;
class Renderer;
}  // namespace Engine

namespace Studio {

/// The corners of a box: up or down, right or left, forward or back.
enum class BoundDir { URF, URB, ULF, ULB, DRF, DRB, DLF, DLB };
inline constexpr int kBoundDirCount = 8;
using BoxCorners = std::array<Vec3, kBoundDirCount>;

struct SnapShotTexture {
    std::string name;
    Bitmap pixels;
    bool bilinear = true;  ///< False for a picture that is measured rather than shown.
};

/// Turns each of its node's children into an icon. Run `GenerateData`, `TakeSnapShots`, perhaps `Override`, and
/// `Export`. The models stay where the fitting moves them.
class RenderAutomizer : public Component {
public:
    /// How the camera frames one model.
    struct GeneratedDatum {
        static constexpr float kAlphaCheck = 0.2f;  ///< The alpha from which a pixel counts as drawn.

        /// Fits the model. None, and an error in the log, when it has no mesh or its picture is empty.
        static std::optional<GeneratedDatum> Generate(RenderAutomizer& automizer, Node& parentObject,
                                                      Node& sceneObject);
        /// Shows this model alone, framed, and takes the preview.
        void Activate() const;
        /// Logs the preview's margins.
        void DebugDistances() const;
        /// Works out the pixel movements and distances that centre a picture with these margins.
        void SetMargins(const Margins& margins);

        std::string Name() const { return parentObject ? parentObject->Name() : "Null"; }
        Vec3 HorizontalCenter() const { return (left + right) / 2.f; }
        Vec3 VerticalCenter() const { return (down + up) / 2.f; }
        Vec3 CamCenter() const { return HorizontalCenter() + VerticalCenter(); }
        float HorizontalDistance() const { return glm::distance(right, left); }
        float VerticalDistance() const { return glm::distance(up, down); }
        float CamSize() const { return std::max(HorizontalDistance(), VerticalDistance()); }
        float OrthoSize() const;
        float NearClip() const;
        float FarClip() const;
        std::array<Vec3, 6> DirectionVectors() const { return {right, left, down, up, forward, back}; }

        Handle<RenderAutomizer> automizer;
        Handle<Node> parentObject, sceneObject;
        Handle<MeshRenderer> renderer;
        BoxCorners corners;
        Vec3 right, left, up, down, forward, back;  ///< The model's extremes as the camera sees them.
        std::vector<Vec3> projectedVectors;
        int upPixels = 0, downPixels = 0, rightPixels = 0, leftPixels = 0;
        int verticalMovementPixels = 0, horizontalMovementPixels = 0;
        int verticalPixelDistance = 0, horizontalPixelDistance = 0;
        float orthoOffset = 0;

    private:
        void MeasureExtents();
        void Fit(Vec2 pictureSize);
        void AimCamera() const;
    };

    /// One snapshot, and its recoloured and outlined copy.
    struct SnapShotDatum {
        static SnapShotDatum Generate(SnapShotTexture texture) { return {.snapShot = std::move(texture)}; }
        void GenerateCustom();

        const SnapShotTexture& SnapShot() const { return getSnapShotCustom ? snapShotCustom : snapShot; }
        const std::string& Name() const { return snapShot.name; }
        // These two need the copy to have been made.
        glm::ivec2 IndexToVector(int index) const;
        int VectorToIndex(glm::ivec2 pixel) const;

        SnapShotTexture snapShot;
        bool getSnapShotCustom = false;
        SnapShotTexture snapShotCustom;
        bool useHueCurve = false, useSaturationCurve = false, useValueCurve = false;
        AnimationCurve hueCurve = AnimationCurve::Linear(0, 0, 1, 1);
        AnimationCurve saturationCurve = hueCurve;
        AnimationCurve valueCurve = hueCurve;
        bool generateOutline = false;
        Color outlineColor;
        int outlineDistance = 0;  ///< Pixels.
        int outlineAlphaTarget = 1;
    };

    static void Describe(Fields<RenderAutomizer>& f);

    /// Fits every model.
    void GenerateData();
    void TakeSingleSnapShot() { singleSnapShot_ = Snapshot(true); }
    void TakeSnapShots();
    /// Hands the authored outline settings to every snapshot.
    void Override();
    /// Writes "<model>_SnapShot.png" files. One that cannot be written is logged.
    void Export() const;
    /// What the camera sees now, on a clear ground.
    SnapShotTexture Snapshot(bool bilinear) const;

    static int DistanceToPixels(float distance, float screenSize, float camSize);
    static float PixelToDistance(float pixels, float screenSize, float camSize);
    static BoxCorners GetWorldPoints(const Renderer& renderer);
    /// Zero for a `dir` that is no `BoundDir`.
    static Vec3 GetCornerOffset(int dir, Vec3 extents);
    static std::vector<Vec3> GetLocalPoints(const Node& transform, std::span<const Vec3> points);

    Camera& Cam() const { return *cam_; }
    const std::vector<GeneratedDatum>& GeneratedData() const { return generatedData_; }
    std::vector<SnapShotDatum>& SnapShotData() { return snapShotData_; }
    const SnapShotTexture& SingleSnapShot() const { return singleSnapShot_; }
    void SetExportPath(std::string folder) { exportPath_ = std::move(folder); }

private:
    void ActivateFirst() const;

    Handle<Node> camParent_;
    Handle<Camera> cam_;
    float camDistance_ = 100;
    bool fitPosition_ = false;
    bool fitScale_ = false;
    float sideDistancePixels_ = 0;
    std::string exportPath_ = ".";
    bool getSnapShotCustom_ = false;
    bool generateOutline_ = false;
    Color outlineColor_;
    int outlineDistance_ = 0;
    bool createCustomOnClick_ = false;
    int gizmoIndex_ = 0;

    std::vector<GeneratedDatum> generatedData_;
    SnapShotTexture singleSnapShot_;
    std::vector<SnapShotDatum> snapShotData_;
};

}  // namespace Studio
