/*
 * Keeps the table that tells live objects from dead ones. An object takes a slot and the slot's
 * current generation as its id; ending its life raises the generation, so ids still held stop
 * matching, and frees the slot for reuse.
 */
#include "engine/base/object.h"

#include <stdexcept>
#include <vector>

#include "engine/async/task.h"

namespace Engine {
namespace {

struct Table {
    std::vector<std::uint32_t> generations{1};  // Slot 0 never matches, so the default id is dead.
    std::vector<std::uint32_t> free;
};

Table& Objects() {
    // Built on first use, so objects made during static initialization find it ready.
    static Table table;
    return table;
}

}  // namespace

bool ObjectId::IsAlive() const {
    return Objects().generations[index] == generation;
}

Object::Object() {
    Table& table = Objects();
    if (table.free.empty()) {
        table.free.push_back(static_cast<std::uint32_t>(table.generations.size()));
        table.generations.push_back(1);
    }
    // A slot 5 that was freed at generation 1 comes back as {5, 2}, which the old id {5, 1} does
    // not match.
    id_ = {table.free.back(), table.generations[table.free.back()]};
    table.free.pop_back();
}

Object::~Object() {
    EndLifetime();
}

void Object::EndLifetime() {
    if (!IsAlive()) return;
    Table& table = Objects();
    // Raised before the tasks are ended, so whatever that runs already sees this object as dead.
    ++table.generations[id_.index];
    table.free.push_back(id_.index);
    if (ownsTasks_) Coroutine::EndOwnedBy(id_);
}

std::size_t Object::LiveCount() {
    // The 1 is the reserved slot 0.
    return Objects().generations.size() - Objects().free.size() - 1;
}

void Detail::ThrowDeadHandle() {
    throw std::logic_error("A reference to a missing or destroyed object was used.");
}

}  // namespace Engine
