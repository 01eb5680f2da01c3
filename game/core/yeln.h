#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/scene/scene.h"
#include "game/prelude.h"

namespace Sanavel {

class YelnSettings;
template <class T>
class BaseService;

/// The way to the game's settings, and a registry of services by type, for code that is not injected.
class Yeln {
public:
    /// None when the asset is missing.
    static YelnSettings* Settings();

    /// A second service of one type is logged and ignored.
    template <class T>
    static void AddService(T& service) {
        if (HasService<T>()) {
            ReportDuplicate(typeid(T));
        } else {
            services_<T> = &service;
        }
    }

    /// Falls back to looking through the loaded scenes.
    template <class T>
    static T* GetService() {
        if (HasService<T>()) return services_<T>.Get();
        if (auto* found = Scenes::FindFirst<BaseService<T>>(Inactive::Include)) {
            found->Init();
        } else {
            ReportMissing(typeid(T));
        }
        return services_<T>.Get();
    }

    template <class T>
    static bool HasService() {
        return services_<T>.Get();
    }

    /// Removes the entry of the type, whichever service it holds.
    template <class T>
    static void RemoveService(const T& /*service*/) {
        services_<T> = nullptr;
    }

private:
    static void ReportDuplicate(const std::type_info& type);
    static void ReportMissing(const std::type_info& type);

    template <class T>
    static inline Handle<T> services_;
};

/// A component that is in `Yeln`'s registry, under its own class `T`, from its creation to its destruction.
template <class T>
class BaseService : public Component {
public:
    virtual std::string_view SaveKeyPrefix() const { return "Yeln."; }
    YelnSettings* Settings() const { return Yeln::Settings(); }
    bool IsInitialized() const { return isInitialized_; }

    void Init() {
        if (std::exchange(isInitialized_, true)) return;
        Yeln::AddService(static_cast<T&>(*this));
        Initialize();
    }

protected:
    virtual void Initialize() {}
    virtual void DeInitialize() {}

    void OnCreate() override { Init(); }
    void OnDestroy() override {
        Yeln::RemoveService(static_cast<T&>(*this));
        DeInitialize();
    }

private:
    bool isInitialized_ = false;
};

}  // namespace Sanavel
