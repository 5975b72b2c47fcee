/*
 * Runs one account request from the header check to the parsed answer. perform refuses a line with
 * a line break before it opens anything, reads the body under a size limit, and only then marks
 * the response as connected. An early return leaves the flags to tell how far the exchange got.
 */
#include "services/AccountExchange.h"

#include "services/ServiceAnswer.h"
#include "services/ServiceRequest.h"

#include <juce_audio_processors/juce_audio_processors.h>

bool AccountExchange::isSafeHeaderValue (const juce::String& value)
{
    return !value.containsAnyOf ("\r\n");
}

juce::String AccountExchange::clientName()
{
    // The remaining wrapper types are listed instead of caught by a default, so a compiler that
    // warns about unhandled enumerators points out a new one.
    switch (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST3:
            return "vst3";
        case juce::AudioProcessor::wrapperType_AudioUnit:
            return "au";
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
            return "auv3";
        case juce::AudioProcessor::wrapperType_AAX:
            return "aax";
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_VST:
        case juce::AudioProcessor::wrapperType_Standalone:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2:
            break;
    }
    return "standalone";
}

juce::String AccountExchange::buildClientHeaders()
{
    return "X-Velmora-Client: " + clientName() + "\r\nX-Velmora-Auth: 2\r\n";
}

AccountExchange::Response AccountExchange::perform (const Request& request)
{
    Response response;

    for (const auto& line : request.headerLines)
    {
        if (!isSafeHeaderValue (line))
        {
            response.refusedHeader = true;
            return response;
        }
    }

    juce::URL url (request.url);
    if (request.body.has_value())
    {
        const auto utf8 = request.body->toUTF8();
        // sizeInBytes counts the terminating null, which must not be sent: "{}" takes 3 bytes and
        // posts 2.
        url = url.withPOSTData (juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1));
    }

    // No service configured (an empty base gives a relative address) or one that is not https:
    // the request refuses it and nothing leaves the machine.
    ServiceRequest exchange (url, { request.headerLines.joinIntoString ("\r\n"), request.timeoutMs, request.maxRedirects, request.method });
    if (!exchange.open())
        return response;

    const auto body = exchange.readBody (maxAnswerBytes);
    // An interrupted read is reported as not connected, so a caller does not mistake a partial
    // answer for a whole one.
    if (body.outcome == ServiceRequest::Body::Outcome::interrupted)
        return response;

    response.connected = true;
    response.status = exchange.getStatusCode();
    response.headers = exchange.getResponseHeaders();

    // Status and headers are already set here, so a refused answer still reports them.
    const auto parsed = ServiceAnswer::parseJson (body);
    if (!parsed.has_value())
    {
        response.refusedAnswer = true;
        return response;
    }

    response.body = body.text;
    response.json = *parsed;
    return response;
}
