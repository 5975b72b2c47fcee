#include "services/ServiceRequest.h"

#include "services/TaskDispatcher.h"

ServiceRequest::ServiceRequest (const juce::URL& url, Options options)
    : stream (std::make_unique<juce::WebInputStream> (url, url.getPostDataAsMemoryBlock().getSize() > 0))
{
    auto headers = options.extraHeaders;
    if (headers.isNotEmpty() && !headers.endsWithChar ('\n'))
        headers << "\r\n";

    stream->withExtraHeaders (headers)
        .withConnectionTimeout (options.timeoutMs)
        .withNumRedirectsToFollow (options.maxRedirects);

    if (options.method.isNotEmpty())
        stream->withCustomRequestCommand (options.method);

    cancellationId = TaskDispatcher::registerCancellation ([this]
                                                           { cancel(); });
}

ServiceRequest::~ServiceRequest()
{
    // First, so the pool's shutdown cannot reach the stream while it goes.
    TaskDispatcher::unregisterCancellation (cancellationId);
}

bool ServiceRequest::open()
{
    if (cancelled.load())
        return false;

    if (!stream->connect (nullptr) || cancelled.load())
        return false;

    statusCode = stream->getStatusCode();
    return statusCode != 0;
}

juce::StringPairArray ServiceRequest::getResponseHeaders() const
{
    return stream->getResponseHeaders();
}

juce::String ServiceRequest::readBodyAsText()
{
    if (cancelled.load())
        return {};

    return stream->readEntireStreamAsString();
}

void ServiceRequest::cancel()
{
    cancelled.store (true);
    stream->cancel();
}
