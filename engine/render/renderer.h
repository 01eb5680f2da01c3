#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

class RenderQueue;

/// A component that cameras see while it runs. A class that overrides the enable or disable hook calls this one's.
class Drawable : public Component {
public:
    static void Describe(Fields<Drawable>& f);

    /// Called for each camera whose mask holds the node's layer, and only in frames that are really drawn.
    virtual void Submit(RenderQueue& queue) = 0;

    /// Translucent things of a higher order are drawn later. Under an overlay camera it compares with the canvases'.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

/// Something with a shape and material slots. There is always a slot 0, and the last slot stands for all later ones.
class Renderer : public Drawable {
public:
    static void Describe(Fields<Renderer>& f);

    /// In the node's own space.
    virtual Bounds LocalBounds() const { return {}; }
    Bounds WorldBounds() const;

    std::size_t MaterialCount() const { return slots_.size(); }
    /// What the slot is drawn with. A change shows on every renderer that shares it.
    const std::shared_ptr<Material>& SharedMaterial(std::size_t slot = 0) const;
    /// Null gives the slot a plain material.
    void SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot = 0);
    /// The slot's material for changes that show on this renderer alone: the first call makes the copy.
    Material& OwnMaterial(std::size_t slot = 0);

    /// Casts the soft shadow that is meant for the tool in hand. Whatever does not cast it receives it.
    bool CastsShadow() const { return castShadow_; }
    void SetCastsShadow(bool casts) { castShadow_ = casts; }

private:
    struct Slot {
        std::shared_ptr<Material> material = std::make_shared<Material>();
        bool isOwn = false;
    };

    Slot& SlotAt(std::size_t index);

    std::vector<Slot> slots_ = std::vector<Slot>(1);
    bool castShadow_ = false;
};

}  // namespace Engine
