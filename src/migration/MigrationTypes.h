#pragma once

// The records of one-shot settings migrations: how a migration is defined, what a run reports and
// what the registry keeps. Plain data, used on the message thread.

#include <functional>
#include <string>
#include <vector>

namespace Migration
{
/** When a migration runs and whether the interface shows it. */
enum Kind : int
{
    silent = 0,    // runs automatically, first; never shown
    automatic = 1, // runs automatically after the silent ones; shown while pending
    manual = 2     // runs only on the user's request
};

/** What a run did, in item counts, and one human-readable line per event. */
struct Result
{
    int migrated = 0;
    int skipped = 0;
    int failed = 0;
    std::vector<std::string> messages;
};

/** Handed to apply: raise done as items finish and call callback (when set) with done and total. */
struct Progress
{
    int done = 0;
    int total = 0;
    std::function<void (int done, int total)> callback;
};

/** A condition that must hold before a pending migration may run; an empty check always holds. */
struct Precondition
{
    std::function<bool()> check;
    const char* messageKey = nullptr; // locale key explaining the unmet condition
    const char* actionKey = nullptr;  // locale key of the button that helps meet it
    std::function<void()> action;
};

struct Definition
{
    std::string id; // unique; the key in the records file and the prefix of every message
    const char* titleKey = nullptr;
    const char* descriptionKey = nullptr; // may contain "{count}"
    Kind kind = manual;
    bool usesSharedLock = true; // take the machine-wide lock while running
    std::vector<Precondition> preconditions;
    std::function<int()> countPending; // items still to migrate; empty means never pending
    std::function<Result (Progress&)> apply;
};

struct PendingEntry
{
    const Definition* definition = nullptr;
    int count = 0;                             // > 0
    std::vector<const Precondition*> blockers; // unmet preconditions, in declaration order
};

struct HistoryEntry
{
    std::string id;
    Result result;
};
} // namespace Migration
