/*
 * Checks the migration registry against an in-memory store that records what it is asked to do.
 * Definitions are added, a refresh builds the list of pending ones and tells listeners if it
 * changed, and a run takes the lock, applies the work, then logs, records and keeps the result in
 * the history. Most definitions share a counter with their test: the count makes them pending and
 * the run sets it to zero. The tests then compare log, records, lock and notification count, above
 * all for runs that are refused or fail. Two tests at the end use a registry without a store.
 */
#include <gtest/gtest.h>

#include "migration/Registry.h"

#include <stdexcept>

using namespace Migration;

namespace
{
/** Records what the registry asks of its store; the lock can be made unavailable. */
struct FakeStore : Store
{
    bool lockAvailable = true;
    bool lockHeld = false;
    // Counts successful locks only. Together with lockHeld it tells a lock that was taken and
    // given back from one that was never taken.
    int lockTaken = 0;
    std::vector<std::string> log;
    std::vector<std::pair<std::string, Result>> records;

    bool isCompleted (const std::string&) override { return false; }
    void markCompleted (const std::string& id, const Result& r) override { records.emplace_back (id, r); }
    void appendLog (const std::string& text) override { log.push_back (text); }

    bool tryAcquireLock() override
    {
        // Refuses while held, so a run that forgot to release would make the next one fail.
        if (!lockAvailable || lockHeld)
            return false;
        lockHeld = true;
        ++lockTaken;
        return true;
    }

    void releaseLock() override { lockHeld = false; }
};

/** A definition whose pending count is a shared variable and whose apply empties it. */
Definition makeDefinition (const std::string& id, Kind kind, std::shared_ptr<int> count, std::vector<std::string>* runs = nullptr)
{
    Definition d;
    d.id = id;
    d.kind = kind;
    // The shared pointer keeps the counter alive inside the definition even when the test passes a
    // temporary.
    d.countPending = [count]
    { return *count; };
    d.apply = [count, runs, id] (Progress& progress)
    {
        // The list is a plain pointer, so it must outlive the definition. Tests that do not care
        // about the order of runs leave it null.
        if (runs != nullptr)
            runs->push_back (id);
        Result r;
        r.migrated = *count;
        r.messages.push_back ("moved " + std::to_string (*count));
        progress.done = progress.total;
        *count = 0;
        return r;
    };
    return d;
}

struct RegistryFixture : ::testing::Test
{
    Registry registry;
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    int notifications = 0;

