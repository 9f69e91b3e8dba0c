/*
 * Registers small component types in registries of their own and checks how resolve() links them
 * by name. Registration only records which base and argument types are meant; resolve() then fills
 * in the pointers and returns a text for each type it could not find. This is why the order of
 * registration does not matter, and why links are checked only after resolving.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"

namespace eng {
namespace {

class Key : public Component {};
class GoldKey : public Key {};
class Lock : public Component {
public:
    Key* fitted = nullptr;
    void Fit(Key* key) { fitted = key; }
};
// Has no reflection entry on purpose: Needy's operation takes it as an argument, so resolving must
// report it.
class Stray : public Component {};
class Needy : public Component {
public:
    void Take(Stray*) {}
};

TRICKDOOR_REFLECT(Key) {}
TRICKDOOR_REFLECT(GoldKey) { t.base<Key>(); }
TRICKDOOR_REFLECT(Lock) { t.operation("Fit", &Lock::Fit); }
TRICKDOOR_REFLECT(Needy) { t.operation("Take", &Needy::Take); }

TEST(Registry, BasesAndArgumentTypesAreLinkedWhateverOrderTheTypesCameIn) {
    Registry registry;
    // The users first, what they use after.
    registerType(registry, TypeTag<Lock>{});
    registerType(registry, TypeTag<GoldKey>{});
    registerType(registry, TypeTag<Key>{});
    EXPECT_EQ(registry.find("Lock")->operation("Fit")->argumentType, nullptr) << "nothing is looked up before resolve";

    EXPECT_TRUE(registry.resolve().empty());
    const TypeInfo* key = registry.find("Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(registry.find("Lock")->operation("Fit")->argumentType, key);
    EXPECT_EQ(registry.find("GoldKey")->base, key);
    // Component is reached through Key, so this follows a chain of two bases.
    EXPECT_TRUE(registry.find("GoldKey")->derivesFrom(*registry.find("Component")));
}

TEST(Registry, ATypeNamedButNeverRegisteredIsReportedByName) {
    Registry registry;
    registerType(registry, TypeTag<GoldKey>{});
    registerType(registry, TypeTag<Needy>{});
    const std::vector<std::string> problems = registry.resolve();
    EXPECT_EQ(problems, (std::vector<std::string>{"GoldKey: its base Key is not registered",
                                                  "Needy.Take: its argument type Stray is not registered"}));
    // Key was not found, so the base falls back to Component instead of staying null.
    EXPECT_EQ(registry.find("GoldKey")->base, registry.find("Component")) << "it still works as a plain component";
}

TEST(Registry, RegistriesAreSeparateAndRegisteringTwiceChangesNothing) {
    Registry a, b;
    EXPECT_TRUE((registerTypes<Lock, Key>(a).empty()));
    EXPECT_TRUE((registerTypes<Lock, Key>(a).empty()));
    // A second registration must not append the operation again, or this would be 2.
    EXPECT_EQ(a.find("Lock")->operations.size(), 1u);
    EXPECT_EQ(a.all().size(), 4u) << "GameObject, Component, Lock, Key";
    EXPECT_EQ(b.find("Lock"), nullptr);
    // A new registry already holds GameObject and Component, which is also why the count above is
    // 4 for two registered types.
    EXPECT_NE(b.find("GameObject"), nullptr);
    EXPECT_NE(b.find("Component"), nullptr);
}

}  // namespace
}  // namespace eng
