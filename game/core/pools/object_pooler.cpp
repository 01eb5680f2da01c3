/*
 * Keeps copies of prefabs for reuse, listed by class in `poolDictionary_` and all together in
 * `pooledObjects_`. A request takes an inactive copy of the class and key, or spawns one if an
 * item allows it, and activates it. `Deactivate` puts the copy back under the pooler and switches
 * it off, which is what marks it as free; it never leaves the lists while in use.
 */
#include "game/core/pools/object_pooler.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace Sanavel {
namespace {

// The item must have an `ObjectToPool`; both callers test that first.
const PoolableObject& PrototypeOf(const ObjectPoolItem& item) {
    return item.ObjectToPool.Prototype().Require<PoolableObject>();
}

std::string ClassOf(const PoolableObject& object) {
    // `typeid` on a reference gives the object's actual class, so a request for a base class
    // doesn't find copies of a derived one.
    return TypeName(typeid(object));
}

bool HasKey(const PoolableObject& object, std::string_view key) {
    // An empty key accepts every object of the class.
    return key.empty() || object.Key() == key;
}

}  // namespace

REGISTER_TYPE(ObjectPooler);

void PoolableObject::Describe(Fields<PoolableObject>& f) {
    f.Optional("key", &PoolableObject::key_);
}

void PoolableObject::Activate() {
    // Set before the node goes active, or `OnStart` would take the object for one placed by hand
    // and activate it a second time.
    isInPoolingSystem_ = true;
    GetNode().SetActive(true);
    Init();
    isActive_ = true;
}

void PoolableObject::Deactivate() {
    isInPoolingSystem_ = true;
    // Cleared before the node is switched off, so that `OnDisable` doesn't report a proper return
    // to the pool as an error.
    isActive_ = false;
    // The callback serves once. It is taken out before the call, so one that it sets for the next
    // use is kept.
    if (const auto callback = std::exchange(OnDeactivate, {})) callback(*this);
    CleanUp();
    if (objectPooler_) GetNode().SetParent(&objectPooler_->GetNode());
    GetNode().SetActive(false);
}

void PoolableObject::OnStart() {
    if (!isInPoolingSystem_) Activate();
}

void PoolableObject::OnDisable() {
    // When only a parent was switched off, the node itself still counts as active and nothing is
    // reported.
    if (isActive_ && !GetNode().IsActiveSelf()) Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

void ObjectPoolItem::Describe(Fields<ObjectPoolItem>& f) {
    f.Optional("ObjectToPool", &ObjectPoolItem::ObjectToPool);
    f.Optional("AmountToPool", &ObjectPoolItem::AmountToPool);
    f.Optional("Key", &ObjectPoolItem::Key);
    f.Optional("ShouldExpand", &ObjectPoolItem::ShouldExpand);
}

void ObjectPooler::Describe(Fields<ObjectPooler>& f) {
    f.Optional("ItemsToPool", &ObjectPooler::itemsToPool_);
}

void ObjectPooler::OnStart() {
    for (const ObjectPoolItem& item : itemsToPool_) {
        if (!item.ObjectToPool) continue;
        // The list is made even for an amount of 0. Without it `GetPooledObject` would return null
        // before it got to `Expand`, and such an item could never grow.
        poolDictionary_.try_emplace(ClassOf(PrototypeOf(item)));
        for (int i = 0; i < item.AmountToPool; ++i) SpawnObject(item);
    }
}

const ObjectPooler::Copies* ObjectPooler::GetList(std::string_view typeName) const {
    const auto found = poolDictionary_.find(typeName);
    return found == poolDictionary_.end() ? nullptr : &found->second;
}

PoolableObject& ObjectPooler::SpawnObject(const ObjectPoolItem& item) {
    // Created inactive, so that the copy has its pooler before it starts and counts as free.
    auto& copy =
        Instantiate<PoolableObject>(item.ObjectToPool, {.container = &GetNode().GetContainer(), .active = false});
    copy.GetNode().SetParent(&GetNode());
    copy.objectPooler_ = this;
    poolDictionary_[ClassOf(copy)].push_back(&copy);
    pooledObjects_.push_back(&copy);
    return copy;
}

PoolableObject* ObjectPooler::GetPooledObject(std::string_view typeName, std::string_view key) {
    const Copies* copies = GetList(typeName);
    if (!copies) return nullptr;
    PoolableObject* copy = FindFree(*copies, Trim(key));
    if (!copy) copy = Expand(typeName, Trim(key));
    if (copy) copy->Activate();
    return copy;
}

void ObjectPooler::CallAllPooledObjects(bool worldPosStays) {
    // Loops over a copy of the list, because a callback in `Deactivate` may ask for an object and
    // so append to `pooledObjects_`.
    for (const Handle<PoolableObject>& copy : Copies(pooledObjects_)) {
        if (!copy) continue;
        copy->GetNode().SetParent(&GetNode(), worldPosStays ? KeepPose::World : KeepPose::Local);
        if (copy->GetNode().IsActiveSelf()) copy->Deactivate();
    }
}

PoolableObject* ObjectPooler::GetOrReport(const std::string& typeName, std::string_view key) {
    PoolableObject* copy = GetPooledObject(typeName, key);
    // Also reached when the class is known but its copies are all taken and no item may expand.
    if (!copy) Log::Error("Component: {} does not exist in PooledObject.", typeName);
    return copy;
}

PoolableObject* ObjectPooler::FindFree(const Copies& copies, std::string_view key) const {
    for (const Handle<PoolableObject>& copy : copies) {
        if (copy && !copy->GetNode().IsActiveInHierarchy() && HasKey(*copy, key)) return copy.Get();
    }
    return nullptr;
}

PoolableObject* ObjectPooler::Expand(std::string_view typeName, std::string_view key) {
    // The first item that fits wins, so with an empty key the authored order decides which prefab
    // is copied.
    for (const ObjectPoolItem& item : itemsToPool_) {
        if (!item.ShouldExpand || !item.ObjectToPool) continue;
        if (const PoolableObject& prototype = PrototypeOf(item);
            ClassOf(prototype) == typeName && HasKey(prototype, key)) {
            return &SpawnObject(item);
        }
    }
    return nullptr;
}

void ObjectPooler::Clear(std::string_view typeName) {
    const auto found = poolDictionary_.find(typeName);
    if (found == poolDictionary_.end()) return;
    // The list is emptied before the copies die, so code run by their destruction can't be handed
    // one of them. The entry itself stays, and the class can still expand afterwards.
    for (const Handle<PoolableObject>& copy : std::exchange(found->second, {})) {
        if (copy) copy->GetNode().DestroyNow();
    }
    std::erase(pooledObjects_, nullptr);
}

}  // namespace Sanavel
