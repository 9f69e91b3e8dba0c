/*
 * Checks what happens to an event's listener list when listeners change it during a run. Each
 * listener writes its name into a vector, so the order and number of calls can be compared after
 * Invoke. A table covers removing and adding, and a second test fires the event from inside one of
 * its own listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/VoidEvent.h"

namespace eng {
namespace {

// Listeners that change the list while it runs: each run sees the list as it stood when it began,
// minus whatever was removed meanwhile.
TEST(VoidEventTest, ListenersChangingTheListDuringARun) {
    struct Case {
        const char* what;
        int changer;          // which listener changes the list
        const char* change;   // "self", "next", "earlier", "all", "add"
        // Names expected from the run in which the change happens and from the one after it. An
        // added listener shows up only in the second; a removed one that has not had its turn is
        // missing from the first.
        std::vector<std::string> firstRun, secondRun;
    };
    const Case cases[] = {
        {"a listener removes itself", 1, "self", {"a", "b", "c"}, {"a", "c"}},
        {"a listener removes the next one", 0, "next", {"a", "c"}, {"a", "c"}},
        {"a listener removes an earlier one", 2, "earlier", {"a", "b", "c"}, {"b", "c"}},
        {"a listener removes them all", 1, "all", {"a", "b"}, {}},
        {"a listener adds one", 1, "add", {"a", "b", "c"}, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        VoidEvent event;
        std::vector<std::string> calls;
        std::vector<VoidEvent::ListenerId> ids;
        bool changed = false;
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the loop variable is gone by the time Invoke
            // runs; the rest is shared by reference.
            ids.push_back(event.AddListener([&, i] {
                calls.push_back(names[i]);
                // The change is made only once, so the second run shows the list as the first one
                // left it.
                if (i != c.changer || changed) return;
                changed = true;
                // Copied into a string so that == compares the text and not the pointers.
                const std::string change = c.change;
                if (change == "self") event.RemoveListener(ids[i]);
                if (change == "next") event.RemoveListener(ids[i + 1]);
                if (change == "earlier") event.RemoveListener(ids[0]);
                if (change == "all") event.RemoveAllListeners();
                if (change == "add") event.AddListener([&] { calls.push_back("new"); });
            }));
        }
        event.Invoke();
        EXPECT_EQ(calls, c.firstRun) << c.what;
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.secondRun) << c.what << ", the run after";
        // Every remaining listener writes one name, so the length of the second run is also the
        // length of the list.
        EXPECT_EQ(event.listenerCount(), c.secondRun.size()) << c.what;
    }
}

TEST(VoidEventTest, AListenerFiringItsOwnListAndRemovingItselfRunsOnceAndLeavesTheRest) {
    VoidEvent event;
    std::vector<std::string> calls;
    // Declared before the listener, which captures it by reference; the real id is assigned when
    // AddListener returns, before the event is fired.
    VoidEvent::ListenerId first = 0;
    first = event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(first);
        event.Invoke();  // the inner run must neither call it again nor drop the others
    });
    event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    // The inner run calls "second" once, then the outer run goes on and calls it again, while
    // "first" is already removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(event.listenerCount(), 1u);
    EXPECT_FALSE(event.empty());
    event.RemoveAllListeners();
    EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace eng
