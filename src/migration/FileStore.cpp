#include "migration/FileStore.h"

#include "processor/AdvisoryFileLock.h"
#include "processor/DataFolders.h"

#include <cstdio>
#include <ctime>

namespace Migration
{
namespace
{
    constexpr size_t fileBufferBytes = 16384;

    juce::File recordsFile() { return getSharedStateDirectory().getChildFile ("migrations.json"); }
    juce::File logFile() { return getSharedStateDirectory().getChildFile ("migrations.log"); }
    juce::File lockFile() { return getSharedStateDirectory().getChildFile ("migrations.lock"); }

    /** Every lone LF becomes CR LF; existing CR LF pairs stay as they are. */
    juce::String withCrLf (const juce::String& text)
    {
        juce::String out;
        out.preallocateBytes (text.getNumBytesAsUTF8() + 16);
        juce::juce_wchar previous = 0;
        for (auto p = text.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c == '\n' && previous != '\r')
                out << '\r';
            out << juce::String::charToString (c);
            previous = c;
        }
        return out;
    }

    std::FILE* openFile (const juce::File& file, const char* mode)
    {
#if JUCE_WINDOWS
        return _wfopen (file.getFullPathName().toWideCharPointer(), juce::String (mode).toWideCharPointer());
#else
        return std::fopen (file.getFullPathName().toRawUTF8(), mode);
#endif
    }

    bool writeAndClose (std::FILE* f, const juce::String& text)
    {
        std::setvbuf (f, nullptr, _IOFBF, fileBufferBytes);
        const auto bytes = text.getNumBytesAsUTF8();
        const auto written = std::fwrite (text.toRawUTF8(), 1, bytes, f);
        const auto closed = std::fclose (f) == 0;
        return written == bytes && closed;
    }

    /** Writes through a hidden temporary file moved over the target, so readers see either the old
        or the new file, never half of one. */
    bool replaceFileAtomically (const juce::File& target, const juce::String& text)
    {
        juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
        auto* f = openFile (temp.getFile(), "wb");
        if (f == nullptr || !writeAndClose (f, text))
            return false;

        return temp.getFile().replaceFileIn (target);
    }

    /** Creates the file only if nothing exists at its path, so of several processes racing for it
        exactly one succeeds. */
    bool createExclusively (const juce::File& target, const juce::String& text)
    {
        auto* f = openFile (target, "wbx");
        if (f == nullptr)
            return false;

        if (writeAndClose (f, text))
            return true;

        target.deleteFile(); // an incomplete lock could never be recognised and released
        return false;
    }

    /** Serialises the check-and-take of the lock file between processes (and between stores in one
        process). Held only for a few file operations; never blocks the message thread for long. */
    constexpr int lockGuardWaitMs = 250;

    juce::File lockGuardFile (const juce::File& folder) { return folder.getChildFile (".migrations.lock.guard"); }

    struct RecordsFile
    {
        juce::var root;          // the parsed value; no DynamicObject when there are no usable records
        bool unreadable = false; // the file holds something that cannot be read as records
    };

    RecordsFile readMigrationsJson (const juce::File& file)
    {
        RecordsFile records;
        if (!file.existsAsFile())
            return records;

        juce::FileInputStream in (file);
        if (!in.openedOk())
        {
            records.unreadable = true;
            return records;
        }

        const auto text = in.readEntireStreamAsString();
        if (juce::JSON::parse (text, records.root).failed())
            records.root = juce::var();

        // Arrays count as objects to var::isObject, so ask for the object itself.
        records.unreadable = records.root.getDynamicObject() == nullptr && text.isNotEmpty();
        return records;
    }

    juce::String toJson (juce::DynamicObject* object)
    {
        return withCrLf (juce::JSON::toString (juce::var (object), false));
    }
} // namespace

juce::File getSharedStateDirectory()
{
    const auto folder = getSharedDataFolder().getChildFile ("shared").getChildFile ("state");
    if (!folder.isDirectory())
        folder.createDirectory();
    return folder;
}

FileStore::FileStore (const juce::String& name, Clock clockToUse)
    : productName (name)
    , clock (std::move (clockToUse))
{
}

FileStore::~FileStore()
{
    releaseLock();
}

juce::Time FileStore::now() const
{
    return clock ? clock() : juce::Time::getCurrentTime();
}

