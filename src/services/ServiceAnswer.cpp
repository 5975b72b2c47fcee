/*
 * Puts a bracket count in front of JUCE's JSON parser: the body overload passes complete text to
 * the text overload, which parses only what nestsDeeperThan lets through.
 */
#include "services/ServiceAnswer.h"

bool ServiceAnswer::nestsDeeperThan (const juce::String& text, int maxDepth)
{
    int depth = 0;
    juce::juce_wchar quote = 0; // the quote of the string being read, 0 outside strings

    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (quote != 0)
        {
            // Skipping the escaped character keeps an escaped quote from ending the string, which
            // would make later brackets in it count.
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;
                p.getAndAdvance();
            }
            else if (c == quote)
            {
                quote = 0;
            }
            continue;
        }

        switch (c)
        {
            case '"':
            case '\'':
                quote = c;
                break;
            case '[':
            case '{':
                // With maxDepth 2, "[[" passes and a third opening bracket ends the scan, whether
                // or not it is ever closed.
                if (++depth > maxDepth)
                    return true;
                break;
            case ']':
            case '}':
                // Held at zero so that stray closing brackets earn no credit: "]][[" still reaches
                // depth 2.
                depth = juce::jmax (0, depth - 1);
                break;
            default:
                break;
        }
    }
    return false;
}

std::optional<juce::var> ServiceAnswer::parseJson (const juce::String& text)
{
    if (nestsDeeperThan (text, maxNestingDepth))
        return std::nullopt;
    return juce::JSON::parse (text);
}

std::optional<juce::var> ServiceAnswer::parseJson (const ServiceRequest::Body& body)
{
    if (body.outcome != ServiceRequest::Body::Outcome::complete)
        return std::nullopt;
    return parseJson (body.text);
}
