#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Sanavel {

class ObjectPooler;

/// Something that an `ObjectPooler` hands out. Give it back with `Deactivate`, never by switching its node off. One
/// that is placed in a scene activates itself when it starts.
class PoolableObject : public Component {
public:
    static void Describe(Fields<PoolableObject>& f);

    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    void Activate();
    void Deactivate();

    /// Runs at the next deactivation only.
    std::function<void(PoolableObject&)> OnDeactivate;

protected:
    /// Before each use.
    virtual void Init() = 0;
    /// After each use.
    virtual void CleanUp() = 0;

    void OnStart() override;
    void OnDisable() override;

private:
    friend class ObjectPooler;

    Handle<ObjectPooler> objectPooler_;
    std::string key_;
    bool isInPoolingSystem_ = false;
    bool isActive_ = false;
};

/// One authored entry of a pool.
struct ObjectPoolItem {
    static void Describe(Fields<ObjectPoolItem>& f);

    std::string ToString() const { return ObjectToPool.Path() + "Key: " + Key; }

    Template ObjectToPool;  ///< With a `PoolableObject` on its root.
    int AmountToPool = 0;
    std::string Key;            ///< Only a label: requests look at the template's own key.
    bool ShouldExpand = false;  ///< Whether a request that finds no free copy may make one.
};

/// An authored list is reordered in its file, so a plain vector serves.
template <class T>
using ReorderableArray = std::vector<T>;
using ReorderableObjectPoolItemArray = ReorderableArray<ObjectPoolItem>;

/// Keeps inactive copies of templates under its node, and hands them out by class and key.
class ObjectPooler : public Component {
public:
    using Copies = std::vector<Handle<PoolableObject>>;

    static void Describe(Fields<ObjectPooler>& f);

    /// The copies of a class, or none for a class that was never pooled.
    const Copies* GetList(std::string_view typeName) const;
    /// Every copy, in the order of making.
    const Copies& PooledObjects() const { return pooledObjects_; }
    PoolableObject& SpawnObject(const ObjectPoolItem& item);

    /// A free copy, activated, or none. An empty key matches any.
    PoolableObject* GetPooledObject(std::string_view typeName, std::string_view key = {});
    /// Logs an error when there is none.
    template <std::derived_from<PoolableObject> T>
    T* GetPooledObject(std::string_view key = {}) {
        return static_cast<T*>(GetOrReport(TypeName(typeid(T)), key));
    }

    /// Destroys the copies of the class, nodes and all.
    template <class T>
    void ClearObjectWithType(std::string_view /*key*/ = {}) {
        Clear(TypeName(typeid(T)));
    }
    /// Takes every copy back.
    void CallAllPooledObjects(bool worldPosStays = true);

private:
    void OnStart() override;

    PoolableObject* GetOrReport(const std::string& typeName, std::string_view key);
    PoolableObject* FindFree(const Copies& copies, std::string_view key) const;
    PoolableObject* Expand(std::string_view typeName, std::string_view key);
    void Clear(std::string_view typeName);

    ReorderableObjectPoolItemArray itemsToPool_;
    std::map<std::string, Copies, std::less<>> poolDictionary_;
    Copies pooledObjects_;
};

}  // namespace Sanavel
