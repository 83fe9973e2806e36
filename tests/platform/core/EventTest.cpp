#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

struct Recorder {
    Calls* log = nullptr;
    std::string name;

    void Hit(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void Other(int value) { log->push_back(name + " other:" + std::to_string(value)); }
    void Peek(int value) const { log->push_back(name + " peek:" + std::to_string(value)); }
};

// Recorder::Hit reached through a derived type, as a behaviour subscribing its base's handler would.
struct DerivedRecorder : Recorder {};

// ---- CallbackList: order, arguments, counting -------------------------------------------------

TEST(CallbackListTest, CallsListenersInOrderAddedWithTheArguments) {
    CallbackList<int, const std::string&> list;
    Calls log;
    for (const char* name : {"a", "b", "c"}) {
        list.Add([&log, name](int n, const std::string& s) { log.push_back(name + std::to_string(n) + s); });
    }
    list.Invoke(7, "x");
    list.Invoke(8, "y");
    EXPECT_EQ(log, (Calls{"a7x", "b7x", "c7x", "a8y", "b8y", "c8y"}));
}

TEST(CallbackListTest, EachListenerReceivesItsOwnCopyOfByValueArguments) {
    // A listener that moves out of its argument must not empty it for the next one.
    CallbackList<std::string> list;
    Calls log;
    list.Add([&log](std::string s) { log.push_back(std::move(s)); });
    struct Sink {
        Calls* log;
        void Take(std::string s) { log->push_back(std::move(s)); }
    } sink{&log};
    list.Add(&sink, &Sink::Take);
    list.Add([&log](std::string s) { log.push_back(std::move(s)); });
    list.Invoke(std::string(40, 'q'));
    EXPECT_EQ(log, (Calls(3, std::string(40, 'q'))));
}

TEST(CallbackListTest, ReferenceArgumentsReachListenersUncopied) {
    CallbackList<int&> list;
    list.Add([](int& n) { n += 1; });
    list.Add([](int& n) { n *= 10; });
    int value = 2;
    list.Invoke(value);
    EXPECT_EQ(value, 30);
}

TEST(CallbackListTest, CountEmptyAndBoolFollowAddsAndRemovals) {
    CallbackList<> list;
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(static_cast<bool>(list));
    const ListenerId first = list.Add([] {});
    const ListenerId second = list.Add([] {});
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_FALSE(list.Empty());
    EXPECT_TRUE(static_cast<bool>(list));
    EXPECT_TRUE(list.Remove(first));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Remove(second));
    EXPECT_TRUE(list.Empty());
    list.Add([] {});
    list.Add([] {});
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(static_cast<bool>(list));
}

// ---- CallbackList: ids ------------------------------------------------------------------------

TEST(CallbackListTest, IdsAreValidDistinctAndRemoveExactlyOnce) {
    CallbackList<> list;
    Calls log;
    const ListenerId a = list.Add([&log] { log.push_back("a"); });
    const ListenerId b = list.Add([&log] { log.push_back("b"); });
    const ListenerId c = list.Add([&log] { log.push_back("c"); });
    EXPECT_TRUE(a.IsValid());
    EXPECT_TRUE(b.IsValid());
    EXPECT_TRUE(c.IsValid());
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    EXPECT_TRUE(list.Remove(b));
    EXPECT_FALSE(list.Remove(b));
    list.Invoke();
    EXPECT_EQ(log, (Calls{"a", "c"}));
}

TEST(CallbackListTest, RejectsIdsThatAreInvalidOrBelongToAnotherList) {
    CallbackList<> list;
    CallbackList<> other;
    list.Add([] {});
    const ListenerId foreign = other.Add([] {});
    EXPECT_FALSE(list.Remove(ListenerId{}));
    EXPECT_FALSE(list.Remove(foreign));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(other.Count(), 1u);
}

