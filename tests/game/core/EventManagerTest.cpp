/*
 * Checks how the event bus delivers events, how a subscription ends, and how a singleton is found,
 * created and replaced. Register appends a handler under an event name and returns a Subscription;
 * resetting or destroying that takes the entry off the bus again. PushEvent calls the entries in
 * order and passes over handlers bound to a destroyed component. Handlers here write into local
 * lists by reference, so a list is declared before the Subscription that uses it and outlives the
 * entry.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

using NBEvent::Event;
using NBEvent::EventHandler;
using NBEvent::Subscription;

// Listens to "EventUnitJump" while enabled, the way the game's triggers do.
class JumpListener : public eng::Component {
public:
    int calls = 0;
    // May stay null; the listener then just counts its calls.
    std::vector<std::string>* order = nullptr;
    Subscription subscription;
    // Binding to this lets the bus notice when the component is gone. Assigning also drops a
    // subscription still held, so the listener keeps one entry at most.
    void OnEnable() override { subscription = EventManager::Instance(world())->Register(UConst::Event_Unit_Jump, EventHandler::bind(this, &JumpListener::OnJump)); }
    // The entry goes at once, so the next OnEnable registers anew, behind the handlers already
    // there.
    void OnDisable() override { subscription.reset(); }
    void OnJump(const std::any&, const Event& e) {
        ++calls;
        if (order) order->push_back(gameObject().name());
    }
};

class EventManagerTest : public GameFixture {
protected:
    // Looks the instance up on every call, so after the bus has been destroyed this returns a new
    // one.
    EventManager& bus() { return *EventManager::Instance(world()); }
    JumpListener* listener(const std::string& name) {
        return world().createObject(name)->AddComponent<JumpListener>();
    }
    // A handler that records its name when called.
    static EventHandler recorder(const std::string& name, std::vector<std::string>& out) {
        // The name is copied, but the list is held by reference and must live as long as the entry
        // can be called.
        return EventHandler([&out, name](const std::any&, const Event&) { out.push_back(name); });
    }
    // The flush carries out the destruction now instead of later in the frame. The world is
    // fetched first, because c must not be used afterwards.
    static void destroyNow(eng::Component* c) {
        eng::World& w = c->gameObject().world();
        eng::GameObject::Destroy(&c->gameObject());
        w.flushDestroyed();
    }
};

// "+x" registers handler x once more; "-x2" drops x's second subscription; each push is read as
// the names called, in order.
struct OrderCase {
    const char* what;
    // The number in a drop counts that name's subscriptions from 1, in the order they were made.
    std::vector<std::string> steps;
    std::string called;
};

// For example "+x", "+y", "+x", "-x1" builds x, y, x and takes out the first x, so the push calls
// "yx". Removing by equal handler instead of by entry could not tell the two x apart.
TEST_F(EventManagerTest, DeliveryOrderAndDuplicates) {
    const OrderCase cases[] = {
        {"registration order", {"+x", "+y", "+z"}, "xyz"},
        {"the same handler twice runs twice", {"+x", "+x"}, "xx"},
        {"dropping one of the two leaves one", {"+x", "+x", "-x1"}, "x"},
        {"a dropped subscription removes its own entry (the later one)", {"+x", "+y", "+x", "-x2"}, "xy"},
        {"a dropped subscription removes its own entry (the earlier one)", {"+x", "+y", "+x", "-x1"}, "yx"},
        {"registering again puts it at the end", {"+x", "+y", "-x1", "+x"}, "yx"},
        {"dropping twice changes nothing more", {"+x", "+y", "-x1", "-x1"}, "y"},
        {"nothing left", {"+x", "-x1"}, ""},
    };
    for (const OrderCase& c : cases) {
        // Empties the bus, so that no entry from the case before is called.
        bus().Release();
        std::vector<std::string> order;
        std::map<std::string, std::vector<Subscription>> held;
        for (const std::string& step : c.steps) {
            const std::string name = step.substr(1, 1);
            // Both kinds of step use the same list: "-x2" resets index 1. A reset subscription
            // keeps its place, so numbers do not shift and a repeated "-x1" meets the one already
            // ended.
            if (step[0] == '+') held[name].push_back(bus().Register("e", recorder(name, order)));
            else held[name].at(std::stoul(step.substr(2)) - 1).reset();
        }
        bus().PushEvent("e");
        std::string called;
        for (const std::string& n : order) called += n;
        EXPECT_EQ(called, c.called) << c.what;
    }
}

TEST_F(EventManagerTest, DisabledListenerIsNotCalledAndReEnablingPutsItLast) {
    std::vector<std::string> order;
    JumpListener* a = listener("A");
    JumpListener* b = listener("B");
    a->order = b->order = &order;
    // A registered first, when it was added. Disabling takes its entry out, and enabling appends a
    // new one behind B.
    a->setEnabled(false);
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(order, (std::vector<std::string>{"B"}));
    a->setEnabled(true);
    order.clear();
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

// Counts its calls outside itself, so a call that reached it after its end would show.
class Mortal : public eng::Component {
public:
    static inline int calls = 0;
    // Without parameters, unlike JumpListener::OnJump: bind takes both forms.
    void OnJump() { ++calls; }
};

TEST_F(EventManagerTest, ADestroyedListenerIsNeverCalled) {
    // The counter is static, so a count from an earlier test would still be in it.
    Mortal::calls = 0;
    Mortal* gone = world().createObject("Gone")->AddComponent<Mortal>();
    // Its registration outlives it (held elsewhere), the way a forgotten unregistering would.
    Subscription kept = bus().Register(UConst::Event_Unit_Jump, EventHandler::bind(gone, &Mortal::OnJump));
    destroyNow(gone);
    // The entry itself stays; it is the call that the bus leaves out.
    EXPECT_TRUE(kept.active()) << "still on the bus";
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(Mortal::calls, 0);

    // The same when the listener goes during the push, before its turn.
    Mortal* late = world().createObject("Late")->AddComponent<Mortal>();
    // Registered ahead of the listener's own handler, so it runs first and destroys the listener
    // while the push is under way.
    Subscription killer = bus().Register("e", EventHandler([&](const std::any&, const Event&) { destroyNow(late); }));
    Subscription lateKept = bus().Register("e", EventHandler::bind(late, &Mortal::OnJump));
    bus().PushEvent("e");
    EXPECT_EQ(Mortal::calls, 0);

    // The counter-check: the zeros above would also appear if a bound OnJump were never called at
    // all.
    Mortal* alive = world().createObject("Alive")->AddComponent<Mortal>();
    Subscription live = bus().Register(UConst::Event_Unit_Jump, EventHandler::bind(alive, &Mortal::OnJump));
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(Mortal::calls, 1) << "a live one is called";
}

TEST_F(EventManagerTest, ASubscriptionDroppedOrMadeDuringAPushChangesOnlyLaterPushes) {
    std::vector<std::string> order;
    // Declared ahead of the handler, which refers to both; second gets its entry further down.
    Subscription second, late;
    Subscription first = bus().Register("e", EventHandler([&](const std::any&, const Event&) {
        order.push_back("first");
        // Without this test the second push would register "late" again.
        if (!late.active()) late = bus().Register("e", recorder("late", order));
        second.reset();
    }));
    second = bus().Register("e", recorder("second", order));
    // A push works through the entries present when it began. This one calls first and second,
    // although first has just dropped second; the next calls first and late.
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "made: not yet; dropped: still this time";
    order.clear();
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventManagerTest, ASubscriptionEndsWithItsOwnerAndMovesWithoutEnding) {
    std::vector<std::string> order;
    {
        Subscription scoped = bus().Register("e", recorder("scoped", order));
        // The move hands the entry over, so scoped no longer owns anything and the entry is
        // removed once, when moved goes out of scope.
        Subscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.active());
        EXPECT_TRUE(moved.active());
        bus().PushEvent("e");
    }
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"scoped"})) << "gone with the scope";

    order.clear();
    Subscription s = bus().Register("e", recorder("old", order));
    // The right side runs first: "new" is registered, and then the assignment removes "old".
    s = bus().Register("e", recorder("new", order));  // reassigning drops the one it held
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"new"}));

    // A bus that goes first: the subscription later ends quietly and leaves the next bus alone.
    EventManager* old = &bus();
    // s still refers to an entry on this bus. Its later reset must cope with the bus being gone.
    destroyNow(old);
    std::vector<std::string> onNew;
    Subscription fresh = bus().Register("e", recorder("fresh", onNew));
    ASSERT_NE(&bus(), old);
    EXPECT_FALSE(s.active());
    // Both subscriptions use the name "e", so a reset that reached the new bus by name could show
    // up as a missing call.
    s.reset();
    bus().PushEvent("e");
    EXPECT_EQ(onNew, (std::vector<std::string>{"fresh"}));
}

// The exception does not leave PushEvent. Its text goes to the log and the handlers behind the
// throwing one are not called in this push.
TEST_F(EventManagerTest, ThrowingHandlerEndsThePushWithAnErrorLine) {
    std::vector<std::string> order;
    Subscription before = bus().Register("e", recorder("before", order));
    Subscription bad = bus().Register("e", EventHandler([](const std::any&, const Event&) { throw std::runtime_error("boom"); }));
    Subscription after = bus().Register("e", recorder("after", order));
    EXPECT_NO_THROW(bus().PushEvent("e"));
    EXPECT_EQ(order, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(log().contains("boom"));
}

TEST_F(EventManagerTest, EventCarriesTypeObjectAndArguments) {
    std::string seenType;
    int seenObj = 0;
    // A start value that neither push can produce, so the 2 must come from the handler.
    size_t seenArgs = 99;
    bool argsNull = false;
    Subscription probe = bus().Register("e", EventHandler([&](const std::any& sender, const Event& e) {
        seenType = e.type;
        seenObj = std::any_cast<int>(sender);
        argsNull = !e.eventArgs.args.has_value();
        if (e.eventArgs.args) seenArgs = e.eventArgs.args->size();
    }));
    bus().PushEvent("e", 7, std::vector<std::any>{1, 2});
    EXPECT_EQ(seenType, "e");
    EXPECT_EQ(seenObj, 7);
    EXPECT_EQ(seenArgs, 2u);
    // Without a third argument args is unset, which differs from an empty list.
    bus().PushEvent("e", 7);
    EXPECT_TRUE(argsNull);
}

TEST_F(EventManagerTest, UnknownOrEmptiedNamesAreIgnoredAndEntriesStay) {
    // Pushing a name nobody registered must not create an entry for it.
    bus().PushEvent(UConst::Event_HYKBLogicFinish);
    EXPECT_TRUE(bus().handlers().empty());
    JumpListener* l = listener("L");
    l->setEnabled(false);
    // Once its last handler has gone, a name keeps an empty list; Release is what removes the
    // names themselves.
    ASSERT_EQ(bus().handlers().count(UConst::Event_Unit_Jump), 1u);
    EXPECT_TRUE(bus().handlers().at(UConst::Event_Unit_Jump).empty());
    EXPECT_TRUE(bus().Init());
    Subscription held = bus().Register("e", EventHandler([](const std::any&, const Event&) {}));
    bus().Release();
    EXPECT_TRUE(bus().handlers().empty());
    held.reset();  // after Release: nothing to remove, nothing added
    EXPECT_TRUE(bus().handlers().empty());
}

// --- Singleton ---

class SelfClaiming : public Singleton<SelfClaiming> {
public:
    // Runs as the component is added, so the latest one added becomes the instance.
    void Awake() override { claimInstance(); }
};

TEST_F(EventManagerTest, InstanceCreatesANamedObjectOnceAndCachesIt) {
    // Creating the instance adds exactly one object, and the second request adds none.
    const size_t before = world().objectCount();
    EventManager* first = EventManager::Instance(world());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Singleton of NBEvent.EventManager");
    EXPECT_EQ(EventManager::Instance(world()), first);
    EXPECT_EQ(world().objectCount(), before + 1);
}

TEST_F(EventManagerTest, InstanceFindsAnActiveObjectAndSkipsInactiveOnes) {
    // Holds the component too and was made first, so a search that ignored the active state could
    // return it.
    eng::GameObject* off = world().createObject("Off");
    off->AddComponent<EventManager>();
    off->SetActive(false);
    eng::GameObject* on = world().createObject("On");
    EventManager* placed = on->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(world()), placed);
}

TEST_F(EventManagerTest, SubclassThatStoresItselfReplacesTheCachedInstance) {
    // The request that follows caches a; adding b must still replace it.
    SelfClaiming* a = world().createObject("A")->AddComponent<SelfClaiming>();
    EXPECT_EQ(SelfClaiming::Instance(world()), a);
    SelfClaiming* b = world().createObject("B")->AddComponent<SelfClaiming>();
    EXPECT_EQ(SelfClaiming::Instance(world()), b);
}

// A cached instance that has been destroyed must not be handed out again; the request makes a new
// one.
TEST_F(EventManagerTest, DestroyedInstanceIsReplacedOnTheNextRequest) {
    EventManager* first = EventManager::Instance(world());
    eng::GameObject::Destroy(&first->gameObject());
    world().flushDestroyed();
    EventManager* second = EventManager::Instance(world());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isDestroyed());
}

}  // namespace
}  // namespace game::test
