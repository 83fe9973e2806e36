/*
 * Pins down how callback lists and events call, remove, copy and free their listeners. In most
 * tests the listeners append strings to a shared log, the list is invoked, and the log is compared
 * with an expected sequence, which checks order, arguments and skipped calls at once. Table-driven
 * cases carry a change as a function and apply it to a fresh fixture, often stating the log both
 * for the dispatch in which it happens and for the next one. The later tests tie listeners to
 * scene objects, whose destruction must silence and free their entries.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "support/TestWorld.h"

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

struct Recorder {
    // Must be set before a handler runs, as the handlers dereference it unchecked.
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
        // The name is captured by value; it points at a string literal, so it stays valid after
        // the loop ends.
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
    // A member-function target sits between two lambdas, so both forms of listener are tried as
    // the one that moves its argument away.
    struct Sink {
        Calls* log;
        void Take(std::string s) { log->push_back(std::move(s)); }
    } sink{&log};
    list.Add(&sink, &Sink::Take);
    list.Add([&log](std::string s) { log.push_back(std::move(s)); });
    // Forty characters exceed the usual small-string buffers, so a move really takes the heap
    // block and would leave an empty string behind for the next listener.
    list.Invoke(std::string(40, 'q'));
    EXPECT_EQ(log, (Calls(3, std::string(40, 'q'))));
}

TEST(CallbackListTest, ReferenceArgumentsReachListenersUncopied) {
    CallbackList<int&> list;
    list.Add([](int& n) { n += 1; });
    list.Add([](int& n) { n *= 10; });
    int value = 2;
    list.Invoke(value);
    // (2 + 1) * 10 is 30. The reverse order would give 21, and listeners working on copies would
    // leave 2.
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
    // An id is spent after its first removal; a second attempt reports false and must not take a
    // neighbour instead.
    EXPECT_FALSE(list.Remove(b));
    list.Invoke();
    EXPECT_EQ(log, (Calls{"a", "c"}));
}

TEST(CallbackListTest, RejectsIdsThatAreInvalidOrBelongToAnotherList) {
    CallbackList<> list;
    CallbackList<> other;
    list.Add([] {});
    // Both lists hold exactly one entry, each the first added. Ids that merely counted positions
    // within a list would be equal here, and the foreign one would wrongly match.
    const ListenerId foreign = other.Add([] {});
    EXPECT_FALSE(list.Remove(ListenerId{}));
    EXPECT_FALSE(list.Remove(foreign));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(other.Count(), 1u);
}

TEST(CallbackListTest, IgnoresEmptyFunctionsAndNullTargets) {
    CallbackList<int> list;
    // The nulls need typed variables, because Add deduces the class and the signature from its
    // arguments.
    Recorder* nowhere = nullptr;
    void (Recorder::*noMethod)(int) = nullptr;
    // Its log pointer stays null, which is harmless only as long as the null method below is
    // refused.
    Recorder recorder;
    // A refused add is reported through an invalid id, not through an exception.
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
        // Receives the list and both recorders, since these are built anew for each case, after
        // the table exists.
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
             // The entry was added through a non-const pointer. Removal through a const pointer
             // must still match, so the constness of the target is not part of the comparison.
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
        // When nothing matched, all four entries must still be called, in their original order.
        EXPECT_EQ(log, c.expected);
    }
}

TEST(CallbackListTest, RemovingByMethodTakesTheLastMatchingEntry) {
    Calls log;
    Recorder a{&log, "a"};
    CallbackList<int> list;
    list.Add(&a, &Recorder::Hit);
    list.Add([&log](int) { log.push_back("lambda"); });
    // The same target and method may be added twice; this makes a second entry and does not
    // replace the first.
    list.Add(&a, &Recorder::Hit);

    // Taking the first match instead would leave the log as "lambda", "a:1".
    EXPECT_TRUE(list.Remove(&a, &Recorder::Hit));
    list.Invoke(1);
    EXPECT_EQ(log, (Calls{"a:1", "lambda"}));  // the first one, before the lambda, stayed

    EXPECT_TRUE(list.Remove(&a, &Recorder::Hit));
    EXPECT_FALSE(list.Remove(&a, &Recorder::Hit));
    // The lambda is what remains, since removal by method cannot match it.
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, InheritedMethodMatchesWhetherReachedThroughBaseOrDerived) {
    Calls log;
    DerivedRecorder derived;
    derived.log = &log;
    derived.name = "d";
    CallbackList<int> list;
    // Hit is declared in Recorder, so this expression has type void (Recorder::*)(int) even though
    // it is spelled through the derived class. The target pointer is a DerivedRecorder*, and the
    // stored entry must still match the Recorder* used for removal.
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
    // Points at the log of this same object, so a Dispatch has to stay where it was built; a copy
    // would write into the original's log.
    Recorder b{&log, "b"};
    // Filled in while the listeners are added. A change may read them, and one of the cases below
    // also overwrites c with a new id.
    ListenerId a, actor, c;
};

// The rule behind the table: a removal takes effect at once, even for listeners not yet reached,
// while an addition waits for the next dispatch. The listener that is currently running finishes
// in either case.
TEST(CallbackListTest, ChangesMadeDuringADispatch) {
    // Listeners: a, actor (runs the change once, then logs), b (member), c. Expected logs are for
    // the dispatch in which the change happens, then for the next one.
    struct Case {
        const char* name;
        std::function<void(Dispatch&)> change;
        Calls during;
        Calls after;
    };
    // Arguments show only in the entries of b, so "b:1" belongs to the first dispatch and "b:2" to
    // the second. Clearing the list still lets the actor log its own name, after which the second
    // dispatch is empty.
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
             // The old entry is gone immediately and the new one counts as an addition, so neither
             // runs in this dispatch. From the next one on, "c again" is called at the end of the
             // list.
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
        // Lives outside the actor, which captures it by reference, and limits the change to the
        // first dispatch; otherwise the second one would repeat the addition or removal.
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
        // Emptied so that the second comparison covers the next dispatch alone.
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
        // The depth check stops the recursion after one level. Trace: "outer0" starts the nested
        // dispatch, which runs both listeners with 1, and only then does the interrupted dispatch
        // go on to "inner0".
        if (depth == 0) list.Invoke(1);
    });
    list.Add([&](int depth) { log.push_back("inner" + std::to_string(depth)); });
    list.Invoke(0);
    EXPECT_EQ(log, (Calls{"outer0", "outer1", "inner1", "inner0"}));
}

struct ListOwner {
    // Held in a heap object so that a listener can delete it while Invoke() is still on the stack.
    // Invoke() must then return without touching the list again.
    CallbackList<> list;
};

TEST(CallbackListTest, DestroyingTheListMidDispatchSkipsTheRest) {
    Calls log;
    auto* owner = new ListOwner;
    owner->list.Add([&log] { log.push_back("first"); });
    owner->list.Add([&log, owner] {
        // Logged before the delete, so the lambda uses none of its captures once the list that
        // stores it is gone.
        log.push_back("destroyer");
        delete owner;
    });
    owner->list.Add([&log] { log.push_back("after"); });
    owner->list.Invoke();
    EXPECT_EQ(log, (Calls{"first", "destroyer"}));
}

TEST(CallbackListTest, ExceptionFromAListenerPropagatesAndLeavesTheListIntact) {
    // The argument decides whether the middle listener throws, so the same list can be dispatched
    // once with a failure and once without.
    CallbackList<bool> list;
    Calls log;
    list.Add([&log](bool) { log.push_back("before"); });
    list.Add([](bool fail) {
        if (fail) throw std::runtime_error("listener failed");
    });
    list.Add([&log](bool) { log.push_back("after"); });

    EXPECT_THROW(list.Invoke(true), std::runtime_error);
    // The exception ends the dispatch, so the listener after the throwing one is not reached.
    EXPECT_EQ(log, (Calls{"before"}));
    log.clear();
    // A second dispatch shows that the aborted one left neither a missing entry nor a state that
    // blocks later calls.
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
    // Assignment neither merges nor keeps: the target loses the listener it already had and
    // receives none from the source.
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
    // Move assignment discards the "replaced" listener and takes over the moved one.
    assigned = std::move(target);
    EXPECT_TRUE(target.Empty());  // NOLINT(bugprone-use-after-move)
    // The id was issued by the first list and still works after two moves. The list being empty
    // afterwards proves that "replaced" is gone too.
    EXPECT_TRUE(assigned.Remove(id));
    EXPECT_TRUE(assigned.Empty());
}

// ---- Event ------------------------------------------------------------------------------------

TEST(EventTest, BoundCallsRunFirstThenListenersEachInOrder) {
    Event<int> event;
    Calls log;
    Recorder r{&log, "member"};
    // Listeners and bound calls are added alternately to show that the two groups keep separate
    // orders. "bound2" is added after "member" yet runs before "listener1". Bound calls take no
    // arguments, so just the listeners see the 5.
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
        // Exactly one entry is left: the kind that the case did not clear.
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
    // The same target now has two entries with different methods. Removing Peek below must leave
    // its Hit, which is the single call remaining in the log.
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
    // The boundary is the start of Invoke(), not the start of each group. A listener added by a
    // bound call waits for the next dispatch, although no listener has been called yet. Removal
    // works at once across the groups, and clearing the bound calls skips the remaining ones but
    // still lets the listeners run.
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
        // Captured by reference, since the id is assigned only after the bound call that uses it
        // has been added. It has to be set before the first Invoke().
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
    // On the heap for the same purpose as ListOwner above: a callback deletes the event that is
    // calling it.
    Event<int> event;
};

TEST(EventTest, DestroyingTheEventMidDispatchSkipsTheRest) {
    // Destroyed from a bound call and from a listener; everything after the destroyer is skipped.
    for (const bool fromBoundCall : {true, false}) {
        SCOPED_TRACE(fromBoundCall ? "from a bound call" : "from a listener");
        Calls log;
        auto* owner = new EventOwner;
        // Copyable and without parameters, so it serves directly as a bound call and, wrapped in a
        // lambda that ignores the int, as a listener.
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
        // When a listener destroys the event, both bound calls have already run, including the one
        // added after the destroyer, because bound calls come first. "listener after" is skipped
        // either way.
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
    // Gives the target of the assignment an entry of its own, which must disappear as well.
    assigned.AddBoundCall([&log] { log.push_back("assigned own"); });
    assigned = source;

    // Invoking through a const pointer also requires Invoke() to be a const member.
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
    // The moved-from event must call nothing. If it still held its entries, the log would contain
    // both names twice.
    source.Invoke();  // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    target.Invoke();
    EXPECT_EQ(log, (Calls{"bound", "listener"}));
    EXPECT_EQ(source.ListenerCount() + source.BoundCallCount(), 0u);
}

// ---- Listeners with an owner ------------------------------------------------------------------

// A subscriber component: its member listeners are owned by it.
class Listener : public Behaviour {
public:
    // Keeps a pointer to the log, so the log has to outlive every call of Hit.
    Listener(Calls& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void Hit(int value) { log_->push_back(name_ + ":" + std::to_string(value)); }
    const std::string& Label() const { return name_; }

private:
    Calls* log_;
    std::string name_;
};

// The same bodies run over both kinds of list.
template <class... A, class... P>
ListenerId AddTo(Event<A...>& e, P&&... p) {
    // Passes on any accepted form: a function, an owner with a function, or an owner with a
    // member.
    return e.AddListener(std::forward<P>(p)...);
}
template <class... A, class... P>
ListenerId AddTo(CallbackList<A...>& l, P&&... p) {
    return l.Add(std::forward<P>(p)...);
}
template <class... A>
size_t CountOf(const Event<A...>& e) {
    // Counts code listeners only; bound and persistent calls of an event are not included.
    return e.ListenerCount();
}
template <class... A>
size_t CountOf(const CallbackList<A...>& l) {
    return l.Count();
}

// A subscriber object and its component in a running scene. Listeners, in order: a plain one, a
// lambda owned by the component, the component's member, a lambda taking the component as its
// owner argument, a lambda owned by the object, a plain one.
template <class List>
struct OwnerScene {
    // Declared first and therefore destroyed last, so the list and its entries go away while the
    // world still exists.
    Testing::TestWorld world;
    List list;
    Calls log;
    SceneObject* object = nullptr;
    Listener* component = nullptr;
    // Held by the component's lambda: freed with the entry, not merely skipped.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    OwnerScene() {
        object = world.Make("subscriber");
        component = object->AddComponent<Listener>(log, "member");
    }

    void Subscribe() {
        // The lambdas here capture this, so the fixture must not be moved or copied once
        // Subscribe() has run.
        AddTo(list, [this](int) { log.push_back("plain before"); });
        // The capture copies the shared pointer, so the use count stays above 1 for as long as
        // this entry exists.
        AddTo(list, component, [this, token = token](int) { log.push_back("owned"); });
        AddTo(list, component, &Listener::Hit);
        AddTo(list, component,
              [this](Listener& self, int n) { log.push_back(self.Label() + " arg:" + std::to_string(n)); });
        // Owned by the object and not by the component, so it survives when the component alone is
        // destroyed.
        AddTo(list, object, [this](int) { log.push_back("object"); });
        AddTo(list, [this](int) { log.push_back("plain after"); });
    }
    /// Fills the slots the dead owners left, so a stale handle would match a newcomer.
    void ReuseSlots() {
        // If a stale handle did match one of these, the member listener would log "newcomer:2" in
        // the dispatch that follows.
        for (int i = 0; i < 4; ++i) world.Make("newcomer")->AddComponent<Listener>(log, "newcomer");
    }
    // Clears first and returns a copy, so each result covers one dispatch and is not altered by
    // later ones.
    Calls Dispatch(int value) {
        log.clear();
        list.Invoke(value);
        return log;
    }
};

// The complete sequence for a dispatch with the value 1, when every owner is alive.
const Calls kAllCalled1 = {"plain before", "owned", "member:1", "member arg:1", "object", "plain after"};

template <class List>
class OwnedListeners : public ::testing::Test {};
using ListKinds = ::testing::Types<Event<int>, CallbackList<int>>;
// Each test body below is instantiated twice, with TypeParam as Event<int> and as
// CallbackList<int>, so both must keep the same rules.
TYPED_TEST_SUITE(OwnedListeners, ListKinds);

TYPED_TEST(OwnedListeners, AnOwnerGoneBeforeADispatchIsNotCalledAndItsEntriesAreFreed) {
    struct Case {
        const char* name;
        std::function<void(OwnerScene<TypeParam>&)> destroy;
        bool deferred;  // the owner lives until the end of the frame
        Calls after;
    };
    const Calls componentGone = {"plain before", "object", "plain after"};
    const Calls objectGone = {"plain before", "plain after"};
    const std::vector<Case> cases = {
        {"component destroyed at once", [](auto& s) { s.world.runtime().DestroyImmediate(s.component); },
         false, componentGone},
        {"component destroyed at the end of the frame", [](auto& s) { Destroy(s.component); }, true,
         componentGone},
        {"object destroyed at once", [](auto& s) { s.world.runtime().DestroyImmediate(s.object); }, false,
         objectGone},
        {"object destroyed at the end of the frame", [](auto& s) { Destroy(s.object); }, true, objectGone},
        {"parent destroyed at the end of the frame",
         [](auto& s) {
             // The parent is made inside the case and takes the subscriber as its child, so
             // destroying it reaches the owner only through the hierarchy.
             SceneObject* parent = s.world.Make("parent");
             s.object->GetTransform().SetParent(&parent->GetTransform());
             Destroy(parent);
         },
         true, objectGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerScene<TypeParam> s;
        s.Subscribe();
        ASSERT_EQ(CountOf(s.list), 6u);
        c.destroy(s);
        if (c.deferred) {
            // A deferred destruction leaves the owner alive until Step() ends the frame, so all
            // six listeners are still called here.
            EXPECT_EQ(s.Dispatch(1), kAllCalled1) << "alive until the frame ends";
            s.world.Step();
        }
        // Runs after the owner is really gone and before the next dispatch, the point at which a
        // reused slot could be mistaken for the old owner.
        s.ReuseSlots();
        EXPECT_EQ(s.Dispatch(2), c.after);
        // Entries of dead owners are dropped from the list, so the count equals the number of
        // calls: 3 when the component is gone, 2 when the object is.
        EXPECT_EQ(CountOf(s.list), c.after.size());
        // The fixture's own token must be the only one left, which proves that the lambda and its
        // captures were freed.
        EXPECT_EQ(s.token.use_count(), 1) << "the gone owner's entry still holds its captures";
        // Repeated once more, now with the dead entries already removed, to show that the
        // surviving ones were not disturbed.
        EXPECT_EQ(s.Dispatch(3), c.after);
    }
}

TYPED_TEST(OwnedListeners, AnOwnerDestroyedByAnEarlierListenerIsNotCalledLaterInThatDispatch) {
    struct Case {
        const char* name;
        std::function<void(OwnerScene<TypeParam>&)> destroy;
        Calls during;
        Calls after;
    };
    // Immediate destruction silences the owner's listeners within the same dispatch. Deferred
    // destruction leaves them all to run this time, and they vanish only after the frame has
    // ended.
    const std::vector<Case> cases = {
        {"component at once",
         [](auto& s) { s.world.runtime().DestroyImmediate(s.component); },
         {"destroyer", "plain before", "object", "plain after"},
         {"destroyer", "plain before", "object", "plain after"}},
        {"object at once",
         [](auto& s) { s.world.runtime().DestroyImmediate(s.object); },
         {"destroyer", "plain before", "plain after"},
         {"destroyer", "plain before", "plain after"}},
        {"object at the end of the frame",
         [](auto& s) { Destroy(s.object); },
         {"destroyer", "plain before", "owned", "member:1", "member arg:1", "object", "plain after"},
         {"destroyer", "plain before", "plain after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerScene<TypeParam> s;
        bool done = false;
        // Added before Subscribe() so that it runs ahead of every owned listener. It has no owner
        // itself and is therefore still there for the second dispatch.
        AddTo(s.list, [&s, &c, &done](int) {
            if (!done) {
                done = true;
                c.destroy(s);
            }
            s.log.push_back("destroyer");
        });
        s.Subscribe();
        EXPECT_EQ(s.Dispatch(1), c.during);
        // Ends the frame, which carries out the deferred destruction; the immediate cases are
        // already settled by then.
        s.world.Step();
        EXPECT_EQ(s.Dispatch(2), c.after);
        // The destroyer counts too: 4 entries remain without the component, 3 without the object.
        EXPECT_EQ(CountOf(s.list), c.after.size());
    }
}

TYPED_TEST(OwnedListeners, AListenerThatDestroysItsOwnOwnerFinishesAndTheOwnersNextOneIsSkipped) {
    OwnerScene<TypeParam> s;
    AddTo(s.list, s.component, [&s, name = std::string("self-destroyer")](Listener& self, int) {
        // After this call self refers to a destroyed component, so the lambda may use only its
        // captures from here on.
        s.world.runtime().DestroyImmediate(&self);
        s.log.push_back(name);  // a capture: the entry outlives its owner until this call returns
    });
    AddTo(s.list, s.component, &Listener::Hit);
    AddTo(s.list, [&s](int) { s.log.push_back("plain"); });
    EXPECT_EQ(s.Dispatch(1), (Calls{"self-destroyer", "plain"}));
    // Both entries of the destroyed owner are gone, the one that was running as well as the one
    // that was skipped; the plain one remains.
    EXPECT_EQ(CountOf(s.list), 1u);
}

TYPED_TEST(OwnedListeners, AListenerAddedDuringADispatchRunsFromTheNextOne) {
    OwnerScene<TypeParam> s;
    // The template keyword is required because the type of s depends on TypeParam.
    Listener* late = s.object->template AddComponent<Listener>(s.log, "late");
    // A Ref tests false once its target is destroyed, so the second listener below can check it
    // and acts only once.
    const Ref<Listener> dies = s.object->template AddComponent<Listener>(s.log, "dies");
    bool added = false;
    AddTo(s.list, [&](int) {
        s.log.push_back("adder");
        // From the second dispatch on, the listener only logs; without the check it would add
        // another "late" entry each time.
        if (added) return;
        added = true;
        AddTo(s.list, late, &Listener::Hit);
        // Its owner is destroyed later in this same dispatch, before the entry has had its first
        // turn, so it must not run in this dispatch or in the next.
        AddTo(s.list, dies.Get(), [&s](int) { s.log.push_back("never"); });
    });
    // Destroys the second added listener's owner in the same dispatch, after adding it.
    AddTo(s.list, [&](int) {
        if (dies) s.world.runtime().DestroyImmediate(dies.Get());
    });
    AddTo(s.list, [&s](int) { s.log.push_back("last"); });
    EXPECT_EQ(s.Dispatch(1), (Calls{"adder", "last"}));
    EXPECT_EQ(s.Dispatch(2), (Calls{"adder", "last", "late:2"}));
    s.world.runtime().DestroyImmediate(late);
    EXPECT_EQ(s.Dispatch(3), (Calls{"adder", "last"}));
    // The three plain listeners remain; the entries owned by the two destroyed components are
    // gone.
    EXPECT_EQ(CountOf(s.list), 3u);
}

TYPED_TEST(OwnedListeners, RefusesANullOwnerAndAnEmptyFunction) {
    OwnerScene<TypeParam> s;
    Listener* nobody = nullptr;
    // A null owner is refused outright. Accepting the function as one without an owner would leave
    // a listener that nothing could silence.
    EXPECT_FALSE(AddTo(s.list, nobody, [](int) {}).IsValid());
    EXPECT_FALSE(AddTo(s.list, nobody, &Listener::Hit).IsValid());
    EXPECT_FALSE(AddTo(s.list, s.component, typename TypeParam::Function{}).IsValid());
    EXPECT_EQ(CountOf(s.list), 0u);
    // Nothing was added, so this has to pass without a call.
    s.list.Invoke(1);
}

TYPED_TEST(OwnedListeners, AnOwnedListenerCanStillBeRemovedByIdOrByMethod) {
    OwnerScene<TypeParam> s;
    const ListenerId lambda = AddTo(s.list, s.component, [&s](int) { s.log.push_back("lambda"); });
    AddTo(s.list, s.component, &Listener::Hit);
    // The two kinds name their removal methods differently. TypeParam makes the condition
    // dependent, so the branch not taken is never instantiated and need not compile for that type.
    if constexpr (std::is_same_v<TypeParam, Event<int>>) {
        EXPECT_TRUE(s.list.RemoveListener(lambda));
        EXPECT_TRUE(s.list.RemoveListener(s.component, &Listener::Hit));
    } else {
        EXPECT_TRUE(s.list.Remove(lambda));
        EXPECT_TRUE(s.list.Remove(s.component, &Listener::Hit));
    }
    // Having an owner does not stop explicit removal: the component is still alive, yet nothing is
    // called.
    EXPECT_TRUE(s.Dispatch(1).empty());
}

// Persistent calls reach this hook in place of the type registry's methods.
std::function<void(Object&, const std::string&)> dataCallHook;

bool RecordDataCall(Object& target, const std::string& method, const PersistentArgument&) {
    // An empty hook is skipped, as calling an empty std::function would throw.
    if (dataCallHook) dataCallHook(target, method);
    return true;
}

struct DataCallDispatcher {
    // Member initializers run before the constructor body, so this saves the old dispatcher before
    // the new one is installed.
    PersistentCallDispatcher previous = GetPersistentCallDispatcher();
    DataCallDispatcher() { SetPersistentCallDispatcher(&RecordDataCall); }
    ~DataCallDispatcher() {
        SetPersistentCallDispatcher(previous);
        // The tests' hooks capture their locals by reference, so none may remain in this global
        // after the test ends.
        dataCallHook = nullptr;
    }
};

TEST(EventOwnedListeners, DataCallsRunFirstThenCodeListenersInTheOrderAddedWhateverTheirForm) {
    // Installs the recording dispatcher for the scope of the test and puts the previous one back
    // at the end, even if an assertion or exception leaves the test early.
    DataCallDispatcher dispatcher;
    OwnerScene<Event<int>> s;
    dataCallHook = [&s](Object& target, const std::string& method) {
        s.log.push_back("data " + method + " on " + target.GetName());
    };
    s.Subscribe();
    s.list.AddBoundCall([&s] { s.log.push_back("bound"); });
    // Pushed last, yet called first: the order is data calls, then bound calls, then code
    // listeners. The target is the component, whose GetName() gives the name of its object,
    // "subscriber".
    s.list.PersistentCalls().push_back(PersistentCall{Ref<Object>(s.component), "Ping", {}});
    EXPECT_EQ(s.Dispatch(1), (Calls{"data Ping on subscriber", "bound", "plain before", "owned", "member:1",
                                    "member arg:1", "object", "plain after"}));
}

TEST(EventOwnedListeners, AnOwnerDestroyedByADataCallHearsNothingOfThatDispatch) {
    DataCallDispatcher dispatcher;
    OwnerScene<Event<int>> s;
    // Ignores the target it receives and destroys the component, while the call itself is aimed at
    // the object, which stays alive.
    dataCallHook = [&s](Object&, const std::string&) { s.world.runtime().DestroyImmediate(s.component); };
    s.list.PersistentCalls().push_back(PersistentCall{Ref<Object>(s.object), "Explode", {}});
    s.Subscribe();
    // Data calls run before any listener, so all three entries owned by the component are already
    // dead when their turn comes.
    EXPECT_EQ(s.Dispatch(1), (Calls{"plain before", "object", "plain after"}));
    // Two plain listeners and the one owned by the object remain; the data call is not part of
    // this count.
    EXPECT_EQ(s.list.ListenerCount(), 3u);
}

}  // namespace
}  // namespace Engine
