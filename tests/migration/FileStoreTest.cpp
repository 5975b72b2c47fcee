/*
 * Checks the file-backed migration store byte by byte: the JSON records, the text log and the lock
 * file that keeps processes apart. The fixture gives each test its own data root, a fixed time
 * zone and a clock it can move, so timestamps can be compared as literal text. Some tests drive
 * the store directly, others through a registry with a second store on the same folder, which
 * shows that the state lives in the files. Lock age is judged from the file's modification time
 * against the clock, so tests set both. The last test forks real processes to race for the lock.
 */
#include <gtest/gtest.h>

#include "migration/FileStore.h"
#include "migration/Registry.h"
#include "processor/DataFolders.h"
#include "support/ScopedDataRoot.h"

#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

using namespace Migration;

namespace
{
/** Fixes the local time zone to two hours east of UTC for the test's lifetime. */
class ScopedTimeZone
{
public:
    // Changes process-wide state, so objects must be nested, with the inner one ending first.
    // tzset() makes the C library reread TZ; setting the variable alone need not change later
    // conversions.
    explicit ScopedTimeZone (const char* zone)
    {
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // replaces the variable.
        if (const auto* old = std::getenv ("TZ"))
            previous = old;
        setenv ("TZ", zone, 1);
        tzset();
    }