juce::String FileStore::formatTimestamp (juce::Time time)
{
    const auto ms = time.toMilliseconds();
    const auto seconds = (std::time_t) (ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const auto millis = (int) (ms - (juce::int64) seconds * 1000);

    std::tm local{};
    long offsetSeconds = 0;
#if JUCE_WINDOWS
    localtime_s (&local, &seconds);
    std::tm localCopy = local;
    offsetSeconds = (long) (_mkgmtime (&localCopy) - seconds);
#else
    localtime_r (&seconds, &local);
    offsetSeconds = local.tm_gmtoff;
#endif

    auto text = juce::String::formatted ("%04d-%02d-%02dT%02d:%02d:%02d.%03d",
                                         local.tm_year + 1900,
                                         local.tm_mon + 1,
                                         local.tm_mday,
                                         local.tm_hour,
                                         local.tm_min,
                                         local.tm_sec,
                                         millis);
    if (offsetSeconds == 0)
        return text + "Z";

    const auto magnitude = std::abs (offsetSeconds);
    return text + juce::String::formatted ("%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', (int) (magnitude / 3600), (int) (magnitude % 3600) / 60);
}

bool FileStore::isCompleted (const std::string& id)
{
    const auto records = readMigrationsJson (recordsFile());
    auto* object = records.root.getDynamicObject();
    return object != nullptr && object->hasProperty (juce::Identifier (id));
}

void FileStore::markCompleted (const std::string& id, const Result& result)
{
    const auto file = recordsFile();

    // Processes that finish runs at the same moment would otherwise each rewrite the file from
    // what they read and drop the other's record. Without the guard the record is still written.
    const AdvisoryFileLock guard (lockGuardFile (file.getParentDirectory()), "migrations", lockGuardWaitMs);
    auto records = readMigrationsJson (file);

    if (records.unreadable)
    {
        // Keep whatever the file held for the user to recover instead of overwriting it; if it
        // cannot be moved aside, this record is dropped rather than the older ones.
        const auto stamp = now().formatted ("%Y%m%d-%H%M%S");
        const auto aside = file.getParentDirectory().getNonexistentChildFile ("migrations.unreadable-" + stamp, ".json", false);
        if (!file.moveFileTo (aside))
            return;
    }

    juce::DynamicObject::Ptr root = records.root.getDynamicObject();
    if (root == nullptr)
        root = new juce::DynamicObject();

    auto* entry = new juce::DynamicObject();
    entry->setProperty ("completedAt", formatTimestamp (now()));
    entry->setProperty ("product", productName);
    entry->setProperty ("migrated", result.migrated);
    entry->setProperty ("skipped", result.skipped);
    entry->setProperty ("failed", result.failed);
    root->setProperty (juce::Identifier (id), juce::var (entry));

    replaceFileAtomically (file, toJson (root.get()));
}

void FileStore::appendLog (const std::string& text)
{
    const auto line = withCrLf (formatTimestamp (now()) + " [" + productName + "] " + juce::String::fromUTF8 (text.c_str()) + "\n");

    // Append mode, one write per line: lines from several processes interleave whole.
    if (auto* f = openFile (logFile(), "ab"))
        writeAndClose (f, line);
}

bool FileStore::tryAcquireLock()
{
    const auto lock = lockFile();
    const AdvisoryFileLock guard (lockGuardFile (lock.getParentDirectory()), "migrations", lockGuardWaitMs);
    if (!guard.isHeld())
        return false;

    if (lock.existsAsFile())
    {
        if (now().toMilliseconds() - lock.getLastModificationTime().toMilliseconds() < staleLockAgeMs)
            return false;

        // Stale: the process that took it has died (or overran by far), so it is taken over.
        if (!lock.deleteFile())
            return false;
    }

    auto* object = new juce::DynamicObject();
    object->setProperty ("product", productName);
    object->setProperty ("acquiredAt", formatTimestamp (now()));
    const auto text = toJson (object);

    // Exclusive creation as well, for any writer that does not take the guard.
    if (!createExclusively (lock, text))
        return false;

    heldLockText = text;
    return true;
}

void FileStore::releaseLock()
{
    if (heldLockText.isEmpty())
        return;

    const auto held = std::exchange (heldLockText, {});
    const auto lock = lockFile();
    const AdvisoryFileLock guard (lockGuardFile (lock.getParentDirectory()), "migrations", lockGuardWaitMs);

    // A run that outlived the stale age may have had its lock taken over; that lock is not ours.
    if (lock.existsAsFile() && lock.loadFileAsString() == held)
        lock.deleteFile();
}
} // namespace Migration
