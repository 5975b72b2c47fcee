#pragma once

// One blocking HTTP exchange of the online services, made on a task-pool thread. The open stream is
// registered with the pool running the task, so shutting the pool down cancels it and the task
// returns at once as a failed connection instead of waiting out its time-out.

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ServiceRequest
{
public:
    struct Options
    {
        juce::String extraHeaders; // "Name: value" lines; a final line break is added when missing
        int timeoutMs = 30000;     // connection time-out; a stalled transfer gives up after as long
        int maxRedirects = 0;      // redirects followed automatically
        juce::String method;       // empty: GET, or POST when the address carries body data
    };

    /** Nothing is sent until open(). A body given through juce::URL::withPOSTData makes it a POST. */
    ServiceRequest (const juce::URL& url, Options options);
    ~ServiceRequest();

    /** Connects and reads the status and response headers. False when the connection failed, was
        refused, timed out or was cancelled (the status is then 0). */
    bool open();

    /** The stream of the body, valid after open() succeeded. */
    juce::WebInputStream& getStream() noexcept { return *stream; }

    int getStatusCode() const noexcept { return statusCode; }
    juce::StringPairArray getResponseHeaders() const;

    /** Reads the rest of the body as UTF-8 text. */
    juce::String readBodyAsText();

    /** From any thread: makes open() or a read in progress give up. */
    void cancel();
    bool wasCancelled() const noexcept { return cancelled.load(); }

private:
    std::unique_ptr<juce::WebInputStream> stream;
    std::atomic<bool> cancelled{ false };
    int statusCode = 0;
    int cancellationId = 0;

    JUCE_DECLARE_NON_COPYABLE (ServiceRequest)
};
