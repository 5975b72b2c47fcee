#pragma once

// Fetches an installer into the download folder: one https request whose redirects are followed
// only to https addresses (the first to the file host, up to maxRedirects more there), the body in
// 64 KiB chunks into "<name>.part" through the descriptor that created it, stopped at maxBytes,
// and, when every byte arrived, the rename to a free final name, after which the verifier decides
// whether the file may be opened. A failed transfer leaves nothing behind. The file name comes
// from the server's Content-Disposition or the address and is made safe before it touches the
// folder.
//
// The part file is handled with POSIX calls (Linux renames without replacing in one step; other
// systems of that family link and unlink); there is no Windows version.
//
// run() blocks and belongs on a background pool thread (the pool's shutdown cancels its
// requests); the naming rules are pure functions for any thread.

#include "services/InstallerVerifier.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class InstallerDownload
{
public:
    /** No installer comes near this; an answer that does is not one. */
    static constexpr juce::int64 maxInstallerBytes = juce::int64 (1) << 30;

    struct Request
    {
        juce::String address;                        // as the version service gave it
        juce::File folder;                           // empty: DownloadFolder::locate()
        std::shared_ptr<InstallerVerifier> verifier; // null: no file is trusted
        juce::int64 maxBytes = maxInstallerBytes;    // a larger answer fails and leaves no part file
    };

    enum class Outcome
    {
        connectionFailed, // the download request got no answer
        failed,           // an answer, but no complete file (bad status, cut short, disk trouble)
        saved             // the file is complete under its final name
    };

    struct Result
    {
        Outcome outcome = Outcome::failed;
        juce::File file;      // the saved file (saved only)
        bool trusted = false; // the verifier let the saved file be opened
    };

    /** Called once per chunk written: the fraction of the whole, or -1 when the server gave no
        length. On the downloading thread. */
    using ProgressCallback = std::function<void (double)>;

    /** Until the answer's headers are in, over every hop; the body's own time is bounded by
        maxBytes, the pool's shutdown and the network library's stall limit. */
    static constexpr int downloadTimeoutMs = 60000;
    /** Redirects followed after the first one, which leads from the given address to the file. */
    static constexpr int maxRedirects = 10;
    static constexpr int chunkBytes = 65536;

    /** Downloads, saves and verifies; see the file comment. Blocking; never throws. */
    static Result run (const Request& request, const ProgressCallback& progress);

    /** The name the server or the addresses give a download (not yet made safe): the
        Content-Disposition header's filename*= or filename=, else the last path segment of the
        final, then of the requested address when it holds a ".", else "download.bin". */
    static juce::String chooseFileName (const juce::StringPairArray& responseHeaders, const juce::URL& finalAddress, const juce::URL& requestedAddress);

    /** The file name in a Content-Disposition value (filename*= before filename=, quoted values
        read whole, ";" inside quotes included), or "" when it names none. */
    static juce::String nameFromContentDisposition (const juce::String& headerValue);

    /** A name that stays inside the folder it is joined to: only the last path component (split
        at "/" and "\"), without control characters or those Windows forbids, at most 200 bytes
        of UTF-8 (the extension kept); "download.bin" when nothing usable is left. */
    static juce::String makeSafeFileName (const juce::String& name);

    /** "base_(n).ext", split at the last "." after the last "\" (no extension when there is none). */
    static juce::String numberedName (const juce::String& name, int n);

    /** %XX sequences replaced by their bytes (read as UTF-8); "+" stays "+". */
    static juce::String percentDecode (const juce::String& text);

    /** folder/name by plain joining (juce::File::getChildFile would read a leading "~" as a home
        folder). */
    static juce::File childOf (const juce::File& folder, const juce::String& safeName);
};