TEST(CallbackListTest, IgnoresEmptyFunctionsAndNullTargets) {
    CallbackList<int> list;
    Recorder* nowhere = nullptr;
    void (Recorder::*noMethod)(int) = nullptr;
    Recorder recorder;
    EXPECT_FALSE(list.Add(CallbackList<int>::Function{}).IsValid());
    EXPECT_FALSE(list.Add(nowhere, &Recorder::Hit).IsValid());
    EXPECT_FALSE(list.Add(&recorder, noMethod).IsValid());
    EXPECT_TRUE(list.Empty());
    list.Invoke(1);  // would crash if any of them had been added
}

// ---- CallbackList: member functions -----------------------------------------------------------

TEST(CallbackListTest, RemovesOnlyTheEntryWithTheSameTargetAndMethod) {
    struct Case {
        const char* name;
        std::function<bool(CallbackList<int>&, Recorder&, Recorder&)> remove;
        bool removed;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"first target",
         [](auto& l, Recorder& a, Recorder&) { return l.Remove(&a, &Recorder::Hit); },
         true,
         {"b:1", "a other:1", "a peek:1"}},
        {"second target",
         [](auto& l, Recorder&, Recorder& b) { return l.Remove(&b, &Recorder::Hit); },
         true,
         {"a:1", "a other:1", "a peek:1"}},
        {"other method",
         [](auto& l, Recorder& a, Recorder&) { return l.Remove(&a, &Recorder::Other); },
         true,
         {"a:1", "b:1", "a peek:1"}},
        {"const method",
         [](auto& l, Recorder& a, Recorder&) {
             return l.Remove(static_cast<const Recorder*>(&a), &Recorder::Peek);
         },
         true,
         {"a:1", "b:1", "a other:1"}},
        {"method never added to that target",
         [](auto& l, Recorder&, Recorder& b) { return l.Remove(&b, &Recorder::Other); },
         false,
         {"a:1", "b:1", "a other:1", "a peek:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls log;
        Recorder a{&log, "a"};
        Recorder b{&log, "b"};
        CallbackList<int> list;
        list.Add(&a, &Recorder::Hit);
        list.Add(&b, &Recorder::Hit);
        list.Add(&a, &Recorder::Other);
        list.Add(&a, &Recorder::Peek);  // non-const target, const method
        EXPECT_EQ(c.remove(list, a, b), c.removed);
        list.Invoke(1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(CallbackListTest, RemovingByMethodTakesTheLastMatchingEntry) {
    Calls log;
    Recorder a{&log, "a"};
    CallbackList<int> list;
    list.Add(&a, &Recorder::Hit);
    list.Add([&log](int) { log.push_back("lambda"); });
    list.Add(&a, &Recorder::Hit);

    EXPECT_TRUE(list.Remove(&a, &Recorder::Hit));
    list.Invoke(1);
    EXPECT_EQ(log, (Calls{"a:1", "lambda"}));  // the first one, before the lambda, stayed

    EXPECT_TRUE(list.Remove(&a, &Recorder::Hit));
    EXPECT_FALSE(list.Remove(&a, &Recorder::Hit));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, InheritedMethodMatchesWhetherReachedThroughBaseOrDerived) {
    Calls log;
    DerivedRecorder derived;
    derived.log = &log;
    derived.name = "d";
    CallbackList<int> list;
    list.Add(&derived, &DerivedRecorder::Hit);
    list.Invoke(2);
    EXPECT_TRUE(list.Remove(static_cast<Recorder*>(&derived), &Recorder::Hit));
    list.Invoke(3);
    EXPECT_EQ(log, (Calls{"d:2"}));
}

// ---- CallbackList: changes during a dispatch --------------------------------------------------

struct Dispatch {
    CallbackList<int> list;
    Calls log;
    Recorder b{&log, "b"};
    ListenerId a, actor, c;
};

TEST(CallbackListTest, ChangesMadeDuringADispatch) {
    // Listeners: a, actor (runs the change once, then logs), b (member), c. Expected logs are for
    // the dispatch in which the change happens, then for the next one.
    struct Case {
        const char* name;
        std::function<void(Dispatch&)> change;
        Calls during;
        Calls after;
    };
    const std::vector<Case> cases = {
        {"remove a later listener by id",
         [](Dispatch& d) { d.list.Remove(d.c); },
         {"a", "actor", "b:1"},
         {"a", "actor", "b:2"}},
        {"remove a later listener by method",
         [](Dispatch& d) { d.list.Remove(&d.b, &Recorder::Hit); },
         {"a", "actor", "c"},
         {"a", "actor", "c"}},
        {"remove an earlier listener",
         [](Dispatch& d) { d.list.Remove(d.a); },
         {"a", "actor", "b:1", "c"},
         {"actor", "b:2", "c"}},
        {"remove itself",
         [](Dispatch& d) { d.list.Remove(d.actor); },
         {"a", "actor", "b:1", "c"},
         {"a", "b:2", "c"}},
        {"add a listener",
         [](Dispatch& d) { d.list.Add([&log = d.log](int) { log.push_back("added"); }); },
         {"a", "actor", "b:1", "c"},
         {"a", "actor", "b:2", "c", "added"}},
        {"add then remove a listener",
         [](Dispatch& d) { d.list.Remove(d.list.Add([&log = d.log](int) { log.push_back("added"); })); },
         {"a", "actor", "b:1", "c"},
         {"a", "actor", "b:2", "c"}},
        {"remove a later listener and add it back",
         [](Dispatch& d) {
             d.list.Remove(d.c);
             d.c = d.list.Add([&log = d.log](int) { log.push_back("c again"); });
         },
         {"a", "actor", "b:1"},
         {"a", "actor", "b:2", "c again"}},
        {"clear", [](Dispatch& d) { d.list.Clear(); }, {"a", "actor"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch d;
        bool changed = false;
        d.a = d.list.Add([&d](int) { d.log.push_back("a"); });
        // The name is a capture on purpose: logging it after removing itself proves the listener
        // outlives its own removal.
        d.actor = d.list.Add([&d, &changed, change = c.change, name = std::string("actor")](int) {
            if (!changed) {
                changed = true;
                change(d);
            }
            d.log.push_back(name);
        });
        d.list.Add(&d.b, &Recorder::Hit);
        d.c = d.list.Add([&d](int) { d.log.push_back("c"); });

        d.list.Invoke(1);
        EXPECT_EQ(d.log, c.during);
        d.log.clear();
        d.list.Invoke(2);
        EXPECT_EQ(d.log, c.after);
    }
}

TEST(CallbackListTest, NestedDispatchSeesTheListAsItIsThen) {
    CallbackList<int> list;
    Calls log;
    list.Add([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        if (depth == 0) list.Invoke(1);
    });
    list.Add([&](int depth) { log.push_back("inner" + std::to_string(depth)); });
    list.Invoke(0);
    EXPECT_EQ(log, (Calls{"outer0", "outer1", "inner1", "inner0"}));
}

struct ListOwner {
    CallbackList<> list;
};

TEST(CallbackListTest, DestroyingTheListMidDispatchSkipsTheRest) {
    Calls log;
    auto* owner = new ListOwner;
    owner->list.Add([&log] { log.push_back("first"); });
    owner->list.Add([&log, owner] {
        log.push_back("destroyer");
        delete owner;
    });
    owner->list.Add([&log] { log.push_back("after"); });
    owner->list.Invoke();
    EXPECT_EQ(log, (Calls{"first", "destroyer"}));
}

TEST(CallbackListTest, ExceptionFromAListenerPropagatesAndLeavesTheListIntact) {
    CallbackList<bool> list;
    Calls log;
    list.Add([&log](bool) { log.push_back("before"); });
    list.Add([](bool fail) {
        if (fail) throw std::runtime_error("listener failed");
    });
    list.Add([&log](bool) { log.push_back("after"); });

    EXPECT_THROW(list.Invoke(true), std::runtime_error);
    EXPECT_EQ(log, (Calls{"before"}));
    log.clear();
    list.Invoke(false);
    EXPECT_EQ(log, (Calls{"before", "after"}));
}

// ---- CallbackList: copy and move --------------------------------------------------------------

TEST(CallbackListTest, CopiesStartEmptyAndLeaveTheSourceAlone) {
    Calls log;
    CallbackList<> source;
    source.Add([&log] { log.push_back("source"); });

    CallbackList<> constructed(source);
    CallbackList<> assigned;
    assigned.Add([&log] { log.push_back("assigned own"); });
    assigned = source;

    EXPECT_TRUE(constructed.Empty());
    EXPECT_TRUE(assigned.Empty());
    constructed.Invoke();
    assigned.Invoke();
    source.Invoke();
    EXPECT_EQ(log, (Calls{"source"}));
}

TEST(CallbackListTest, MovesTransferListenersAndIds) {
    Calls log;
    CallbackList<> source;
    const ListenerId id = source.Add([&log] { log.push_back("moved"); });

    CallbackList<> target(std::move(source));
    EXPECT_TRUE(source.Empty());  // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    target.Invoke();
    EXPECT_EQ(log, (Calls{"moved"}));

    CallbackList<> assigned;
    assigned.Add([&log] { log.push_back("replaced"); });
    assigned = std::move(target);
    EXPECT_TRUE(target.Empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(assigned.Remove(id));
    EXPECT_TRUE(assigned.Empty());
}

// ---- Event ------------------------------------------------------------------------------------

TEST(EventTest, BoundCallsRunFirstThenListenersEachInOrder) {
    Event<int> event;
    Calls log;
    Recorder r{&log, "member"};
    event.AddListener([&log](int n) { log.push_back("listener1:" + std::to_string(n)); });
    event.AddBoundCall([&log] { log.push_back("bound1"); });
    event.AddListener(&r, &Recorder::Hit);
    event.AddBoundCall([&log] { log.push_back("bound2"); });
    event.AddListener([&log](int n) { log.push_back("listener3:" + std::to_string(n)); });

    event.Invoke(5);
    EXPECT_EQ(log, (Calls{"bound1", "bound2", "listener1:5", "member:5", "listener3:5"}));
    EXPECT_EQ(event.BoundCallCount(), 2u);
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST(EventTest, ListenersAndBoundCallsAreClearedIndependently) {
    struct Case {
        const char* name;
        std::function<void(Event<>&)> clear;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"remove all listeners keeps bound calls", [](Event<>& e) { e.RemoveAllListeners(); }, {"bound"}},
        {"clear bound calls keeps listeners", [](Event<>& e) { e.ClearBoundCalls(); }, {"listener"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls log;
        event.AddBoundCall([&log] { log.push_back("bound"); });
        event.AddListener([&log] { log.push_back("listener"); });
        c.clear(event);
        event.Invoke();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(event.BoundCallCount() + event.ListenerCount(), 1u);
    }
}

TEST(EventTest, RemovesListenersByIdAndByTargetAndMethod) {
    Event<int> event;
    Calls log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    const ListenerId lambda = event.AddListener([&log](int) { log.push_back("lambda"); });
    event.AddListener(&a, &Recorder::Hit);
    event.AddListener(&b, &Recorder::Hit);
    event.AddListener(&a, &Recorder::Peek);

    EXPECT_TRUE(event.RemoveListener(lambda));
    EXPECT_FALSE(event.RemoveListener(lambda));
    EXPECT_TRUE(event.RemoveListener(&b, &Recorder::Hit));
    EXPECT_FALSE(event.RemoveListener(&b, &Recorder::Hit));
    EXPECT_TRUE(event.RemoveListener(static_cast<const Recorder*>(&a), &Recorder::Peek));
    event.Invoke(4);
    EXPECT_EQ(log, (Calls{"a:4"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ChangesMadeByBoundCallsDuringADispatch) {
    struct Case {
        const char* name;
        std::function<void(Event<>&, Calls&, ListenerId)> change;
        Calls during;
        Calls after;
    };
    const std::vector<Case> cases = {
        {"add a listener",
         [](Event<>& e, Calls& log, ListenerId) { e.AddListener([&log] { log.push_back("added"); }); },
         {"actor", "bound", "listener"},
         {"actor", "bound", "listener", "added"}},
        {"add a bound call",
         [](Event<>& e, Calls& log, ListenerId) { e.AddBoundCall([&log] { log.push_back("bound added"); }); },
         {"actor", "bound", "listener"},
         {"actor", "bound", "bound added", "listener"}},
        {"remove a listener",
         [](Event<>& e, Calls&, ListenerId id) { e.RemoveListener(id); },
         {"actor", "bound"},
         {"actor", "bound"}},
        {"remove all listeners",
         [](Event<>& e, Calls&, ListenerId) { e.RemoveAllListeners(); },
         {"actor", "bound"},
         {"actor", "bound"}},
        {"clear bound calls",
         [](Event<>& e, Calls&, ListenerId) { e.ClearBoundCalls(); },
         {"actor", "listener"},
         {"listener"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls log;
        bool changed = false;
        ListenerId listener;
        event.AddBoundCall([&] {
            if (!changed) {
                changed = true;
                c.change(event, log, listener);
            }
            log.push_back("actor");
        });
        event.AddBoundCall([&log] { log.push_back("bound"); });
        listener = event.AddListener([&log] { log.push_back("listener"); });

        event.Invoke();
        EXPECT_EQ(log, c.during);
        log.clear();
        event.Invoke();
        EXPECT_EQ(log, c.after);
    }
}

struct EventOwner {
    Event<int> event;
};

TEST(EventTest, DestroyingTheEventMidDispatchSkipsTheRest) {
    // Destroyed from a bound call and from a listener; everything after the destroyer is skipped.
    for (const bool fromBoundCall : {true, false}) {
        SCOPED_TRACE(fromBoundCall ? "from a bound call" : "from a listener");
        Calls log;
        auto* owner = new EventOwner;
        auto destroy = [&log, owner] {
            log.push_back("destroyer");
            delete owner;
        };
        owner->event.AddBoundCall([&log] { log.push_back("bound"); });
        if (fromBoundCall) {
            owner->event.AddBoundCall(destroy);
        } else {
            owner->event.AddListener([destroy](int) { destroy(); });
        }
        owner->event.AddBoundCall([&log] { log.push_back("bound after"); });
        owner->event.AddListener([&log](int) { log.push_back("listener after"); });

        owner->event.Invoke(1);
        const Calls expected =
            fromBoundCall ? Calls{"bound", "destroyer"} : Calls{"bound", "bound after", "destroyer"};
        EXPECT_EQ(log, expected);
    }
}

TEST(EventTest, CopiesStartWithoutListenersOrBoundCalls) {
    Calls log;
    Event<> source;
    source.AddBoundCall([&log] { log.push_back("bound"); });
    source.AddListener([&log] { log.push_back("listener"); });

    Event<> constructed(source);
    Event<> assigned;
    assigned.AddBoundCall([&log] { log.push_back("assigned own"); });
    assigned = source;

    for (const Event<>* copy : {&constructed, &assigned}) {
        EXPECT_EQ(copy->ListenerCount(), 0u);
        EXPECT_EQ(copy->BoundCallCount(), 0u);
        copy->Invoke();
    }
    EXPECT_TRUE(log.empty());
    source.Invoke();
    EXPECT_EQ(log, (Calls{"bound", "listener"}));
}

TEST(EventTest, MoveTransfersListenersAndBoundCalls) {
    Calls log;
    Event<> source;
    source.AddBoundCall([&log] { log.push_back("bound"); });
    source.AddListener([&log] { log.push_back("listener"); });

    Event<> target(std::move(source));
    source.Invoke();  // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    target.Invoke();
    EXPECT_EQ(log, (Calls{"bound", "listener"}));
    EXPECT_EQ(source.ListenerCount() + source.BoundCallCount(), 0u);
}

}  // namespace
}  // namespace Engine
