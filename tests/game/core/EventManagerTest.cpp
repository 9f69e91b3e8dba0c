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

// Listens to "EventUnitJump" while enabled, the way the game's triggers do.
class JumpListener : public eng::Component {
public:
    int calls = 0;
    std::vector<std::string>* order = nullptr;
    void OnEnable() override { EventManager::Instance()->Register(UConst::Event_Unit_Jump, EventHandler::bind(this, &JumpListener::OnJump)); }
    void OnDisable() override { EventManager::Instance()->UnRegister(UConst::Event_Unit_Jump, EventHandler::bind(this, &JumpListener::OnJump)); }
    void OnJump(const std::any&, const Event& e) {
        ++calls;
        if (order) order->push_back(gameObject().name());
    }
};

class EventManagerTest : public GameFixture {
protected:
    EventManager& bus() { return *EventManager::Instance(); }
    JumpListener* listener(const std::string& name) {
        return eng::GameObject::Create(name)->AddComponent<JumpListener>();
    }
    // A handler that records its name when called.
    EventHandler recorder(const std::string& name, std::vector<std::string>& out) {
        return EventHandler(&out, name, [&out, name](const std::any&, const Event&) { out.push_back(name); });
    }
};

TEST_F(EventManagerTest, DoubleRegistrationRunsTwiceAndOneUnRegisterLeavesOne) {
    JumpListener* l = listener("L");
    auto h = EventHandler::bind(l, &JumpListener::OnJump);
    bus().Register(UConst::Event_Unit_Jump, h);  // second registration besides the one of OnEnable
    bus().PushEvent(UConst::Event_Unit_Jump, {}, std::vector<std::any>{});
    EXPECT_EQ(l->calls, 2);
    bus().UnRegister(UConst::Event_Unit_Jump, EventHandler::bind(l, &JumpListener::OnJump));
    bus().PushEvent(UConst::Event_Unit_Jump, {}, std::vector<std::any>{});
    EXPECT_EQ(l->calls, 3);
}

TEST_F(EventManagerTest, DisabledListenerIsNotCalledAndReEnablingPutsItLast) {
    std::vector<std::string> order;
    JumpListener* a = listener("A");
    JumpListener* b = listener("B");
    a->order = b->order = &order;
    a->setEnabled(false);
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(order, (std::vector<std::string>{"B"}));
    a->setEnabled(true);
    order.clear();
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

TEST_F(EventManagerTest, HandlersAreDistinguishedByTargetAndMethod) {
    JumpListener* a = listener("A");
    JumpListener* b = listener("B");
    // Unregistering b's handler leaves a's alone, even though both bind the same method.
    bus().UnRegister(UConst::Event_Unit_Jump, EventHandler::bind(b, &JumpListener::OnJump));
    bus().UnRegister(UConst::Event_Unit_Jump, EventHandler::bind(b, &JumpListener::OnJump));
    bus().PushEvent(UConst::Event_Unit_Jump);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0);
}

TEST_F(EventManagerTest, UnRegisterRemovesTheLastOccurrence) {
    std::vector<std::string> order;
    bus().Register("e", recorder("x", order));
    bus().Register("e", recorder("y", order));
    bus().Register("e", recorder("x", order));
    bus().UnRegister("e", recorder("x", order));
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"x", "y"}));
}

TEST_F(EventManagerTest, DispatchUsesTheListAsItStoodAtThePush) {
    std::vector<std::string> order;
    EventHandler late = recorder("late", order);
    EventHandler second = recorder("second", order);
    bus().Register("e", EventHandler(&order, "first", [&](const std::any&, const Event&) {
                       order.push_back("first");
                       bus().Register("e", late);
                       bus().UnRegister("e", second);
                   }));
    bus().Register("e", second);
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));  // added: not yet; removed: still this time
    order.clear();
    bus().PushEvent("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));  // the second "late" joins after this push
}

TEST_F(EventManagerTest, ThrowingHandlerEndsThePushWithAnErrorLine) {
    std::vector<std::string> order;
    bus().Register("e", recorder("before", order));
    bus().Register("e", EventHandler(&order, "bad", [](const std::any&, const Event&) { throw std::runtime_error("boom"); }));
    bus().Register("e", recorder("after", order));
    EXPECT_NO_THROW(bus().PushEvent("e"));
    EXPECT_EQ(order, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(log().contains("boom"));
}

TEST_F(EventManagerTest, EventCarriesTypeObjectAndArguments) {
    std::string seenType;
    int seenObj = 0;
    size_t seenArgs = 99;
    bool argsNull = false;
    bus().Register("e", EventHandler(nullptr, "probe", [&](const std::any& sender, const Event& e) {
                       seenType = e.type;
                       seenObj = std::any_cast<int>(sender);
                       argsNull = !e.eventArgs.args.has_value();
                       if (e.eventArgs.args) seenArgs = e.eventArgs.args->size();
                   }));
    bus().PushEvent("e", 7, std::vector<std::any>{1, 2});
    EXPECT_EQ(seenType, "e");
    EXPECT_EQ(seenObj, 7);
    EXPECT_EQ(seenArgs, 2u);
    bus().PushEvent("e", 7);
    EXPECT_TRUE(argsNull);
}

TEST_F(EventManagerTest, UnknownOrEmptiedNamesAreIgnoredAndEntriesStay) {
    bus().PushEvent(UConst::Event_HYKBLogicFinish);
    EXPECT_TRUE(bus().handlers().empty());
    JumpListener* l = listener("L");
    l->setEnabled(false);
    ASSERT_EQ(bus().handlers().count(UConst::Event_Unit_Jump), 1u);
    EXPECT_TRUE(bus().handlers().at(UConst::Event_Unit_Jump).empty());
    bus().UnRegister("never", EventHandler::bind(l, &JumpListener::OnJump));
    EXPECT_EQ(bus().handlers().count("never"), 0u);
    EXPECT_TRUE(bus().Init());
    bus().Release();
    EXPECT_TRUE(bus().handlers().empty());
}

// --- Singleton ---

class SelfClaiming : public Singleton<SelfClaiming> {
public:
    void Awake() override { Instance(this); }
};

TEST_F(EventManagerTest, InstanceCreatesANamedObjectOnceAndCachesIt) {
    const size_t before = eng::world().objectCount();
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Singleton of NBEvent.EventManager");
    EXPECT_EQ(EventManager::Instance(), first);
    EXPECT_EQ(eng::world().objectCount(), before + 1);
}

TEST_F(EventManagerTest, InstanceFindsAnActiveObjectAndSkipsInactiveOnes) {
    eng::GameObject* off = eng::GameObject::Create("Off");
    off->AddComponent<EventManager>();
    off->SetActive(false);
    eng::GameObject* on = eng::GameObject::Create("On");
    EventManager* placed = on->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), placed);
}

TEST_F(EventManagerTest, SubclassThatStoresItselfReplacesTheCachedInstance) {
    SelfClaiming* a = eng::GameObject::Create("A")->AddComponent<SelfClaiming>();
    EXPECT_EQ(SelfClaiming::Instance(), a);
    SelfClaiming* b = eng::GameObject::Create("B")->AddComponent<SelfClaiming>();
    EXPECT_EQ(SelfClaiming::Instance(), b);
}

TEST_F(EventManagerTest, DestroyedInstanceIsReplacedOnTheNextRequest) {
    EventManager* first = EventManager::Instance();
    eng::GameObject::Destroy(&first->gameObject());
    eng::world().flushDestroyed();
    EventManager* second = EventManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isDestroyed());
}

}  // namespace
}  // namespace game::test
