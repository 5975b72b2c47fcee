#pragma once

// Asks the version service which release is current and reads the answer into one record; owns the
// rule that decides whether a release is newer than the running one. fetchLatestVersion blocks and
// runs on a task-pool thread; the comparison functions are pure and run anywhere.

#include <juce_core/juce_core.h>

#include <vector>

class VersionCheckService
{
public:
    /** One answer of the version service, copied by value between threads. */
    struct VersionInfo
    {
        juce::String currentVersion;
        juce::String releaseDate;
        juce::String releaseNotes; // lines joined with "\n"
        juce::String updateMessage{ "A new version is available!" };
        juce::String macDownloadUrl;
        juce::String macX86DownloadUrl;
        juce::String macAuv2DownloadUrl;
        juce::String macX86Auv2DownloadUrl;
        juce::String windowsDownloadUrl;
        bool forceUpdate = false;
        bool isValid = false;
    };

    /** The version of this build, against which offered releases are compared. */
    static const juce::String runningVersion;

    /** GETs base + "trueformeq/version/" over https, following redirects only within the
        service's origin, within a 30 s deadline. True with the record filled (isValid set); false
        with the record default and the error text set (an answer above 1 MiB or nested too deeply
        counts as invalid). Both outputs are reset first; never throws. With an empty or non-https
        base it fails at once without connecting. */
    static bool fetchLatestVersion (VersionInfo& info, juce::String& error, const juce::String& languageCode);
    static bool fetchLatestVersion (VersionInfo& info, juce::String& error, const juce::String& languageCode, const juce::String& baseUrl);

    /** Splits at every "." (empty fields count; empty text gives none), each field read as atol does. */
    static std::vector<long> splitVersionString (const juce::String& version);

    /** True when candidate is later than running, comparing zero-padded fields from the left. */
    static bool isNewerVersion (const juce::String& running, const juce::String& candidate);

    /** Reads a version-service answer (already parsed) into info; exposed for tests. */
    static void readVersionInfo (const juce::var& answer, const juce::String& languageCode, VersionInfo& info);
};
