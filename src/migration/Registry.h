#pragma once

// Each processor instance's registry of one-shot settings migrations: works out which are pending,
// runs them automatically or on request, records every run and tells listeners when its lists
// change. Message thread only; processes coordinate through the store's lock file.

#include "migration/MigrationStore.h"
#include "migration/MigrationTypes.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace Migration
{
class Registry
{
public:
    using ProgressCallback = std::function<void (int done, int total)>;

    Registry() = default;

    void add (Definition definition);
    const Definition* find (const std::string& id) const;

    void setStore (std::shared_ptr<Store> newStore) { store = std::move (newStore); }
    Store* getStore() const noexcept { return store.get(); }

    /** Rebuilds the pending list; notifies the listeners when it changed. */
    void refreshPending();

    /** Runs one definition now, unless another run is in progress or the shared lock is taken. */
    Result runMigration (const Definition& definition, ProgressCallback progressCallback);

    /** Runs the pending, unblocked entry of this id (as last refreshed). */
    Result runPending (const std::string& id, ProgressCallback progressCallback);

    /** Refreshes, then runs every runnable pending silent migration, then every automatic one. */
    void runAutomatic();

    int addListener (std::function<void()> callback);
    void removeListener (int listenerId);
    void notifyListeners();

    const std::vector<PendingEntry>& getPending() const noexcept { return pending; }
    const std::vector<HistoryEntry>& getHistory() const noexcept { return history; }
    bool isRunning() const noexcept { return running; }

    /** Items pending in migrations the interface shows (every kind but silent). */
    int pendingCount() const;
    bool hasPending() const;
    bool hasRunnablePending() const;

private:
    void runPendingOfKind (Kind kind);

    std::vector<Definition> definitions;
    std::vector<PendingEntry> pending;
    std::vector<HistoryEntry> history;
    std::shared_ptr<Store> store;
    std::map<int, std::function<void()>> listeners;
    int nextListenerId = 1;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE (Registry)
};
} // namespace Migration
