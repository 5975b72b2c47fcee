#pragma once

// The migrations this product carries, and how each processor instance registers them. Message
// thread.

#include "migration/MigrationContext.h"
#include "migration/Registry.h"

namespace Migration
{
/** Gives the registry its file store (for the context's product name) and registers the
    product's migrations. */
void registerAllMigrations (Registry& registry, const Context& context);

/** Id of the migration that moves instances still on the old default background to the new one;
    also the value it leaves in the state property "background_default_revision". */
inline constexpr auto defaultBackgroundMigrationId = "2026-10-default-background-v1";

/** The default background migration's callbacks, for the given owner view. */
int countDefaultBackgroundPending (const Context& context, int oldDefaultStyle);
Result applyDefaultBackgroundMigration (const Context& context, int oldDefaultStyle, int newDefaultStyle, Progress& progress);
} // namespace Migration
