#pragma once

#include "engine/di/scene_context.h"
#include "engine/scene/template.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

class ServerRequestHandler;
class YelnFrameworkHandler;

/// Marks the object under which platform SDKs keep their own objects.
class SdkObjectCreator : public Component {};

/// Binds the framework's core, and creates the handler when the application has none yet.
class YelnFrameworkInjectorInstaller : public Installer {
public:
    /// Makes a `T` as a component in a new instance of a template.
    template <class T>
    class TemplateFactory {
    public:
        TemplateFactory(Container& container, Template original)
            : container_(container), original_(std::move(original)) {}
        T& Create() const { return Instantiate<T>(original_, {.container = &container_}); }

    private:
        Container& container_;
        Template original_;
    };
    using Factory = TemplateFactory<YelnFrameworkHandler>;
    using SdkHostFactory = TemplateFactory<SdkObjectCreator>;

    static void Describe(Fields<YelnFrameworkInjectorInstaller>& f);

    /// Makes a handler and its SDK host through the container's factories.
    static void CreateHandler(Container& container);

    void RegisterServices(Container& container) override;

protected:
    void OnCreate() override { EnsureHandler(); }
    /// An injector may run the context only after the creation hook.
    void OnStart() override { EnsureHandler(); }

private:
    /// Tries once: a handler that cannot be made (its settings are damaged, say) is reported by the hook that asked.
    void EnsureHandler();

    Template yelnFrameworkTemplate_;
    Template sdkHostTemplate_;
    ServerRequestHandler* serverRequestHandler_ = nullptr;
    std::weak_ptr<Container> container_;
    bool hasTried_ = false;
};

/// Binds the rating, notification, deep-link and analytics services.
class YelnFrameworkInstaller : public Installer {
public:
    void RegisterServices(Container& container) override;
};

class GlobalizationInstaller {
public:
    static void Install(Container& container);
};

/// The sign-in requests are plain values, so there is nothing to bind.
class SignInInstaller {
public:
    static void Install(Container&) {}
};

}  // namespace YelnGames::Framework