    ~ScopedTimeZone()
    {
        // A variable that was absent before is removed again instead of being left empty.
        if (previous.has_value())
            setenv ("TZ", previous->c_str(), 1);
        else
            unsetenv ("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which differs from being set to an empty string.
    std::optional<std::string> previous;
};

// 2026-10-05 12:03:07.123 UTC, which is 14:03:07.123 at UTC+2.
const juce::Time fixedNow (2026, 9, 5, 12, 3, 7, 123, false);

// Members are built in the order written, so the data root and the time zone are in place before
// the store is created, and they outlast it.
struct FileStoreFixture : ::testing::Test
{
    ScopedDataRoot root;
    // POSIX zone strings count hours west of UTC, so "XST-2" lies two hours east and prints as
    // +02:00.
    ScopedTimeZone zone{ "XST-2" };
    juce::Time clockTime = fixedNow;
    // The lambda reads clockTime at the moment of each call, so a test moves the store's time
    // simply by assigning to that member.
    FileStore store{ "Velmora Trueform EQ", [this]
                     { return clockTime; } };

    juce::File folder() const { return root.getFolder().getChildFile ("Velmora/shared/state"); }
    juce::File records() const { return folder().getChildFile ("migrations.json"); }
    juce::File log() const { return folder().getChildFile ("migrations.log"); }
    juce::File lock() const { return folder().getChildFile ("migrations.lock"); }

    // Reads raw data so that CR LF pairs stay visible to the comparisons. The load result is not
    // checked: a file that cannot be read gives an empty string.
    static juce::String bytes (const juce::File& f)
    {
        juce::MemoryBlock block;
        f.loadFileAsData (block);
        return block.toString();
    }

    // Looks at this folder only, without subfolders, and passes over hidden files.
    juce::Array<juce::File> filesInFolder() const
    {
        return folder().findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false);
    }
};

Result counts (int migrated, int skipped, int failed)
{
    Result r;
    r.migrated = migrated;
    r.skipped = skipped;
    r.failed = failed;
    return r;
}

TEST_F (FileStoreFixture, TimestampFormat)
{
    EXPECT_EQ (FileStore::formatTimestamp (fixedNow), "2026-10-05T14:03:07.123+02:00");

    struct Case
    {
        const char* zone;
        const char* expected;
    };
    // The signs are inverted here too: "+3:30" is west, so 12:03 becomes 08:33 and prints as
    // -03:30. "+0:30" covers an offset whose hour part is zero, where the minus sign must still
    // appear: 11:33 with -00:30.
    for (const auto& c : { Case{ "UTC0", "2026-10-05T12:03:07.123Z" },
                           Case{ "XST+3:30", "2026-10-05T08:33:07.123-03:30" },
                           Case{ "XST+0:30", "2026-10-05T11:33:07.123-00:30" } })
    {
        // Lives for one turn of the loop; its destructor puts back the fixture's zone, which it
        // found in TZ.
        ScopedTimeZone other (c.zone);
        EXPECT_EQ (FileStore::formatTimestamp (fixedNow), c.expected) << c.zone;
    }
}

TEST_F (FileStoreFixture, OneRunWritesExactRecordAndLogBytes)
{
    Registry registry;
    // A separate store object from the fixture's own, over the same folder. The isCompleted checks
    // at the end therefore read what another instance wrote.
    registry.setStore (std::make_shared<FileStore> ("Velmora Trueform EQ", [this]
                                                    { return clockTime; }));
    Definition d;
    d.id = "2026-10-default-background-v1";
    d.kind = automatic;
    d.usesSharedLock = false;
    d.countPending = []
    { return 1; };
    d.apply = [] (Progress&)
    { return Result{ 1, 0, 0, { "backgroundStyle 0 -> 25 (new product default)" } }; };
    registry.add (std::move (d));

    registry.runAutomatic();

    // Pins the layout: two-space indent, CR LF between lines, keys in this order and no line break
    // after the last brace.
    EXPECT_EQ (bytes (records()),
               "{\r\n"
               "  \"2026-10-default-background-v1\": {\r\n"
               "    \"completedAt\": \"2026-10-05T14:03:07.123+02:00\",\r\n"
               "    \"product\": \"Velmora Trueform EQ\",\r\n"
               "    \"migrated\": 1,\r\n"
               "    \"skipped\": 0,\r\n"
               "    \"failed\": 0\r\n"
               "  }\r\n"
               "}");
    EXPECT_EQ (bytes (log()),
               "2026-10-05T14:03:07.123+02:00 [Velmora Trueform EQ] 2026-10-default-background-v1: "
               "backgroundStyle 0 -> 25 (new product default)\r\n");
    // The definition opted out of the shared lock, and the run leaves no lock file behind.
    EXPECT_FALSE (lock().exists());
    EXPECT_TRUE (store.isCompleted ("2026-10-default-background-v1"));
    EXPECT_FALSE (store.isCompleted ("other"));
}

TEST_F (FileStoreFixture, SecondRunReplacesItsRecordInPlace)
{
    store.markCompleted ("first", counts (1, 0, 0));
    store.markCompleted ("second", counts (2, 0, 0));
    // One minute on, so the replaced record must show 14:04:07 instead of 14:03:07.
    clockTime = fixedNow + juce::RelativeTime::seconds (60);
    store.markCompleted ("first", counts (0, 3, 1));

    juce::var parsed;
    ASSERT_TRUE (juce::JSON::parse (bytes (records()), parsed).wasOk());
    // Two properties after three calls, with "first" still at index 0: the repeated id overwrites
    // its entry instead of being added again at the end.
    const auto& props = parsed.getDynamicObject()->getProperties();
    ASSERT_EQ (props.size(), 2);
    EXPECT_EQ (props.getName (0).toString(), "first");
    EXPECT_EQ (parsed["first"]["completedAt"].toString(), "2026-10-05T14:04:07.123+02:00");
    EXPECT_EQ ((int) parsed["first"]["skipped"], 3);
    EXPECT_EQ ((int) parsed["first"]["failed"], 1);
    EXPECT_EQ ((int) parsed["second"]["migrated"], 2);
}

TEST_F (FileStoreFixture, UnusableRecordsFileIsMovedAsideNotLost)
{
    // Two ways to be unusable: valid JSON whose root is an array instead of an object, and an
    // object cut off in the middle of a string.
    for (const juce::String old : { "[1, 2, 3]", "{\"truncated\": {\"completedAt\": \"2026" })
    {
        // Starts each round with an empty folder; otherwise the file set aside in the first round
        // would make the count below two.
        folder().deleteRecursively();
        folder().createDirectory();
        ASSERT_TRUE (records().replaceWithText (old));

        store.markCompleted ("fresh", counts (1, 0, 0));

        juce::var parsed;
        ASSERT_TRUE (juce::JSON::parse (bytes (records()), parsed).wasOk());
        ASSERT_NE (parsed.getDynamicObject(), nullptr) << old;
        EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), 1);
        EXPECT_TRUE (parsed.hasProperty ("fresh"));

