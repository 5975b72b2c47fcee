/*
 * Pulls tokens and error texts out of service answers whose shape varies. Both token readers look
 * for a brace, try the text as JSON, and then try once more with single quotes turned into double
 * ones. flattenErrorValue walks a JSON value recursively and joins what it finds into one line.
 */
#include "services/AccountResponseText.h"

#include "services/JsonMembers.h"
#include "services/ServiceAnswer.h"

namespace
{

// The texts come from the service, inside its answers: they are depth-checked like any answer.
juce::var parsedObject (const juce::String& text)
{
    // Refused text becomes a void var, so the callers treat it like text that is not JSON.
    return ServiceAnswer::parseJson (text).value_or (juce::var());
}

juce::String tokenMemberOf (const juce::String& text)
{
    const auto parsed = parsedObject (text);
    if (JsonMembers::has (parsed, "access_token"))
        return parsed["access_token"].toString();
    if (JsonMembers::has (parsed, "token"))
        return parsed["token"].toString();
    return {};
}

juce::String refreshMemberOf (const juce::String& text)
{
    const auto parsed = parsedObject (text);
    return JsonMembers::has (parsed, "refresh_token") ? parsed["refresh_token"].toString() : juce::String();
}
} // namespace

juce::String normaliseAccessToken (const juce::String& token)
{
    static const juce::String prefix ("Bearer ");

    const auto leading = token.trimStart();
    // "  bearer abc " gives "abc"; a token without the prefix is only trimmed.
    const auto stripped = leading.startsWithIgnoreCase (prefix)
                              ? leading.fromFirstOccurrenceOf (prefix, false, true).trim()
                              : token.trim();

    if (!stripped.containsChar ('{'))
        return stripped;

    if (auto candidate = tokenMemberOf (stripped); candidate.isNotEmpty())
        return candidate;

    // Replacing the quotes would also alter an apostrophe inside a value, so this runs only after
    // the untouched text gave nothing.
    if (auto candidate = tokenMemberOf (stripped.replaceCharacter ('\'', '"')); candidate.isNotEmpty())
        return candidate;

    return stripped;
}

juce::String extractRefreshToken (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (!trimmed.containsChar ('{'))
        return {};

    if (auto found = refreshMemberOf (trimmed); found.isNotEmpty())
        return found;

    return refreshMemberOf (trimmed.replaceCharacter ('\'', '"'));
}

// Nested values are flattened before they are joined: {"email": ["taken", "short"]} becomes
// "email: taken, short".
juce::String flattenErrorValue (const juce::var& value)
{
    if (value.isString())
        return value.toString();

    if (auto* array = value.getArray())
    {
        juce::StringArray parts;
        for (const auto& element : *array)
            parts.add (flattenErrorValue (element));
        return parts.joinIntoString (", ");
    }

    if (auto* object = value.getDynamicObject())
    {
        juce::StringArray parts;
        for (const auto& property : object->getProperties())
        {
            const auto name = property.name.toString();
            const auto flattened = flattenErrorValue (property.value);
            parts.add (name.isNotEmpty() ? name + ": " + flattened : flattened);
        }
        return parts.joinIntoString ("; ");
    }

    return juce::JSON::toString (value, true);
}
