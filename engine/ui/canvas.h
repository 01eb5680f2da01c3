#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

class Camera;

/// `System` is for what a phone itself would show above the game: dialogs and adverts.
enum class SortingLayer { UI, System };

/// The top of a tree of interface nodes, which are drawn over the world in hierarchy order. A root canvas spans the
/// screen, is `kWidth` units wide and moves its own node: world space is screen pixels, or with a camera a plane in
/// front of it. A nested one can be switched off or sorted apart, so instantiate it under its parent rather than moving
/// it there.
class Canvas : public Component {
public:
    static constexpr float kWidth = 750;

    static void Describe(Fields<Canvas>& f);

    /// The rectangle of every root canvas, around the screen's centre.
    static Rect ScreenArea();
    /// Screen pixels per canvas unit.
    static float ScaleFactor();
    /// Between screen pixels and canvas units from the screen's centre.
    static Vec2 FromScreen(Vec2 pixels) { return pixels / ScaleFactor() + ScreenArea().min; }
    static Vec2 ToScreen(Vec2 units) { return (units - ScreenArea().min) * ScaleFactor(); }

    bool IsRoot() const { return &Root() == this; }
    const Canvas& Root() const;
    Vec2 Size() const { return RectTransform::AreaOf(GetNode()).Size(); }

    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);

    /// Higher is drawn later. A nested canvas is sorted apart from its parent only when it overrides the sorting.
    bool OverridesSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides) { overrideSorting_ = overrides; }
    SortingLayer GetSortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(SortingLayer layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Fits a root canvas to the screen and lays out all that it holds.
    void Fit();

protected:
    void OnCreate() override;
    void OnEnable() override { Fit(); }

private:
    Handle<Camera> worldCamera_;
    float planeDistance_ = 10;
    SortingLayer sortingLayer_ = SortingLayer::UI;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

/// Fades, disables or makes untouchable a node and all below it.
class CanvasGroup : public Component {
public:
    static void Describe(Fields<CanvasGroup>& f);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// When false, touches pass through.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

/// Cuts off drawing and touches at its node's rectangle.
class RectMask : public Component {};

}  // namespace Engine
