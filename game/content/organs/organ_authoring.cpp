/*
 * Holds two authoring helpers, one that reads groups of spawn indices from a JSON text and one
 * that shows the pool of light at its own node.
 */
#include "game/content/organs/organ_authoring.h"

#include "engine/assets/fields.h"
#include "engine/base/json.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Sanavel {

REGISTER_TYPE(OrganDataConverter);
REGISTER_TYPE(LightDropDownTester);

void SpawnPointGroup::Describe(Fields<SpawnPointGroup>& f) {
    f.Optional("points", &SpawnPointGroup::points);
}

void OrganDataConverter::Describe(Fields<OrganDataConverter>& f) {
    f.Optional("spawnJson", &OrganDataConverter::spawnJson_);
    f.Optional("spawnPointGroups", &OrganDataConverter::spawnPointGroups_);
}

void OrganDataConverter::FromJson() {
    const std::optional<Json> json = ParseJson(spawnJson_);
    if (!json) throw ContentError(Path(), "spawnJson", "is not JSON");
    const Source::Origin origin{Path(), nullptr, {}};
    // The groups are replaced only once the whole list has been read, so an error halfway leaves
    // no partial result. The origin carries the asset's path along for the reader.
    spawnPointGroups_ = Read<std::vector<SpawnPointGroup>>(Source(*json, origin, "spawnJson").Get("groups"));
}

void LightDropDownTester::Describe(Fields<LightDropDownTester>& f) {
    f.Optional("targets", &LightDropDownTester::targets_);
}

void LightDropDownTester::Preview() const {
    for (const auto& target : targets_) {
        const auto& renderer = target->Require<Renderer>();
        for (std::size_t slot = 0; slot < renderer.MaterialCount(); ++slot) {
            // This writes to the shared material, so the light also moves on other renderers that
            // use it.
            renderer.SharedMaterial(slot)->SetVector("_TargetPosition", {GetNode().Position(), 0});
        }
    }
}

}  // namespace Sanavel