        // The wildcard covers the varying part of the name, so the test depends only on the prefix
        // and the extension.
        const auto aside = folder().findChildFiles (juce::File::findFiles, false, "migrations.unreadable-*.json");
        ASSERT_EQ (aside.size(), 1) << old;
        EXPECT_EQ (bytes (aside[0]), old);
    }
}

TEST_F (FileStoreFixture, LogCreatesFolderAndWritesCrLf)
{
    ASSERT_FALSE (folder().exists());

    // Mixes LF and CR LF on purpose. Both must come out as a single CR LF, and the existing pair
    // must not turn into CR CR LF. One call gets one timestamp, however many lines it holds.
    store.appendLog ("id: first line\nsecond line\r\nthird");

    EXPECT_EQ (bytes (log()),
               "2026-10-05T14:03:07.123+02:00 [Velmora Trueform EQ] id: first line\r\nsecond line\r\nthird\r\n");
    store.appendLog ("id: again");
    EXPECT_TRUE (bytes (log()).endsWith ("third\r\n2026-10-05T14:03:07.123+02:00 [Velmora Trueform EQ] id: again\r\n"));
}

TEST_F (FileStoreFixture, LockFileAndRelease)
{
    ASSERT_TRUE (store.tryAcquireLock());
    EXPECT_EQ (bytes (lock()),
               "{\r\n"
               "  \"product\": \"Velmora Trueform EQ\",\r\n"
               "  \"acquiredAt\": \"2026-10-05T14:03:07.123+02:00\"\r\n"
               "}");

    FileStore other ("Other", [this]
                     { return clockTime; });
    // A second store object in the same process is refused as well, so the lock belongs to the
    // object that took it, not to the process.
    EXPECT_FALSE (other.tryAcquireLock());
    other.releaseLock(); // it holds nothing, so it removes nothing
    EXPECT_TRUE (lock().existsAsFile());

    store.releaseLock();
    EXPECT_FALSE (lock().exists());
    store.releaseLock(); // nothing left to release
    EXPECT_EQ (filesInFolder().size(), 0);
}

TEST_F (FileStoreFixture, StaleLockAgeDecidesTakeover)
{
    struct Case
    {
        const char* name;
        juce::RelativeTime age;
        bool taken;
    };
    // The limit is inclusive: 599 seconds is still fresh, 600 seconds is stale. A negative age
    // puts the modification time five minutes ahead of the clock, and such a lock is respected.
    const Case cases[] = {
        { "9 min 59 s", juce::RelativeTime::seconds (599), false },
        { "exactly 10 min", juce::RelativeTime::minutes (10), true },
        { "an hour", juce::RelativeTime::hours (1), true },
        { "in the future", juce::RelativeTime::minutes (-5), false },
    };

    for (const auto& c : cases)
    {
        folder().createDirectory();
        ASSERT_TRUE (lock().replaceWithText ("someone else's"));
        ASSERT_TRUE (lock().setLastModificationTime (fixedNow - c.age));

        EXPECT_EQ (store.tryAcquireLock(), c.taken) << c.name;
        // A takeover must rewrite the content, while a refusal must leave the other owner's text
        // as it was.
        EXPECT_EQ (bytes (lock()) == "someone else's", !c.taken) << c.name;

        // Removes the lock if the store took it over. If it was refused, release leaves the
        // foreign file alone, so the explicit delete clears it for the next case.
        store.releaseLock();
        lock().deleteFile();
    }
}

TEST_F (FileStoreFixture, OverdueRunDoesNotReleaseTheLockThatReplacedIt)
{
    ASSERT_TRUE (store.tryAcquireLock());

    // Eleven minutes later another process takes the lock over as stale.
    clockTime = fixedNow + juce::RelativeTime::minutes (11);
    // The file system stamped the file with real time, which has nothing to do with the test
    // clock. Setting it to fixedNow makes the lock exactly eleven minutes old, past the ten-minute
    // limit.
    ASSERT_TRUE (lock().setLastModificationTime (fixedNow));
    FileStore other ("Other", [this]
                     { return clockTime; });
    ASSERT_TRUE (other.tryAcquireLock());

    // The first store still believes it holds the lock, but the file now names the other one.
    // Deleting it here would let a third process in during the other's run.
    store.releaseLock();
    EXPECT_TRUE (bytes (lock()).contains ("\"Other\""));
    other.releaseLock();
    EXPECT_FALSE (lock().exists());
}

