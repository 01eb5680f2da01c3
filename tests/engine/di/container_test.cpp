#include "engine/di/container.h"

#include "tests/support/fixtures.h"

namespace Engine {
namespace {

struct Containers : Testing::RuntimeTest {
    std::shared_ptr<Container> parent = std::make_shared<Container>();
    std::shared_ptr<Container> child = std::make_shared<Container>(parent);
};

struct IClock {
    virtual ~IClock() = default;
};
struct Clock : Object, IClock, ITickable {
    void Tick() override { ++ticks; }
    int ticks = 0;
};
struct Unbound {};
struct Egg;
struct Hen {
    Hen(const IClock& clock, Unbound* absent, Lazy<Egg> egg) : clock(clock), absent(absent), egg(egg) {}
    const IClock& clock;
    Unbound* absent;
    Lazy<Egg> egg;
};
struct Egg {
    explicit Egg(Hen& hen) : hen(hen) {}
    Hen& hen;
};

TEST_F(Containers, ConstructorsAreFilledFromTheChain) {
    parent->Bind<Clock>().As<IClock>();
    child->Bind<Hen>();
    child->Bind<Egg>();
    Hen& hen = child->Resolve<Hen>();
    EXPECT_EQ(&hen.clock, &parent->Resolve<Clock>());
    EXPECT_EQ(hen.absent, nullptr);
    EXPECT_EQ(&hen.egg->hen, &hen);
    EXPECT_THROW(parent->Resolve<Hen>(), std::logic_error);
}

TEST_F(Containers, TransientsDifferAndIdentifiersSeparate) {
    parent->Bind<Unbound>().Transient();
    parent->Bind<Clock>().WithId("spare");
    EXPECT_NE(&child->Resolve<Unbound>(), &child->Resolve<Unbound>());
    EXPECT_FALSE(child->Has<Clock>());
    EXPECT_TRUE(child->Has<Clock>("spare"));
}

TEST_F(Containers, AServiceBoundLateTicksUntilDisposal) {
    parent->Start();
    parent->Bind<Clock>();
    parent->Start();
    runtime.Step();
    Clock& clock = parent->Resolve<Clock>();
    parent->Dispose();
    runtime.Step();
    EXPECT_EQ(clock.ticks, 1);
    EXPECT_FALSE(clock.IsAlive());
}

struct Ping {
    int depth = 0;
};

TEST_F(Containers, SignalsSurviveChangesWhileFiringAndEndWithTheirOwner) {
    parent->Signals().Declare<Ping>();
    child->Signals().Declare<Ping>();
    SignalBus& bus = child->Signals();
    Object first, dropped, late, dying;
    std::string heard;
    const auto note = [&](char who) { return [&heard, who](const Ping&) { heard += who; }; };

    bus.Subscribe<Ping>(&first, [&](const Ping& ping) {
        heard += 'f';
        if (ping.depth > 0) return;
        bus.Unsubscribe<Ping>(&dropped);
        bus.Subscribe<Ping>(&late, note('l'));
        bus.Fire(Ping{1});
    });
    bus.Subscribe<Ping>(&dropped, note('x'));
    bus.Subscribe<Ping>(&dying, note('d'));
    parent->Signals().Fire(Ping{});
    EXPECT_EQ(heard, "ffdld");

    dying.EndLifetime();
    heard.clear();
    bus.Fire(Ping{1});
    EXPECT_EQ(heard, "fl");
}

}  // namespace
}  // namespace Engine
