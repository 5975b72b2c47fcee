/*
 * Judges, resolves and compares service addresses by cutting their text by hand. schemeOf feeds
 * authorityOf, whose host and port decide isSecure and originOf; resolve builds a redirect's
 * target from the current address. Failure is an empty string or false throughout, and resolve
 * does not judge its own result, so a caller must pass that to isSecure before using it.
 */
#include "services/ServiceAddress.h"

namespace
{
const juce::String secureScheme{ "https://" };

bool hasControlCharacters (const juce::String& text)
{
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

/** The scheme of an address ("" when it has none): letters, digits, "+", "-" or "." up to ":". */
juce::String schemeOf (const juce::String& address)
{
    const auto colon = address.indexOfChar (':');
    // Covers both a missing colon (-1) and a leading one (0).
    if (colon <= 0 || !juce::CharacterFunctions::isLetter (address[0]))
        return {};
    const auto scheme = address.substring (0, colon);
    // A slash before the colon rules a scheme out, so the relative path "a/b:c" has none, while
    // "host:80" reads as scheme "host".
    return scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") ? scheme.toLowerCase() : juce::String();
}

struct Authority
{
    juce::String scheme, host, port;
};

/** Scheme, host and port of "scheme://[user@]host[:port]/…", read by hand: the framework's parser
    takes "https:///x" to name host "x". */
Authority authorityOf (const juce::String& address)
{
    Authority parts;
    parts.scheme = schemeOf (address);
    const auto rest = address.substring (parts.scheme.length() + 1);
    if (parts.scheme.isEmpty() || !rest.startsWith ("//"))
        return {};

    const auto authority = rest.substring (2).upToFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    const auto hostAndPort = authority.fromLastOccurrenceOf ("@", false, false);
    if (hostAndPort.startsWithChar ('['))
    {
        // The brackets stay in the host, which keeps the colons of an IPv6 address from being
        // taken for the port: "[::1]:8443" gives "[::1]" and "8443".
        parts.host = hostAndPort.upToFirstOccurrenceOf ("]", true, false);
        parts.port = hostAndPort.fromFirstOccurrenceOf ("]", false, false).fromFirstOccurrenceOf (":", false, false);
    }
    else
    {
        parts.host = hostAndPort.upToFirstOccurrenceOf (":", false, false);
        parts.port = hostAndPort.fromFirstOccurrenceOf (":", false, false);
    }
    // Emptying the host is how a malformed authority fails: isSecure then returns false and
    // originOf an empty string.
    if (parts.host == "[]" || authority.containsChar ('\\'))
        parts.host = {};
    return parts;
}

/** The address up to, not including, its query or fragment. */
juce::String withoutQuery (const juce::String& address)
{
    return address.upToFirstOccurrenceOf ("#", false, false).upToFirstOccurrenceOf ("?", false, false);
}
} // namespace

bool ServiceAddress::isSecure (const juce::String& address)
{
    if (!address.startsWithIgnoreCase (secureScheme) || hasControlCharacters (address) || address.containsAnyOf (" \t"))
        return false;
    return authorityOf (address).host.isNotEmpty();
}

juce::String ServiceAddress::resolve (const juce::String& current, const juce::String& location)
{
    const auto target = location.trim();
    if (target.isEmpty())
        return {};
    if (schemeOf (target).isNotEmpty())
        return target;

    // The query goes first, since a slash inside it would otherwise count as part of the path
    // below.
    const auto base = withoutQuery (current);
    const auto scheme = schemeOf (base);
    if (target.startsWith ("//"))
        return scheme + ":" + target;

    // scheme://authority, then the path.
    const auto afterScheme = base.substring (scheme.length() + 3);
    const auto pathStart = afterScheme.indexOfChar ('/');
    const auto root = base.substring (0, scheme.length() + 3 + (pathStart < 0 ? afterScheme.length() : pathStart));
    const auto path = pathStart < 0 ? juce::String ("/") : afterScheme.substring (pathStart);

    if (target.startsWithChar ('/'))
        return root + target;
    if (target.startsWithChar ('?'))
        return root + path + target;
    return root + path.upToLastOccurrenceOf ("/", true, false) + target;
}

juce::String ServiceAddress::originOf (const juce::String& address)
{
    const auto parts = authorityOf (address);
    if (parts.host.isEmpty())
        return {};
    auto port = parts.port;
    if (port.isEmpty())
        port = parts.scheme == "https" ? "443" : (parts.scheme == "http" ? "80" : "");
    return parts.scheme + "://" + parts.host.toLowerCase() + ":" + port;
}
