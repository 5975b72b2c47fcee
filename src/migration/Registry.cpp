/*
 * Keeps the migration definitions, derives from them the list of pending work and runs entries one
 * at a time. Each refresh rebuilds the pending list from the count and precondition callbacks, and
 * each completed run goes to the log, the store and the history before the list is refreshed
 * again. Pending entries point into the definitions vector, so definitions belong in place before
 * the first refresh. The running flag turns away a run started from inside another, while the
 * store's lock does the same between processes.
 */
#include "migration/Registry.h"

#include <exception>
#include <utility>

namespace Migration
{
namespace
{
    // Answers a refused run: all counts stay 0 and nothing is logged or added to the history.
    Result singleMessage (const std::string& id, const std::string& text)
    {
        Result result;
        result.messages.push_back (id + text);
        return result;
    }

    // Compares entry by entry in order, which works because refreshPending builds both lists in
    // definition order. Definitions are compared by address and blockers by their number.
    bool samePendingList (const std::vector<PendingEntry>& a, const std::vector<PendingEntry>& b)
    {
        if (a.size() != b.size())
            return false;

        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].definition != b[i].definition || a[i].count != b[i].count
                || a[i].blockers.size() != b[i].blockers.size())
                return false;

        return true;
    }

    /** Gives the running flag and the shared lock back however the run ends. */
    class RunGuard
    {
    public:
        RunGuard (bool& runningFlag, Store* lockedStore)
            : running (runningFlag)
            , store (lockedStore)
        {
            running = true;
        }

        ~RunGuard() { finish(); }

        // Exchanging the pointer for null makes a second call harmless, so runMigration can
        // release early and the destructor can still call finish.
        void releaseLock()
        {
            if (store != nullptr)
                std::exchange (store, nullptr)->releaseLock();
        }

        void finish()
        {
            releaseLock();
            running = false;
        }

    private:
        bool& running;
        Store* store;
    };
} // namespace

// Growing the vector can move the definitions that pending entries and pointers from find refer
// to, so refresh and look up again after adding.
void Registry::add (Definition definition)
{
    definitions.push_back (std::move (definition));
}

// With duplicate ids the first one added wins. Returns null for an unknown id.
const Definition* Registry::find (const std::string& id) const
{
    for (const auto& definition : definitions)
        if (definition.id == id)
            return &definition;

    return nullptr;
}

void Registry::refreshPending()
{
    std::vector<PendingEntry> fresh;

    for (const auto& definition : definitions)
    {
        if (!definition.countPending)
            continue;

        // Dropping zero and negative counts keeps the rule that a listed entry has a count above
        // 0.
        const auto count = definition.countPending();
        if (count <= 0)
            continue;

        PendingEntry entry{ &definition, count, {} };
        for (const auto& precondition : definition.preconditions)
            if (precondition.check && !precondition.check())
                entry.blockers.push_back (&precondition);

        fresh.push_back (std::move (entry));
    }

    // The comparison must come before the move, which replaces the old list. Listeners are called
    // last, so they read the new one.
    const auto changed = !samePendingList (pending, fresh);
    pending = std::move (fresh);

    if (changed)
        notifyListeners();
}

// Runs the definition whether or not it is listed as pending, and does not look at its
// preconditions; runPending and runPendingOfKind check those beforehand.
Result Registry::runMigration (const Definition& definition, ProgressCallback progressCallback)
{
    if (running)
        return singleMessage (definition.id, ": another migration is running");

    // With no store set, the migration runs without a lock and leaves only a history entry.
    const auto takesLock = definition.usesSharedLock && store != nullptr;
    if (takesLock && !store->tryAcquireLock())
        return singleMessage (definition.id, ": shared migration lock held by another instance; try again");

    Result result;
    {
        // The inner block ends before the refresh below, so listeners find the registry idle and
        // may start another run.
        RunGuard guard (running, takesLock ? store.get() : nullptr);

        // A migration that throws must not leave the registry marked running or the machine-wide
        // lock held; its run is recorded as one failure.
        try
        {
            // The total is counted afresh, as the pending list may be out of date. Counting inside
            // the try turns a throwing counter into a recorded failure as well.
            Progress progress{ 0, definition.countPending ? definition.countPending() : 0, std::move (progressCallback) };
            result = definition.apply ? definition.apply (progress) : Result{};
        }
        catch (const std::exception& e)
        {
            result = Result{ 0, 0, 1, { std::string ("migration threw an exception: ") + e.what() } };
        }
        catch (...)
        {
            result = Result{ 0, 0, 1, { "migration threw an exception" } };
        }

        // Log and record are written while any shared lock is still held, so another process that
        // takes the lock next finds them in place. Runs with failures are recorded too.
        if (store != nullptr)
        {
            for (const auto& message : result.messages)
                store->appendLog (definition.id + ": " + message);

            store->markCompleted (definition.id, result);
        }

        guard.releaseLock();
        history.push_back ({ definition.id, result });
    }

    // The refresh notifies only when the pending list changed; the second call also announces the
    // new history entry. Listeners can therefore be called twice for one run.
    refreshPending();
    notifyListeners();
    return result;
}

Result Registry::runPending (const std::string& id, ProgressCallback progressCallback)
{
    for (const auto& entry : pending)
    {
        if (entry.definition->id != id)
            continue;

        if (!entry.blockers.empty())
            return singleMessage (id, ": blocked by " + std::to_string (entry.blockers.size()) + " precondition(s)");

        // Must return straight from the loop: the run replaces the pending list, which ends the
        // life of entry.
        return runMigration (*entry.definition, std::move (progressCallback));
    }

    return singleMessage (id, ": nothing pending");
}

// Each run refreshes the list, so the automatic pass already sees what the silent migrations
// changed.
void Registry::runAutomatic()
{
    refreshPending();
    runPendingOfKind (silent);
    runPendingOfKind (automatic);
}

void Registry::runPendingOfKind (Kind kind)
{
    // The ids are copied first because every completed run rebuilds pending. An entry that becomes
    // unblocked during this pass is not picked up by it.
    std::vector<std::string> ids;
    for (const auto& entry : pending)
        if (entry.definition->kind == kind && entry.blockers.empty())
            ids.push_back (entry.definition->id);

    for (const auto& id : ids)
        if (const auto* definition = find (id))
            runMigration (*definition, {});
}

int Registry::addListener (std::function<void()> callback)
{
    // Ids count up and are not reused after removal, so an old id cannot remove a newer listener.
    const auto id = nextListenerId++;
    listeners.emplace (id, std::move (callback));
    return id;
}

void Registry::removeListener (int listenerId)
{
    listeners.erase (listenerId);
}

void Registry::notifyListeners()
{
    // Iterating over a copy lets a callback add or remove listeners. One removed midway is still
    // called in this round, and one added waits for the next.
    const auto copy = listeners;
    for (const auto& [id, callback] : copy)
        if (callback)
            callback();
}

// Blocked entries count too. Silent 3, automatic 1 and manual 4 give 5.
int Registry::pendingCount() const
{
    int total = 0;
    for (const auto& entry : pending)
        if (entry.definition->kind != silent)
            total += entry.count;

    return total;
}

bool Registry::hasPending() const
{
    for (const auto& entry : pending)
        if (entry.definition->kind != silent)
            return true;

    return false;
}

// Unlike hasPending, leaves out blocked entries: a lone manual entry with one blocker gives true
// there and false here.
bool Registry::hasRunnablePending() const
{
    for (const auto& entry : pending)
        if (entry.definition->kind != silent && entry.blockers.empty())
            return true;

    return false;
}
} // namespace Migration
