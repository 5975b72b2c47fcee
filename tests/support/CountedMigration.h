#pragma once

// A hand-made settings migration for tests and gallery pages: its pending count is a shared int
// the caller sets, a run applies all of it (migrated = the count, which drops to 0), and it may be
// blocked by a precondition that never holds (as a sign-in would block it).

#include "migration/MigrationTypes.h"

#include <memory>
#include <string>
#include <utility>

inline Migration::Definition countedMigration (const std::string& id, Migration::Kind kind, std::shared_ptr<int> count, bool blocked = false)
{
    Migration::Definition definition;
    definition.id = id;
    definition.kind = kind;
    definition.titleKey = "migration_default_background_title";
    definition.countPending = [count]
    { return *count; };
    definition.apply = [count] (Migration::Progress&)
    {
        Migration::Result result;
        result.migrated = std::exchange (*count, 0);
        return result;
    };
    if (blocked)
        definition.preconditions.push_back ({ []
                                              { return false; },
                                              "migration_needs_sign_in",
                                              nullptr,
                                              {} });
    return definition;
}
