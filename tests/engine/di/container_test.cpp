/*
 * Binds small services in a parent and a child container and checks what is handed out, to whom
 * and for how long. Lookup goes from child to parent, never down. Starting a container makes its
 * services tick and lets it be found as the running one; disposing it ends its services and
 * empties the handles to them. Plain references serve objects inside the containers, while a data
 * asset, which outlives them, has to use handles.
 */
#include "engine/di/container.h"

#include "engine/assets/fields.h"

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
    // The parameter types decide what a missing binding means: a reference is required, while a
    // pointer may be null. Lazy breaks the circle of Hen and Egg, since the egg is made only when
    // it is first used, after the hen exists.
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
    // The interface and the class lead to the same object, held by the parent although the child
    // was asked.
    EXPECT_EQ(&hen.clock, &parent->Resolve<Clock>());
    EXPECT_EQ(hen.absent, nullptr);
    EXPECT_EQ(&hen.egg->hen, &hen);
    // The parent does not see what is bound in its child.
    EXPECT_THROW(parent->Resolve<Hen>(), std::logic_error);
}

TEST_F(Containers, TransientsDifferAndIdentifiersSeparate) {
    parent->Bind<Unbound>().Transient();
    parent->Bind<Clock>().WithId("spare");
    EXPECT_NE(&child->Resolve<Unbound>(), &child->Resolve<Unbound>());
    // A binding with an identifier is found only under that identifier.
    EXPECT_FALSE(child->Has<Clock>());
    EXPECT_TRUE(child->Has<Clock>("spare"));
}

TEST_F(Containers, AServiceBoundLateTicksUntilDisposal) {
    parent->Start();
    parent->Bind<Clock>();
    // Starting again picks up what was bound since the first start. Without it the clock would not
    // tick.
    parent->Start();
    runtime.Step();
    Clock& clock = parent->Resolve<Clock>();
    parent->Dispose();
    runtime.Step();
    // The object is still read after disposal, which therefore has to end a service without
    // freeing it while the container exists.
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
        // Stops the recursion: the nested signal below has depth 1 and comes back to this same
        // handler.
        if (ping.depth > 0) return;
        bus.Unsubscribe<Ping>(&dropped);
        bus.Subscribe<Ping>(&late, note('l'));
        bus.Fire(Ping{1});
    });
    bus.Subscribe<Ping>(&dropped, note('x'));
    bus.Subscribe<Ping>(&dying, note('d'));
    parent->Signals().Fire(Ping{});
    // The outer signal gives f, the nested one f, d and l, and the outer one then goes on with d.
    // The dropped listener is not heard even in the round already under way, and the late one
    // joins only the nested signal, which began after it subscribed.
    EXPECT_EQ(heard, "ffdld");

    dying.EndLifetime();
    heard.clear();
    bus.Fire(Ping{1});
    EXPECT_EQ(heard, "fl");
}

struct Till {};
struct Stamp {};

/// Outlives the containers that inject it, as every data asset does.
struct Ledger : DataAsset {
    // Only the optional field may stay empty when nothing is bound. The method is injected like a
    // field, with its parameters resolved by type, including the container itself.
    static void Describe(Fields<Ledger>& f) {
        f.Inject(&Ledger::clock);
        f.Inject(&Ledger::till);
        f.Inject(&Ledger::stamp);
        f.InjectOptional(&Ledger::absent);
        f.Inject(&Ledger::Construct);
    }
    void Construct(Handle<IClock> given, Handle<Container> injector) {
        clockByMethod = given;
        owner = injector;
    }
    void Take(Till&) {}

    Handle<Clock> clock;
    Handle<Till> till;
    Handle<Stamp> stamp;
    Handle<Unbound> absent;
    Handle<IClock> clockByMethod;
    Handle<Container> owner;
    Till* raw = nullptr;
};
REGISTER_TYPE(Ledger);

// Asks whether the call compiles, so that the refusals below are checked without breaking the
// build.
template <class Member>
concept InjectableIntoLedger = requires(Fields<Ledger>& f, Member member) {
    f.Inject(member);
};
static_assert(InjectableIntoLedger<Handle<Till> Ledger::*>);
static_assert(!InjectableIntoLedger<Till * Ledger::*>, "a data asset takes no plain pointer to a service");
static_assert(!InjectableIntoLedger<void (Ledger::*)(Till&)>, "nor a reference");

TEST_F(Containers, DisposalEndsEveryHandleThatTheContainerGaveOut) {
    parent->Bind<Stamp>();
    child->Bind<Clock>().As<IClock>();
    child->Bind<Till>();
    Ledger ledger;
    child->Inject(ledger);
    EXPECT_EQ(ledger.clock.Get(), &child->Resolve<Clock>());
    EXPECT_EQ(ledger.till.Get(), &child->Resolve<Till>());
    EXPECT_EQ(ledger.clockByMethod.Get(), &child->Resolve<IClock>());
    EXPECT_EQ(ledger.owner.Get(), child.get());
    EXPECT_FALSE(ledger.absent);

    child->Dispose();
    EXPECT_FALSE(ledger.clock || ledger.till || ledger.clockByMethod || ledger.owner);
    // The asset still exists, so a late use of its handle must throw instead of reaching an ended
    // service.
    EXPECT_THROW(*ledger.till, std::logic_error);
    // The parent's service lives as long as the parent.
    EXPECT_EQ(ledger.stamp.Get(), &parent->Resolve<Stamp>());
    parent->Dispose();
    EXPECT_FALSE(ledger.stamp);
}

struct Keeper {
    explicit Keeper(Handle<Till> till) : till(till) {}
    Handle<Till> till;
};

TEST_F(Containers, AConstructorCanAskForAHandleAndTheNewestRunningContainerIsFound) {
    parent->Bind<Till>();
    child->Bind<Keeper>();
    Keeper& keeper = child->Resolve<Keeper>();
    EXPECT_EQ(keeper.till.Get(), &parent->Resolve<Till>());
    // Till is bound, but neither container has been started, so no running one is found.
    EXPECT_FALSE(Container::TryResolveRunning<Till>());

    parent->Start();
    const auto successor = std::make_shared<Container>();
    successor->Bind<Till>();
    successor->Start();
    EXPECT_EQ(Container::TryResolveRunning<Till>().Get(), &successor->Resolve<Till>());
    successor->Dispose();
    // With the newest container gone, the search falls back to the older one that is still
    // running.
    EXPECT_EQ(Container::TryResolveRunning<Till>().Get(), &parent->Resolve<Till>());
    parent->Dispose();
    EXPECT_FALSE(keeper.till || Container::TryResolveRunning<Till>());
}

}  // namespace
}  // namespace Engine
