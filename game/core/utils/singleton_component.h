#pragma once

#include "engine/assets/type_registry.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/prelude.h"

namespace Sanavel {

/// A component of which only one may exist: `class Overlay : public SingletonComponent<Overlay>`. Main thread only.
template <class T>
class SingletonComponent : public Component {
public:
    /// The one in the loaded scenes, else a new one. None once it has been destroyed.
    static T* Instance() {
        if (isShuttingDown_) {
            Log::Info("[Singleton] Instance '{}' already destroyed. Returning null.", TypeName(typeid(T)));
            return nullptr;
        }
        if (!instance_) instance_ = Scenes::FindFirst<T>();
        if (!instance_) instance_ = &Node::Create(TypeName(typeid(T)) + " (Singleton)").AddComponent<T>();
        InitOnce();
        return instance_.Get();
    }
    static T* Instantiate(bool keepAcrossLoads = false) {
        T* instance = Instance();
        if (instance && keepAcrossLoads) Scenes::KeepAcrossLoads(instance->GetNode());
        return instance;
    }

    static bool HasInstance() { return instance_ && !isShuttingDown_; }
    static bool IsInitialized() { return isInitialized_; }
    static bool IsShuttingDown() { return isShuttingDown_; }
    /// Lets a new instance be made, as at the start of the process.
    static void ResetSharedState() {
        instance_ = nullptr;
        isInitialized_ = isShuttingDown_ = false;
    }

protected:
    virtual void Init() {}
    virtual void DeInit() {}

    void OnCreate() final {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_ != self) {
            Log::Error("Another instance of {} already exists! Destroying self...", TypeName(typeid(*this)));
            return DestroyNow();
        }
        instance_ = self;
        InitOnce();
    }

    /// Quitting destroys every node, so this is the quit hook as well.
    void OnDestroy() override {
        if (instance_ != static_cast<T*>(this)) return;
        isShuttingDown_ = true;
        isInitialized_ = false;
        DeInit();
        instance_ = nullptr;
    }

private:
    static void InitOnce() {
        if (!std::exchange(isInitialized_, true)) static_cast<SingletonComponent&>(*instance_).Init();
    }

    static inline Handle<T> instance_;
    static inline bool isInitialized_ = false;
    static inline bool isShuttingDown_ = false;
};

}  // namespace Sanavel