TEST_F (FileStoreFixture, RefusedRunChangesNoFile)
{
    folder().createDirectory();
    ASSERT_TRUE (lock().replaceWithText ("held"));
    ASSERT_TRUE (lock().setLastModificationTime (fixedNow - juce::RelativeTime::minutes (3)));
    // Writing a record does not need the lock, so this works while "held" is in place and gives
    // the test a records file to compare.
    store.markCompleted ("earlier", counts (1, 0, 0));
    const auto recordsBefore = bytes (records());

    Registry registry;
    registry.setStore (std::make_shared<FileStore> ("Velmora Trueform EQ", [this]
                                                    { return clockTime; }));
    Definition d;
    d.id = "locked";
    d.countPending = []
    { return 1; };
    d.apply = [] (Progress&)
    { return Result{ 1, 0, 0, { "done" } }; };
    registry.add (std::move (d));
    registry.runAutomatic();

    EXPECT_EQ (bytes (lock()), "held");
    EXPECT_EQ (bytes (records()), recordsBefore);
    EXPECT_FALSE (log().exists());
    // The records file and the foreign lock: no log and no leftover temporary file.
    EXPECT_EQ (filesInFolder().size(), 2);
}

/** Starts several processes that all try to take the lock at once; returns how many got it. */
int countHoldersAmongRacingProcesses (int contenders)
{
    // Used as a starting gate: nothing is written to it. A read blocks while a write end is open
    // and returns 0 once the last one is closed, which lets the waiting children go together.
    int gate[2];
    if (pipe (gate) != 0)
        return -1;

    std::vector<pid_t> children;
    for (int i = 0; i < contenders; ++i)
    {
        const auto child = fork();
        if (child == 0)
        {
            // Each child inherits a copy of the write end. Keeping it open would make the child
            // wait for itself, because the read below would never see the end of the pipe.
            close (gate[1]);
            char c;
            while (read (gate[0], &c, 1) > 0)
            {
            } // released when the parent closes its end
            // Built without a clock, unlike the fixture's store, which is why the race test ages
            // its lock relative to the current time.
            FileStore contender ("contender " + juce::String (i));
            const bool held = contender.tryAcquireLock();
            // _exit also skips the test framework's exit handlers and the static destructors,
            // which belong to the parent.
            _exit (held ? 1 : 0); // exits without releasing: the winner's lock stays for the count
        }
        children.push_back (child);
    }

    close (gate[0]);
    // The parent's copy must go before the wait below, or the children would block in read and
    // waitpid would not return.
    close (gate[1]);

    int holders = 0;
    for (const auto child : children)
    {
        int status = 0;
        waitpid (child, &status, 0);
        // A child that was killed by a signal fails WIFEXITED and is not counted as a holder.
        holders += (WIFEXITED (status) && WEXITSTATUS (status) == 1) ? 1 : 0;
    }
    return holders;
}

TEST_F (FileStoreFixture, ProcessesRacingForTheLockGiveExactlyOneHolder)
{
    constexpr int contenders = 8;
    constexpr int rounds = 5;

    for (int round = 0; round < rounds; ++round)
    {
        // Clears the winner's file from the stale half of the previous round, so this half starts
        // with no lock.
        lock().deleteFile();
        EXPECT_EQ (countHoldersAmongRacingProcesses (contenders), 1) << "free lock, round " << round;
        EXPECT_TRUE (lock().existsAsFile());

        // A lock left by a process that died long ago: exactly one contender takes it over.
        ASSERT_TRUE (lock().setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
        EXPECT_EQ (countHoldersAmongRacingProcesses (contenders), 1) << "stale lock, round " << round;
    }

    // After the last round the file must be complete JSON from one contender, not a mixture of
    // several writes.
    juce::var lockContent;
    EXPECT_TRUE (juce::JSON::parse (lock().loadFileAsString(), lockContent).wasOk());
    EXPECT_TRUE (lockContent["product"].toString().startsWith ("contender "));
}

} // namespace
