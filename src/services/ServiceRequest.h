#pragma once

// One blocking HTTPS exchange of the online services, made on a background thread. Only https is
// ever requested: an address of any other scheme fails before anything connects, and redirects are
// not left to the network library but followed here, each Location checked (https, and the same
// origin unless the options allow any host) before it is requested. The whole exchange has a
// deadline, counted from open(), after which it is cancelled and fails like a time-out. The open
// stream is registered with the pool running the task, so shutting the pool down cancels it too.

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ServiceRequest
{
public:
    enum class RedirectScope
    {
        sameOrigin, // a redirect is followed only to the scheme, host and port that gave it
        anyHost     // to any https address
    };

    struct Options
    {
        juce::String extraHeaders; // "Name: value" lines; a final line break is added when missing
        int timeoutMs = 30000;     // each connection's time-out, and the deadline of the whole exchange
        int maxRedirects = 0;      // redirects followed (a GET only); the answer of one not followed stands
        juce::String method;       // empty: GET, or POST when the address carries body data
        RedirectScope redirectScope = RedirectScope::sameOrigin;
        bool bodyWithinDeadline = true; // false: the deadline ends once the answer's headers are in
    };

    /** How reading a body ended. */
    struct Body
    {
        enum class Outcome
        {
            complete,   // every byte, within the bound
            tooLarge,   // the declared length or the bytes passed the bound: refused, not kept
            interrupted // cancelled, or the deadline passed
        };

        Outcome outcome = Outcome::interrupted;
        juce::String text;
    };

    /** Nothing is sent until open(). A body given through juce::URL::withPOSTData makes it a POST. */
    ServiceRequest (const juce::URL& url, Options options);
    ~ServiceRequest();

    /** Connects, following permitted redirects, and reads the status and response headers. False
        when the address is not https, or the connection failed, was refused, timed out or was
        cancelled (the status is then 0). */
    bool open();

    /** The stream of the body, valid after open() succeeded. */
    juce::WebInputStream& getStream() noexcept { return *stream; }

    int getStatusCode() const noexcept { return statusCode; }
    juce::StringPairArray getResponseHeaders() const;

    /** The address that gave the answer (the requested one unless a redirect was followed). */
    const juce::String& getFinalAddress() const noexcept { return finalAddress; }

    /** Reads the rest of the body as text, refusing it once it passes maxBytes. */
    Body readBody (juce::int64 maxBytes);

    /** From any thread: makes open() or a read in progress give up. */
    void cancel();
    bool wasCancelled() const noexcept { return cancelled.load(); }

    /** While one exists, no exchange's deadline is longer than the given time: tests use it to
        show a slow peer is cut off without waiting out the real deadlines. */
    class ScopedDeadlineCap
    {
    public:
        explicit ScopedDeadlineCap (int maxDeadlineMs);
        ~ScopedDeadlineCap();

    private:
        int previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedDeadlineCap)
    };

private:
    bool connectTo (const juce::URL& address);
    void startDeadline();
    void stopDeadline();

    const juce::URL requested;
    const Options options;
    const bool hasBody;

    std::mutex streamLock; // guards replacing the stream against cancel() from other threads
    std::unique_ptr<juce::WebInputStream> stream;
    std::atomic<bool> cancelled{ false };
    int statusCode = 0;
    juce::String finalAddress;
    int cancellationId = 0;

    std::mutex deadlineLock;
    std::condition_variable deadlineWake;
    bool deadlineOver = false;
    std::thread deadlineWatch;

    JUCE_DECLARE_NON_COPYABLE (ServiceRequest)
};
