/*
 * Registers drawables with the render system while they are enabled, and manages a renderer's
 * material slots. Writing to a slot goes through `SlotAt`, which grows the slots on demand;
 * reading never grows them.
 */
#include "engine/render/renderer.h"

#include "engine/assets/fields.h"
#include "engine/render/box_math.h"
#include "engine/render/render_system.h"

namespace Engine {

void Drawable::Describe(Fields<Drawable>& f) {
    f.Optional("sortingOrder", &Drawable::sortingOrder_);
}

void Drawable::OnEnable() {
    RenderSystem::Get().drawables_.push_back(this);
}

void Drawable::OnDisable() {
    std::erase(RenderSystem::Get().drawables_, this);
}

void Renderer::Describe(Fields<Renderer>& f) {
    f.Base<Drawable>();
    f.Optional("castShadow", &Renderer::castShadow_);
    if (const auto source = f.Take("material")) f.Self().SetSharedMaterial(Read<std::shared_ptr<Material>>(*source));
    // Read after "material", so its first entry replaces what that put in slot 0.
    if (const auto source = f.Take("materials")) {
        std::size_t slot = 0;
        for (const Source& item : source->Items())
            f.Self().SetSharedMaterial(Read<std::shared_ptr<Material>>(item), slot++);
    }
}

Bounds Renderer::WorldBounds() const {
    return Transformed(LocalBounds(), GetNode().WorldMatrix());
}

const std::shared_ptr<Material>& Renderer::SharedMaterial(std::size_t slot) const {
    // With two slots, asking for slot 5 gives slot 1. The slots are never empty, so the
    // subtraction cannot wrap.
    return slots_[std::min(slot, slots_.size() - 1)].material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot) {
    // Replacing the whole slot also clears `isOwn`, so a later `OwnMaterial` copies the new
    // material instead of changing the shared one.
    SlotAt(slot) = material ? Slot{std::move(material)} : Slot{};
}

Material& Renderer::OwnMaterial(std::size_t slot) {
    Slot& own = SlotAt(slot);
    if (!own.isOwn) own = {std::make_shared<Material>(*own.material), true};
    return *own.material;
}

Renderer::Slot& Renderer::SlotAt(std::size_t index) {
    // May reallocate, which ends earlier references to slots.
    if (index >= slots_.size()) slots_.resize(index + 1, Slot{slots_.back().material});
    return slots_[index];
}

}  // namespace Engine
