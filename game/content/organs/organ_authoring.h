#pragma once

#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Sanavel {

struct SpawnPointGroup {
    static void Describe(Fields<SpawnPointGroup>& f);

    std::vector<int> points;
};

/// Authoring: turns a text such as `{"groups": [{"points": [0, 3]}]}` into groups of spawn indices.
class OrganDataConverter : public DataAsset {
public:
    static void Describe(Fields<OrganDataConverter>& f);

    /// Throws ContentError, and then keeps the groups that it had.
    void FromJson();
    const std::vector<SpawnPointGroup>& SpawnPointGroups() const { return spawnPointGroups_; }

private:
    std::string spawnJson_;
    std::vector<SpawnPointGroup> spawnPointGroups_;
};

/// Authoring: stands in for the curing lamp while a scene is being previewed. The running game never calls it.
class LightDropDownTester : public Component {
public:
    static void Describe(Fields<LightDropDownTester>& f);

    /// Moves the pool of light on the targets' shared materials to this node.
    void Preview() const;

private:
    std::vector<Handle<Node>> targets_;
};

}  // namespace Sanavel
