/*
 * Runs the registered default-background migration against a small in-memory owner. The owner
 * hands out a context of getters and setters; registration puts the definitions and a file store
 * into a registry, and an automatic run reads the style and the stored revision through the
 * getters and writes both back through the setters. Together these two values decide whether an
 * instance is pending. The owner must outlive the registry, and the scoped data root has to exist
 * before registration so that records and log land in it. The last test calls the counting and
 * applying functions directly, without a registry.
 */
#include <gtest/gtest.h>

#include "migration/FileStore.h"
#include "migration/RegisteredMigrations.h"
#include "support/ScopedDataRoot.h"

using namespace Migration;

namespace
{
/** An owner's state: properties and one choice parameter, as the processor exposes them. */
struct FakeOwner
{
    std::map<juce::String, juce::var> properties;
    int backgroundStyle = 25;
    int styleWrites = 0;

    // The lambdas keep a pointer to this owner, so it must neither move nor end before the
    // context. Without setters the two write functions stay empty, which stands for an owner that
    // can be read but not changed.
    Context context (bool desktop = true, bool withSetters = true)
    {
        Context c;
        c.productName = "Velmora Trueform EQ";
        c.isDesktop = desktop;
        c.getState = [this] (const juce::String& key)
        {
            const auto it = properties.find (key);
            // A missing key gives a void var, the same as a property that was never set.
            return it != properties.end() ? it->second : juce::var();
        };
        c.getChoiceIndex = [this] (const juce::String& id)
        { return id == "backgroundStyle" ? backgroundStyle : -1; };
        if (withSetters)
        {
            c.setState = [this] (const juce::String& key, const juce::var& v)
            { properties[key] = v; };
            c.setChoiceIndex = [this] (const juce::String& id, int index)
            {
                // Setting the style it already has is not counted as a write.
                if (id == "backgroundStyle" && index != backgroundStyle)
                {
                    backgroundStyle = index;
                    ++styleWrites;
                }
            };
        }
        return c;
    }
};
} // namespace

TEST (RegisteredMigrations, DefaultBackgroundMovesOnlyInstancesOnTheOldDefault)
{
    struct Case
    {
        const char* name;
        bool desktop;
        int style;
        const char* revision; // nullptr: property absent
        int expectedStyle;
        bool expectRevision;
    };
    // The old default is 0 on the desktop and 7 elsewhere. An instance moves to 25 only if it sits
    // on its old default and does not carry the current revision. One that is left alone gets no
    // revision either, so style 3 stays unmarked.
    const Case cases[] = {
        { "desktop on old default", true, 0, nullptr, 25, true },
        { "already migrated keeps a chosen 0", true, 0, "2026-10-default-background-v1", 0, true },
        { "other style is left alone", true, 3, nullptr, 3, false },
        { "older revision still migrates", true, 0, "2025-01-older", 25, true },
        { "non-desktop old default is Rings", false, 7, nullptr, 25, true },
        { "non-desktop leaves Orbs", false, 0, nullptr, 0, false },
    };

    for (const auto& c : cases)
    {
        // A fresh folder for each case, so a record written by one cannot influence the next.
        ScopedDataRoot root;
        FakeOwner owner;
        owner.backgroundStyle = c.style;
        if (c.revision != nullptr)
            owner.properties["background_default_revision"] = c.revision;

        Registry registry;
        registerAllMigrations (registry, owner.context (c.desktop));
        registry.runAutomatic();

        EXPECT_EQ (owner.backgroundStyle, c.expectedStyle) << c.name;
        EXPECT_EQ (owner.properties.count ("background_default_revision") == 1, c.expectRevision) << c.name;
        if (c.expectRevision)
            EXPECT_EQ (owner.properties["background_default_revision"].toString(), "2026-10-default-background-v1") << c.name;
        // Holds for migrated and untouched instances alike: neither is offered again.
        EXPECT_TRUE (registry.getPending().empty()) << c.name;
    }
}

TEST (RegisteredMigrations, RunIsLoggedAndLaterManualZeroSticks)
{
    ScopedDataRoot root;
    FakeOwner owner;
    owner.backgroundStyle = 0;
    Registry registry;
    registerAllMigrations (registry, owner.context());
    // Registration installs the store itself; the test never calls setStore.
    ASSERT_NE (dynamic_cast<FileStore*> (registry.getStore()), nullptr);

    const auto* definition = registry.find ("2026-10-default-background-v1");
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (definition->kind, automatic);
    EXPECT_FALSE (definition->usesSharedLock);
    EXPECT_STREQ (definition->titleKey, "migration_default_background_title");

    registry.runAutomatic();
    ASSERT_EQ (registry.getHistory().size(), 1u);
    EXPECT_EQ (registry.getHistory()[0].result.messages,
               std::vector<std::string>{ "backgroundStyle 0 -> 25 (new product default)" });
    EXPECT_TRUE (getSharedStateDirectory().getChildFile ("migrations.log").loadFileAsString().contains ("[Velmora Trueform EQ] 2026-10-default-background-v1: backgroundStyle 0 -> 25 (new product default)\r\n"));

    // The user picks Orbs again: the stored revision keeps that choice.
    owner.backgroundStyle = 0;
    registry.runAutomatic();
    EXPECT_EQ (owner.backgroundStyle, 0);
    // Still one entry: the second call found nothing pending, so it did not run and report zero,
    // it did not run at all.
    EXPECT_EQ (registry.getHistory().size(), 1u);
}

TEST (RegisteredMigrations, WithoutStateAccessRunIsSkippedAndStaysPending)
{
    ScopedDataRoot root;
    FakeOwner owner;
    owner.backgroundStyle = 0;
    Registry registry;
    // Getters but no setters: the migration can see that it is needed but cannot carry it out.
    registerAllMigrations (registry, owner.context (true, false));

    registry.runAutomatic();
    // A skipped run does not count as done. The second call tries again, which gives two history
    // entries and leaves one item pending.
    registry.runAutomatic();

    ASSERT_EQ (registry.getHistory().size(), 2u);
    EXPECT_EQ (registry.getHistory()[0].result.skipped, 1);
    EXPECT_EQ (registry.getHistory()[0].result.messages, std::vector<std::string>{ "instance state access unavailable" });
    EXPECT_EQ (registry.pendingCount(), 1);

    // Without the getters the migration is never pending at all.
    Registry blind;
    // An empty context has no getters, so the count stays zero and no run is attempted or logged.
    registerAllMigrations (blind, Context{});
    blind.runAutomatic();
    EXPECT_TRUE (blind.getHistory().empty());
}

TEST (RegisteredMigrations, ProgressIsReported)
{
    FakeOwner owner;
    owner.backgroundStyle = 0;
    const auto context = owner.context();
    std::vector<std::pair<int, int>> calls;
    // Starts at 0 of 1 with a callback that records each report.
    Progress progress{ 0, 1, [&] (int done, int total)
                       { calls.emplace_back (done, total); } };

    EXPECT_EQ (countDefaultBackgroundPending (context, 0), 1);
    // 0 is the old default and 25 the new one, passed in by hand here where registration would
    // otherwise choose them.
    const auto result = applyDefaultBackgroundMigration (context, 0, 25, progress);

    EXPECT_EQ (result.migrated, 1);
    // Exactly one report, 1 of 1, with no extra call at the start.
    EXPECT_EQ (calls, (std::vector<std::pair<int, int>>{ { 1, 1 } }));
    EXPECT_EQ (countDefaultBackgroundPending (context, 0), 0);
}
