/*
 * Checks three address rules on plain strings, without any network: which addresses count as
 * secure, how a redirect's Location becomes a full address, and which origin an address belongs
 * to. Resolving keeps http and ftp targets as they are, so the result still has to pass isSecure
 * before it is fetched.
 */
#include "services/ServiceAddress.h"

#include <gtest/gtest.h>

TEST (ServiceAddress, OnlyAbsoluteHttpsAddressesWithAHostAreSecure)
{
    struct AddressCase
    {
        const char* address;
        bool secure;
    };
    // The scheme is matched in any case and must be followed by // and a host that is not empty; a
    // port or a user name alone is not enough. A backslash refuses the address because parsers
    // disagree on it: good.test\@evil.test can be read as either host. Spaces and line breaks are
    // refused as well.
    const AddressCase cases[] = {
        { "https://downloads.example.test/setup.exe", true },
        { "HTTPS://downloads.example.test/setup.exe?a=1", true },
        { "https://[::1]:8443/setup.exe", true },
        { "https://127.0.0.1:8443", true },
        { "http://downloads.example.test/setup.exe", false },
        { "ftp://downloads.example.test/setup.exe", false },
        { "https:///setup.exe", false },
        { "https://:443/setup.exe", false },
        { "https://user@/setup.exe", false },
        { "https://?x=1", false },
        { "https://", false },
        { "https:downloads.example.test/setup.exe", false },
        { "https://good.test\\@evil.test/setup.exe", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "/home/user/setup.exe", false },
        { "trueformeq/version/", false },
        { "--help", false },
        { "https://example.test/a b", false },
        { "https://example.test/a\nb", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ServiceAddress::isSecure (c.address), c.secure) << c.address;
}

TEST (ServiceAddress, LocationsResolveAgainstTheAddressThatAnswered)
{
    struct LocationCase
    {
        const char* current;
        const char* location;
        const char* resolved;
    };
    // A relative path replaces what follows the last slash of the current path, and the query does
    // not count: for /x/y?q=/1 the location z/ gives /x/z/. A lone query replaces only the old
    // query, and a leading // keeps only the scheme. An empty location resolves to an empty
    // string.
    const LocationCase cases[] = {
        { "https://a.test/x/y?q=1", "https://b.test/z", "https://b.test/z" },
        { "https://a.test/x/y", "http://a.test/z", "http://a.test/z" },
        { "https://a.test/x/y", "ftp://a.test/z", "ftp://a.test/z" },
        { "https://a.test/x/y", "//b.test/z", "https://b.test/z" },
        { "https://a.test:8443/x/y?q=1", "/z?r=2", "https://a.test:8443/z?r=2" },
        { "https://a.test/x/y?q=1", "?r=2", "https://a.test/x/y?r=2" },
        { "https://a.test/x/y?q=/1", "z/", "https://a.test/x/z/" },
        { "https://a.test", "z", "https://a.test/z" },
        { "https://a.test/x/", "  /z  ", "https://a.test/z" },
        { "https://a.test/x/", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ServiceAddress::resolve (c.current, c.location), c.resolved) << c.current << " + " << c.location;
}

TEST (ServiceAddress, OriginsNameSchemeHostAndDefaultedPort)
{
    EXPECT_EQ (ServiceAddress::originOf ("https://A.Test/x"), "https://a.test:443");
    EXPECT_EQ (ServiceAddress::originOf ("https://a.test:443/y?z"), "https://a.test:443");
    EXPECT_EQ (ServiceAddress::originOf ("https://user@a.test:8443/"), "https://a.test:8443");
    EXPECT_EQ (ServiceAddress::originOf ("http://a.test/"), "http://a.test:80");
    EXPECT_EQ (ServiceAddress::originOf ("https://[::1]:8443/"), "https://[::1]:8443");
    EXPECT_NE (ServiceAddress::originOf ("https://a.test/"), ServiceAddress::originOf ("https://a.test:8443/"));
    // Both sides have port 443 here, so the scheme alone sets the origins apart.
    EXPECT_NE (ServiceAddress::originOf ("https://a.test/"), ServiceAddress::originOf ("http://a.test:443/"));
    // An address without a host has the empty origin. Two such addresses would compare equal, so a
    // caller has to test for empty before it compares.
    EXPECT_EQ (ServiceAddress::originOf ("https:///x"), "");
    EXPECT_EQ (ServiceAddress::originOf ("relative/path"), "");
}
