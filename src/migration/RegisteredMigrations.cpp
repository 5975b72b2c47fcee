/*
 * Moves an instance still on the old default background style to the new one, using the accessors
 * in Context, and registers that work as an automatic migration. The count callback decides
 * whether anything is to be done; the apply callback writes the style and then a revision marker.
 * That marker is what makes later counts return 0. Whether the migration is pending comes from the
 * instance's own state and not from the store's records, so one instance's recorded run does not
 * stop another from migrating.
 */
#include "migration/RegisteredMigrations.h"

#include "migration/FileStore.h"

namespace Migration
{
namespace
{
    constexpr auto backgroundStyleId = "backgroundStyle";
    constexpr auto revisionProperty = "background_default_revision";

    // Background style indices: "Orbs" was the desktop default and "Rings" the default elsewhere
    // before "Synth Terrain" became the default everywhere.
    constexpr int desktopOldDefaultStyle = 0;
    constexpr int otherOldDefaultStyle = 7;
    constexpr int newDefaultStyle = 25;
} // namespace

int countDefaultBackgroundPending (const Context& context, int oldDefaultStyle)
{
    // Without both readers the state cannot be judged; 0 keeps the migration off the pending list.
    if (!context.getState || !context.getChoiceIndex)
        return 0;

    // The marker is checked before the style, so a user who picks the old style again after the
    // migration is not moved a second time.
    if (context.getState (revisionProperty).toString() == defaultBackgroundMigrationId)
        return 0;

    // On desktop index 0 gives 1 and index 7 gives 0; elsewhere it is the other way round.
    return context.getChoiceIndex (backgroundStyleId) == oldDefaultStyle ? 1 : 0;
}

// Writes the new style without looking at the current one, so the caller must first have seen a
// pending count. oldDefaultStyle only goes into the message.
Result applyDefaultBackgroundMigration (const Context& context, int oldDefaultStyle, int newStyle, Progress& progress)
{
    Result result;
    if (context.setChoiceIndex && context.setState)
    {
        // The style goes first: if this call throws, the marker is not written and cannot hide the
        // unfinished move.
        context.setChoiceIndex (backgroundStyleId, newStyle);
        context.setState (revisionProperty, juce::String (defaultBackgroundMigrationId));
        result.migrated = 1;
        result.messages.push_back ("backgroundStyle " + std::to_string (oldDefaultStyle) + " -> "
                                   + std::to_string (newStyle) + " (new product default)");
    }
    else
    {
        result.skipped = 1;
        result.messages.push_back ("instance state access unavailable");
    }

    // The item counts as done on the skipped path too, so progress still reaches its total of 1.
    ++progress.done;
    if (progress.callback)
        progress.callback (progress.done, progress.total);

    return result;
}

void registerAllMigrations (Registry& registry, const Context& context)
{
    registry.setStore (std::make_shared<FileStore> (context.productName));

    const auto oldDefault = context.isDesktop ? desktopOldDefaultStyle : otherOldDefaultStyle;

    Definition definition;
    definition.id = defaultBackgroundMigrationId;
    definition.titleKey = "migration_default_background_title";
    definition.descriptionKey = "migration_default_background_description";
    definition.kind = automatic;
    // Without the shared lock, runMigration never turns this run away because another process
    // holds it.
    definition.usesSharedLock = false;
    // The lambdas capture context and oldDefault by value because they outlive this call inside
    // the registry.
    definition.countPending = [context, oldDefault]
    { return countDefaultBackgroundPending (context, oldDefault); };
    definition.apply = [context, oldDefault] (Progress& progress)
    { return applyDefaultBackgroundMigration (context, oldDefault, newDefaultStyle, progress); };

    registry.add (std::move (definition));
}
} // namespace Migration
