/*
 * Runs one exchange over a JUCE web stream: open() starts the deadline thread, connects and walks
 * the redirects, then readBody() drains the stream. The deadline thread, the pool's shutdown and
 * outside callers all stop it through cancel(), which sets a flag and cancels the current stream
 * under streamLock. Neither that flag nor deadlineOver is ever reset, so an object serves a single
 * open().
 */
#include "services/ServiceRequest.h"

#include "services/ServiceAddress.h"
#include "services/TaskDispatcher.h"

#include <chrono>

namespace
{
constexpr int readChunkBytes = 16384;

// Shared by the whole process; zero or less means no cap.
std::atomic<int> deadlineCapMs{ 0 };

bool isRedirect (int status)
{
    return status >= 300 && status <= 399;
}
} // namespace

ServiceRequest::ScopedDeadlineCap::ScopedDeadlineCap (int maxDeadlineMs)
    : previous (deadlineCapMs.exchange (maxDeadlineMs))
{
}

ServiceRequest::ScopedDeadlineCap::~ScopedDeadlineCap()
{
    // Puts back the value found at construction, so nested caps must end in reverse order.
    deadlineCapMs.store (previous);
}

ServiceRequest::ServiceRequest (const juce::URL& url, Options optionsIn)
    : requested (url)
    , options (std::move (optionsIn))
    , hasBody (url.getPostDataAsMemoryBlock().getSize() > 0)
    , finalAddress (url.toString (true))
{
    // Last: when the pool is already shutting down, this cancels at once.
    cancellationId = TaskDispatcher::registerCancellation ([this]
                                                           { cancel(); });
}

ServiceRequest::~ServiceRequest()
{
    // First, so the pool's shutdown cannot reach the stream while it goes.
    TaskDispatcher::unregisterCancellation (cancellationId);
    // The watch thread uses this object's members, and destroying a std::thread that is still
    // joinable ends the process.
    stopDeadline();
}

void ServiceRequest::startDeadline()
{
    auto deadlineMs = options.timeoutMs;
    // A 30000 ms time-out under a 200 ms cap gives 200, and so does a time-out of 0. With neither
    // set, no watch thread starts.
    if (const auto cap = deadlineCapMs.load(); cap > 0)
        deadlineMs = deadlineMs > 0 ? juce::jmin (deadlineMs, cap) : cap;
    if (deadlineMs <= 0)
        return;

    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (deadlineMs);
    deadlineWatch = std::thread ([this, until]
                                 {
                                     std::unique_lock<std::mutex> guard (deadlineLock);
                                     // True means stopDeadline() came first, even if it ran before
                                     // this wait began; false means the time ran out.
                                     if (deadlineWake.wait_until (guard, until, [this] { return deadlineOver; }))
                                         return;
                                     // Released first, so cancel() never takes streamLock while
                                     // deadlineLock is held.
                                     guard.unlock();
                                     cancel(); });
}

void ServiceRequest::stopDeadline()
{
    {
        // Set under the lock, so the wake-up cannot fall between the watcher's test of the flag
        // and its sleep.
        const std::lock_guard<std::mutex> guard (deadlineLock);
        deadlineOver = true;
    }
    deadlineWake.notify_all();
    // Not joinable when no watch was started or an earlier call joined it, so the destructor may
    // call this again after open().
    if (deadlineWatch.joinable())
        deadlineWatch.join();
}

bool ServiceRequest::connectTo (const juce::URL& address)
{
    auto next = std::make_unique<juce::WebInputStream> (address, hasBody);

    auto headers = options.extraHeaders;
    if (headers.isNotEmpty() && !headers.endsWithChar ('\n'))
        headers << "\r\n";

    // The network library follows nothing itself: every hop is checked here first.
    next->withExtraHeaders (headers)
        .withConnectionTimeout (options.timeoutMs)
        .withNumRedirectsToFollow (0);

    if (options.method.isNotEmpty())
        next->withCustomRequestCommand (options.method);

    {
        // Testing the flag and swapping the stream under one lock leaves no gap: a cancel() either
        // came before and is seen here, or comes after and reaches the new stream.
        const std::lock_guard<std::mutex> guard (streamLock);
        if (cancelled.load())
            return false;
        stream = std::move (next);
    }

    statusCode = 0;
    // Connects without holding streamLock; otherwise cancel() would have to wait for the very call
    // it should interrupt.
    if (!stream->connect (nullptr) || cancelled.load())
        return false;

    statusCode = stream->getStatusCode();
    return statusCode != 0;
}

bool ServiceRequest::open()
{
    startDeadline();

    auto address = requested.toString (true);
    auto connected = ServiceAddress::isSecure (address) && connectTo (requested);

    // With maxRedirects 2, up to three connections are made. A request with a body stops at the
    // first answer, so its data is not sent on.
    for (int hop = 0; connected && isRedirect (statusCode) && hop < options.maxRedirects && !hasBody; ++hop)
    {
        const auto target = ServiceAddress::resolve (address, getResponseHeaders()["Location"]);
        // The origin is compared with the hop that gave the redirect, not with the address first
        // requested.
        const auto permitted = ServiceAddress::isSecure (target)
                               && (options.redirectScope == RedirectScope::anyHost
                                   || ServiceAddress::originOf (target) == ServiceAddress::originOf (address));
        if (!permitted)
            break; // the redirect's own answer stands; nothing is sent to where it points

        address = target;
        connected = connectTo (juce::URL (target));
    }

    finalAddress = address;
    if (!options.bodyWithinDeadline)
        stopDeadline();

    if (!connected || cancelled.load())
    {
        statusCode = 0;
        return false;
    }
    return true;
}

juce::StringPairArray ServiceRequest::getResponseHeaders() const
{
    return stream != nullptr ? stream->getResponseHeaders() : juce::StringPairArray();
}

ServiceRequest::Body ServiceRequest::readBody (juce::int64 maxBytes)
{
    Body body;
    if (stream == nullptr || cancelled.load())
        return body;

    // JUCE reports an unknown length as -1, which passes here and leaves the bound to the loop
    // below.
    if (stream->getTotalLength() > maxBytes)
    {
        body.outcome = Body::Outcome::tooLarge;
        return body;
    }

    juce::MemoryOutputStream bytes;
    juce::HeapBlock<char> chunk ((size_t) readChunkBytes);
    for (;;)
    {
        const auto read = stream->read (chunk.get(), readChunkBytes);
        if (read <= 0 || cancelled.load())
            break;
        // Checked before the chunk is stored. With maxBytes 100000, six full chunks make 98304
        // bytes; a seventh full one would make 114688 and is refused, while a total of exactly
        // 100000 is accepted.
        if ((juce::int64) bytes.getDataSize() + read > maxBytes)
        {
            body.outcome = Body::Outcome::tooLarge;
            return body;
        }
        bytes.write (chunk.get(), (size_t) read);
    }

    // A cancelled read also ends the loop, so the flag decides whether the bytes are a whole body
    // or a cut one, which stays interrupted and without text.
    if (cancelled.load())
        return body;

    body.outcome = Body::Outcome::complete;
    body.text = bytes.toString();
    return body;
}

void ServiceRequest::cancel()
{
    const std::lock_guard<std::mutex> guard (streamLock);
    // Set before the stream is cancelled, so a reader woken by that finds the flag already up.
    // With no stream yet, connectTo() sees it instead.
    cancelled.store (true);
    if (stream != nullptr)
        stream->cancel();
}
