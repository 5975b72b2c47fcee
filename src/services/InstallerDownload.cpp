#include "services/InstallerDownload.h"

#include "services/DownloadFolder.h"
#include "services/ServiceAddress.h"
#include "services/ServiceRequest.h"
#include "services/TaskDispatcher.h"

// Before the POSIX headers, which a Windows compiler would stop at without saying why.
#if JUCE_WINDOWS
#error "Saving a download relies on POSIX descriptors and links; Windows needs its own part-file code"
#endif

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
const juce::String fallbackName{ "download.bin" };
const juce::String partSuffix{ ".part" };
const juce::String acceptAnything{ "Accept: */*" };
constexpr int maxNameBytes = 200;
constexpr int maxKeptExtensionLength = 16;
constexpr int maxNumberedTries = 10000;

juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String result;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c >= 0x20 && c != 0x7f)
            result << juce::String::charToString (c);
    }
    return result;
}

/** One leading and one trailing quote, double or single. */
juce::String unquote (juce::String text)
{
    if (text.startsWithChar ('"') || text.startsWithChar ('\''))
        text = text.substring (1);
    if (text.endsWithChar ('"') || text.endsWithChar ('\''))
        text = text.dropLastCharacters (1);
    return text;
}

/** The parameters of a header value such as Content-Disposition, name (lower case) to value, in
    order. A ";" or "=" inside a double-quoted string belongs to the value; the quotes go, and in
    them a backslash before a quote or a backslash stands for that character (any other backslash
    is kept: servers write Windows paths unescaped). An unquoted value is trimmed. */
std::vector<std::pair<juce::String, juce::String>> headerParameters (const juce::String& header)
{
    std::vector<std::pair<juce::String, juce::String>> parameters;
    juce::String current;
    juce::String name;
    bool inName = true, inQuotes = false, wasQuoted = false;

    const auto finish = [&]
    {
        if (!inName && name.trim().isNotEmpty())
            parameters.emplace_back (name.trim().toLowerCase(), wasQuoted ? current : current.trim());
        current = {};
        name = {};
        inName = true;
        wasQuoted = false;
    };

    for (auto p = header.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (inQuotes)
        {
            if (c == '\\' && (*p == '"' || *p == '\\'))
                current << juce::String::charToString (p.getAndAdvance());
            else if (c == '"')
                inQuotes = false;
            else
                current << juce::String::charToString (c);
        }
        else if (c == ';')
        {
            finish();
        }
        else if (inName && c == '=')
        {
            name = current;
            current = {};
            inName = false;
        }
        else if (!inName && c == '"' && current.trim().isEmpty())
        {
            current = {};
            inQuotes = wasQuoted = true;
        }
        else
        {
            current << juce::String::charToString (c);
        }
    }
    finish();
    return parameters;
}

/** The value of the first parameter of that (lower-case) name, if the header has one. */
std::optional<juce::String> parameterValue (const std::vector<std::pair<juce::String, juce::String>>& parameters, const char* name)
{
    for (const auto& [key, value] : parameters)
        if (key == name)
            return value;
    return std::nullopt;
}

/** The last segment of an address's path when it looks like a file name (holds a "."). */
juce::String nameFromAddress (const juce::URL& address)
{
    const auto last = address.getSubPath (false).fromLastOccurrenceOf ("/", false, false);
    if (last.isNotEmpty() && last.containsChar ('.'))
        return InstallerDownload::percentDecode (last);
    return {};
}

/** Shortens the part before the extension until the whole fits in maxBytes of UTF-8. */
juce::String limitUtf8Length (const juce::String& name, int maxBytes)
{
    if ((int) name.getNumBytesAsUTF8() <= maxBytes)
        return name;

    const auto dot = name.lastIndexOfChar ('.');
    const auto keepExtension = dot > 0 && name.length() - dot <= maxKeptExtensionLength;
    auto base = keepExtension ? name.substring (0, dot) : name;
    const auto extension = keepExtension ? name.substring (dot) : juce::String();

    while (base.isNotEmpty() && (int) (base + extension).getNumBytesAsUTF8() > maxBytes)
        base = base.dropLastCharacters (1);
    return base + extension;
}

/** The part file as this process created it: the descriptor the bytes go through and the
    identity of the file it names, so a name swapped for something else later is noticed. */
struct ClaimedPart
{
    ClaimedPart() = default;
    ClaimedPart (const ClaimedPart&) = delete;
    ClaimedPart& operator= (const ClaimedPart&) = delete;
    ClaimedPart (ClaimedPart&& other) noexcept
        : file (other.file)
        , fd (std::exchange (other.fd, -1))
        , device (other.device)
        , inode (other.inode)
    {
    }
    ~ClaimedPart() { closeDescriptor(); }