    void SetUp() override
    {
        registry.setStore (store);
        // Counts every notification. Tests that care only about the run set the counter back to
        // zero after their setup.
        registry.addListener ([this]
                              { ++notifications; });
    }
};

TEST_F (RegistryFixture, PendingListAndItsAggregates)
{
    auto silentCount = std::make_shared<int> (4);
    auto blockedCount = std::make_shared<int> (2);
    auto noneCount = std::make_shared<int> (0);
    registry.add (makeDefinition ("silent", silent, silentCount));
    auto blocked = makeDefinition ("blocked", automatic, blockedCount);
    blocked.preconditions.push_back ({ []
                                       { return true; } });
    // The second precondition fails and the first passes, so exactly one blocker must be reported,
    // with this key.
    blocked.preconditions.push_back ({ []
                                       { return false; },
                                       "why_key" });
    blocked.preconditions.push_back ({}); // no check: never blocks
    registry.add (std::move (blocked));
    registry.add (makeDefinition ("none", manual, noneCount));
    Definition neverPending;
    // Has an id but no count function, and must therefore stay out of the list instead of failing
    // the refresh.
    neverPending.id = "never";
    registry.add (std::move (neverPending));

    registry.refreshPending();

    // Two of four: the one with a count of zero and the one without a count function are left out.
    // The rest keep the order in which they were added.
    ASSERT_EQ (registry.getPending().size(), 2u);
    EXPECT_EQ (registry.getPending()[0].definition, registry.find ("silent"));
    EXPECT_EQ (registry.getPending()[1].count, 2);
    ASSERT_EQ (registry.getPending()[1].blockers.size(), 1u);
    EXPECT_STREQ (registry.getPending()[1].blockers[0]->messageKey, "why_key");
    // Only the 2 of the blocked one; the silent one's 4 would otherwise make it 6.
    EXPECT_EQ (registry.pendingCount(), 2); // silent ones are never counted
    EXPECT_TRUE (registry.hasPending());
    // The silent entry does not count here, and the other pending one is blocked, so the user has
    // nothing to start.
    EXPECT_FALSE (registry.hasRunnablePending());
    // One for the refresh; adding four definitions notified nobody.
    EXPECT_EQ (notifications, 1);

    registry.refreshPending(); // unchanged: nobody hears of it
    EXPECT_EQ (notifications, 1);
    EXPECT_EQ (registry.find ("missing"), nullptr);
}

TEST_F (RegistryFixture, RunPendingRefusals)
{
    auto blockedCount = std::make_shared<int> (1);
    auto doneCount = std::make_shared<int> (0);
    auto blocked = makeDefinition ("blocked", manual, blockedCount);
    blocked.preconditions.push_back ({ []
                                       { return false; } });
    registry.add (std::move (blocked));
    registry.add (makeDefinition ("done", manual, doneCount));
    registry.refreshPending();
    const auto notificationsBefore = notifications;

    struct Case
    {
        std::string id, message;
    };
    // The unknown id gets the same answer as a known one with nothing to do, so the caller needs
    // no separate error path.
    for (const auto& c : { Case{ "done", "done: nothing pending" },
                           Case{ "blocked", "blocked: blocked by 1 precondition(s)" },
                           Case{ "unknown", "unknown: nothing pending" } })
    {
        // An empty progress callback is allowed.
        const auto result = registry.runPending (c.id, {});
        EXPECT_EQ (result.messages, std::vector<std::string>{ c.message });
        EXPECT_EQ (result.migrated + result.skipped + result.failed, 0);
    }

    // A refusal leaves nothing behind: no history, log, record or notification.
    EXPECT_TRUE (registry.getHistory().empty());
    EXPECT_TRUE (store->log.empty());
    EXPECT_TRUE (store->records.empty());
    EXPECT_EQ (notifications, notificationsBefore);
}

TEST_F (RegistryFixture, RunIsLoggedRecordedAndKeptInHistory)
{
    auto count = std::make_shared<int> (3);
    registry.add (makeDefinition ("move", manual, count));
    registry.refreshPending();
    std::vector<std::pair<int, int>> progress;
    // Drops the notification from the refresh above, so only those of the run are counted.
    notifications = 0;

    const auto result = registry.runPending ("move", [&] (int done, int total)
                                             { progress.emplace_back (done, total); });

    EXPECT_EQ (result.migrated, 3);
    // The registry puts the id in front of the message that the migration returned.
    EXPECT_EQ (store->log, std::vector<std::string>{ "move: moved 3" });
    ASSERT_EQ (store->records.size(), 1u);
    EXPECT_EQ (store->records[0].first, "move");
    EXPECT_EQ (store->records[0].second.migrated, 3);
    ASSERT_EQ (registry.getHistory().size(), 1u);
    EXPECT_EQ (registry.getHistory()[0].id, "move");
    // makeDefinition does not touch usesSharedLock, so this also pins the default: a migration
    // takes the lock unless it opts out.
    EXPECT_EQ (store->lockTaken, 1);
    EXPECT_FALSE (store->lockHeld);
    EXPECT_FALSE (registry.isRunning());
    EXPECT_TRUE (registry.getPending().empty());
    EXPECT_EQ (notifications, 2); // pending list changed, then the run itself
}

TEST_F (RegistryFixture, RunLeavingPendingUnchangedNotifiesOnce)
{
    Definition stubborn;
    stubborn.id = "stubborn";
    stubborn.usesSharedLock = false;
    // Always 1, so the list of pending migrations is the same before and after the run.
    stubborn.countPending = []
    { return 1; };
    stubborn.apply = [] (Progress&)
    { return Result{ 0, 0, 1, { "could not" } }; };
    registry.add (std::move (stubborn));
    registry.refreshPending();
    notifications = 0;

    const auto result = registry.runPending ("stubborn", {});

    EXPECT_EQ (result.failed, 1);
    // One less than after a run that empties its count: the list did not change, so only the run
    // itself is announced.
    EXPECT_EQ (notifications, 1);
    EXPECT_EQ (store->lockTaken, 0);
    ASSERT_EQ (store->records.size(), 1u); // failures are recorded too
    EXPECT_EQ (store->records[0].second.failed, 1);
}

TEST_F (RegistryFixture, LockHeldElsewhereRefusesWithoutTrace)
{
    auto count = std::make_shared<int> (1);
    registry.add (makeDefinition ("locked", automatic, count));
    store->lockAvailable = false;
    registry.refreshPending();
    notifications = 0;

    const auto result = registry.runPending ("locked", {});

    EXPECT_EQ (result.messages, std::vector<std::string>{ "locked: shared migration lock held by another instance; try again" });
    EXPECT_TRUE (registry.getHistory().empty());
    EXPECT_TRUE (store->log.empty());
    EXPECT_TRUE (store->records.empty());
    EXPECT_EQ (notifications, 0);
    // The count is untouched because apply was not called; the migration can be tried again later.
    EXPECT_EQ (*count, 1);
}

TEST_F (RegistryFixture, ReentrantRunIsRefused)
{
    auto innerCount = std::make_shared<int> (1);
    registry.add (makeDefinition ("inner", manual, innerCount));
    Result innerResult;
    Definition outer;
    outer.id = "outer";
    // Without the lock for the outer run, the refusal of the inner one can only come from the
    // registry's own running state.
    outer.usesSharedLock = false;
    outer.countPending = []
    { return 1; };
    outer.apply = [&] (Progress&)
    {
        // Calls runMigration from inside a run, which takes the definition itself and does not go
        // through the pending list.
        innerResult = registry.runMigration (*registry.find ("inner"), {});
        return Result{};
    };
    registry.add (std::move (outer));

    registry.runMigration (*registry.find ("outer"), {});

    // The inner call returns a refusal instead of waiting, which would never end on the same
    // thread.
    EXPECT_EQ (innerResult.messages, std::vector<std::string>{ "inner: another migration is running" });
    EXPECT_EQ (*innerCount, 1);
}

TEST_F (RegistryFixture, ThrowingMigrationReleasesEverythingAndIsRecordedAsFailure)
{
    Definition faulty;
    faulty.id = "faulty";
    faulty.countPending = []
    { return 1; };
    // The return type has to be written out: a lambda that only throws would be deduced as void
    // and would not fit a function returning Result.
    faulty.apply = [] (Progress&) -> Result
    { throw std::runtime_error ("disk on fire"); };
    registry.add (std::move (faulty));
    auto count = std::make_shared<int> (1);
    registry.add (makeDefinition ("after", manual, count));

    // The exception stops inside the registry and comes back as an ordinary result with one
    // failure.
    const auto result = registry.runMigration (*registry.find ("faulty"), {});

    EXPECT_EQ (result.failed, 1);
    EXPECT_FALSE (registry.isRunning());
    // If the lock or the running flag were left set, every later run would be refused.
    EXPECT_FALSE (store->lockHeld);
    ASSERT_EQ (store->records.size(), 1u);
    EXPECT_EQ (store->records[0].second.failed, 1);
    ASSERT_EQ (store->log.size(), 1u);
    // Looks for the id and the exception's text separately, so the wording between them may
    // change.
    EXPECT_NE (store->log[0].find ("faulty: "), std::string::npos);
    EXPECT_NE (store->log[0].find ("disk on fire"), std::string::npos);
    ASSERT_EQ (registry.getHistory().size(), 1u);

    EXPECT_EQ (registry.runMigration (*registry.find ("after"), {}).migrated, 1); // the registry still works
}

TEST_F (RegistryFixture, RunAutomaticRunsSilentThenAutomaticNeverManualOrBlocked)
{
    std::vector<std::string> runs;
    // Added in the order auto, manual, silent, so the expected result shows that the kind decides
    // the order of runs and not the order of adding.
    registry.add (makeDefinition ("auto", automatic, std::make_shared<int> (1), &runs));
    registry.add (makeDefinition ("manual", manual, std::make_shared<int> (1), &runs));
    registry.add (makeDefinition ("silent", silent, std::make_shared<int> (1), &runs));
    auto blocked = makeDefinition ("blocked", silent, std::make_shared<int> (1), &runs);
    blocked.preconditions.push_back ({ []
                                       { return false; } });
    registry.add (std::move (blocked));

    // There was no refresh before this, so runAutomatic has to work out for itself what is
    // pending.
    registry.runAutomatic();

    EXPECT_EQ (runs, (std::vector<std::string>{ "silent", "auto" }));
    ASSERT_EQ (registry.getPending().size(), 2u);
    // What remains is listed in the order of adding, even though the blocked one is silent.
    EXPECT_EQ (registry.getPending()[0].definition->id, "manual");
    EXPECT_EQ (registry.getPending()[1].definition->id, "blocked");
}

TEST (Registry, WithoutStoreRunsStillGoToHistoryAndListeners)
{
    Registry registry;
    int notifications = 0;
    registry.addListener ([&]
                          { ++notifications; });
    registry.add (makeDefinition ("local", automatic, std::make_shared<int> (1)));

    registry.runAutomatic();

    EXPECT_EQ (registry.getHistory().size(), 1u);
    // A lower bound only, since an automatic run may also announce changes to the pending list.
    EXPECT_GE (notifications, 1);
}

TEST (Registry, ListenerIdsCountUpAndRemovedListenersAreNotCalled)
{
    Registry registry;
    std::vector<int> heard;
    EXPECT_EQ (registry.addListener ([&]
                                     { heard.push_back (1); }),
               1);
    const auto second = registry.addListener ([&]
                                              { heard.push_back (2); });
    EXPECT_EQ (second, 2);
    registry.removeListener (1);
    // An id that was never given out is ignored and does not disturb the others.
    registry.removeListener (99);
    // Gets 3 although 1 is free again. If ids were reused, a late removal by the old owner would
    // silence the new listener.
    EXPECT_EQ (registry.addListener ([&]
                                     { heard.push_back (3); }),
               3);

    registry.notifyListeners();
    // The remaining listeners are called in the order they were added, once each.
    EXPECT_EQ (heard, (std::vector<int>{ 2, 3 }));
}

} // namespace
