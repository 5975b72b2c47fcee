#pragma once

// Where the migration registry records, logs and locks its runs. Message thread.

#include "migration/MigrationTypes.h"

namespace Migration
{
class Store
{
public:
    virtual ~Store() = default;

    /** True when a run of this id has been recorded. */
    virtual bool isCompleted (const std::string& id) = 0;
    /** Records (or re-records) a run of this id with its counts. */
    virtual void markCompleted (const std::string& id, const Result& result) = 0;
    virtual void appendLog (const std::string& text) = 0;
    /** True when this caller now holds the machine-wide lock. */
    virtual bool tryAcquireLock() = 0;
    /** Gives up the lock this caller took; never removes another holder's lock. */
    virtual void releaseLock() = 0;
};
} // namespace Migration