    bool isValid() const noexcept { return file != juce::File(); }

    /** Closes the descriptor; false when the system reports the written data could not be kept. */
    bool closeDescriptor()
    {
        if (fd < 0)
            return true;
        return ::close (std::exchange (fd, -1)) == 0;
    }

    /** Whether the path names this very file now (a link or another file planted there does not). */
    bool isStillAt (const juce::File& path) const
    {
        struct stat info;
        return ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
               && info.st_dev == device && info.st_ino == inode;
    }

    juce::File file;
    int fd = -1;
    dev_t device{};
    ino_t inode{};
};

/** Claims "<name>.part" (or a numbered variant) by creating it exclusively and keeps the
    descriptor: the bytes are written through it, never by reopening the path, so an existing file
    of that name, or a link planted there at any time, is never written through. */
ClaimedPart claimPartFile (const juce::File& folder, const juce::String& name)
{
    const auto partName = name + partSuffix;
    for (int n = 0; n < maxNumberedTries; ++n)
    {
        const auto candidate = InstallerDownload::childOf (folder, n == 0 ? partName : InstallerDownload::numberedName (partName, n));
        const auto fd = ::open (candidate.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            ClaimedPart part;
            part.fd = fd;
            struct stat info;
            if (::fstat (fd, &info) != 0)
            {
                part.closeDescriptor();
                candidate.deleteFile();
                return {};
            }
            part.file = candidate;
            part.device = info.st_dev;
            part.inode = info.st_ino;
            return part;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

/** Renames without replacing anything that exists; false with errno set otherwise. */
bool renameWithoutReplacing (const char* from, const char* to)
{
#if JUCE_LINUX
    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A hard link fails on an existing name as one step; then the old name goes.
    if (::link (from, to) == 0)
    {
        ::unlink (from);
        return true;
    }
    if (errno == EEXIST)
        return false;

    // A file system with neither: the best that can be done is to check first.
    struct stat existing;
    if (::lstat (to, &existing) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return ::rename (from, to) == 0;
}

/** Renames the finished part file to the first free name of name, name_(1), … without ever
    replacing what exists, the choice being made at the moment of the rename. Whatever stands at
    the part's name must still be the file written, before and after the rename. */
juce::File moveToFreeName (const ClaimedPart& part, const juce::File& folder, const juce::String& name)
{
    if (!part.isStillAt (part.file))
        return {};

    const auto from = part.file.getFullPathName();
    for (int n = 0; n < maxNumberedTries; ++n)
    {
        const auto candidate = InstallerDownload::childOf (folder, n == 0 ? name : InstallerDownload::numberedName (name, n));
        if (renameWithoutReplacing (from.toRawUTF8(), candidate.getFullPathName().toRawUTF8()))
        {
            if (part.isStillAt (candidate))
                return candidate;

            // Swapped between the check and the rename: what was moved is not ours to offer.
            ::unlink (candidate.getFullPathName().toRawUTF8());
            return {};
        }
        if (errno == EEXIST)
            continue;
        return {};
    }
    return {};
}

/** Writes all of a block through the descriptor. */
bool writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}

/** Copies the body into the claimed part file. True only when the transfer ended by itself,
    without a stream error, with every announced byte, and the file was closed cleanly. */
bool transferBody (ServiceRequest& download, ClaimedPart& part, juce::int64 maxBytes, const InstallerDownload::ProgressCallback& progress)
{
    auto& stream = download.getStream();
    const auto total = stream.getTotalLength();

    juce::HeapBlock<char> buffer ((size_t) InstallerDownload::chunkBytes);
    juce::int64 received = 0;
    for (;;)
    {
        if (TaskDispatcher::shouldCurrentTaskStop() || download.wasCancelled())
            return false;

        const auto read = stream.read (buffer.get(), InstallerDownload::chunkBytes);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        // An endless answer is not an installer: it stops at the bound instead of filling the disk.
        if (received + read > maxBytes)
            return false;
        if (!writeAll (part.fd, buffer.get(), (size_t) read))
            return false;

        received += read;
        if (progress)
            progress (total >= 1 ? (double) received / (double) total : -1.0);
    }

    // A connection that drops, or a cancelled request, also ends in a read of 0 bytes.
    if (stream.isError() || download.wasCancelled() || (total >= 0 && received < total))
        return false;

    return part.closeDescriptor();
}

/** Removes the part file only while its name still holds it, never what was planted there. */
void discard (ClaimedPart& part)
{
    part.closeDescriptor();
    if (part.isStillAt (part.file))
        part.file.deleteFile();
}

InstallerDownload::Result download (const InstallerDownload::Request& request, const InstallerDownload::ProgressCallback& progress)
{
    InstallerDownload::Result result;

    const juce::URL requested (request.address);
    if (!ServiceAddress::isSecure (request.address))
        return result;

    const auto folder = request.folder != juce::File() ? request.folder : DownloadFolder::locate();
    if (folder == juce::File() || !(folder.isDirectory() || folder.createDirectory().wasOk()))
        return result;

    // The first answer is a redirect to the file host or the file itself; the redirects after it
    // are the file host's own. Every hop is https, to whatever host it names.
    ServiceRequest transfer (requested, ServiceRequest::Options{ acceptAnything, InstallerDownload::downloadTimeoutMs, 1 + InstallerDownload::maxRedirects, {}, ServiceRequest::RedirectScope::anyHost, false });
    if (!transfer.open())
    {
        result.outcome = InstallerDownload::Outcome::connectionFailed;
        return result;
    }

    // An error page is not an installer, nor is an answer that says it is larger than one can be.
    const auto status = transfer.getStatusCode();
    if (status < 200 || status > 299 || transfer.getStream().getTotalLength() > request.maxBytes)
        return result;

    const juce::URL finalAddress (transfer.getFinalAddress());
    const auto name = InstallerDownload::makeSafeFileName (InstallerDownload::chooseFileName (transfer.getResponseHeaders(), finalAddress, requested));
    auto part = claimPartFile (folder, name);
    if (!part.isValid())
        return result;

    if (!transferBody (transfer, part, request.maxBytes, progress))
    {
        discard (part);
        return result;
    }

    const auto saved = moveToFreeName (part, folder, name);
    if (saved == juce::File())
    {
        discard (part);
        return result;
    }

    result.outcome = InstallerDownload::Outcome::saved;
    result.file = saved;

    auto verdict = InstallerVerifier::Verdict::undetermined;
    if (request.verifier != nullptr)
    {
        try
        {
            verdict = request.verifier->verify (saved);
        }
        catch (...)
        {
            verdict = InstallerVerifier::Verdict::undetermined;
        }
    }
    result.trusted = InstallerVerifier::allowsOpening (verdict);
    return result;
}
} // namespace

InstallerDownload::Result InstallerDownload::run (const Request& request, const ProgressCallback& progress)
{
    try
    {
        return download (request, progress);
    }
    catch (...)
    {
        return {};
    }
}

juce::String InstallerDownload::nameFromContentDisposition (const juce::String& headerValue)
{
    const auto parameters = headerParameters (headerValue);

    if (auto value = parameterValue (parameters, "filename*"))
    {
        if (value->contains ("''"))
            value = value->fromFirstOccurrenceOf ("''", false, false);
        return unquote (percentDecode (*value));
    }

    if (const auto value = parameterValue (parameters, "filename"))
        return unquote (*value);

    return {};
}

juce::String InstallerDownload::chooseFileName (const juce::StringPairArray& responseHeaders, const juce::URL& finalAddress, const juce::URL& requestedAddress)
{
    auto header = responseHeaders["Content-Disposition"];
    if (header.isEmpty())
        header = responseHeaders["content-disposition"];

    auto name = header.isNotEmpty() ? nameFromContentDisposition (header) : juce::String();
    if (name.isEmpty())
        name = nameFromAddress (finalAddress);
    if (name.isEmpty())
        name = nameFromAddress (requestedAddress);
    if (name.isEmpty())
        name = fallbackName;
    return name;
}

juce::String InstallerDownload::makeSafeFileName (const juce::String& name)
{
    const auto lastComponent = name.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    const auto legal = limitUtf8Length (juce::File::createLegalFileName (withoutControlCharacters (lastComponent)), maxNameBytes);

    if (legal.trim().isEmpty() || legal.containsOnly ("."))
        return fallbackName;
    return legal;
}

juce::String InstallerDownload::numberedName (const juce::String& name, int n)
{
    const auto lastBackslash = name.lastIndexOfChar ('\\');
    const auto dot = name.lastIndexOfChar ('.');
    const auto split = dot > lastBackslash ? dot : name.length();
    return name.substring (0, split) + "_(" + juce::String (n) + ")" + name.substring (split);
}

juce::String InstallerDownload::percentDecode (const juce::String& text)
{
    if (!text.containsChar ('%'))
        return text;

    juce::MemoryOutputStream bytes;
    const auto* utf8 = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    for (size_t i = 0; i < size; ++i)
    {
        if (utf8[i] == '%' && i + 2 < size)
        {
            const auto high = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) utf8[i + 1]);
            const auto low = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) utf8[i + 2]);
            if (high >= 0 && low >= 0)
            {
                bytes.writeByte ((char) ((high << 4) | low));
                i += 2;
                continue;
            }
        }
        bytes.writeByte (utf8[i]);
    }
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getDataSize());
}

juce::File InstallerDownload::childOf (const juce::File& folder, const juce::String& safeName)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + safeName);
}
