/*
 * Asks the service for the current release, turns its JSON answer into a VersionInfo and compares
 * dotted version numbers. An answer passes the status, body, JSON shape and error member checks in
 * that order, and only then does readVersionInfo fill a record that is handed out as valid.
 * Nothing is kept between calls, so the outcome depends on the arguments, the service and the
 * current translations used for the error texts.
 */
#include "services/VersionCheckService.h"

#include "services/JsonMembers.h"

#include "services/ServiceAnswer.h"
#include "services/ServiceRequest.h"
#include "services/ServiceSettings.h"
#include "ui/locale/LocaleManager.h"

#include <cstdlib>
#include <exception>

namespace
{
constexpr int requestTimeoutMs = 30000;
constexpr int maxRedirects = 5;
// An answer with its release notes in seven languages stays well below this.
constexpr juce::int64 maxAnswerBytes = 1024 * 1024;
const juce::String versionPath{ "trueformeq/version/" };

juce::String translate (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

// JUCE's own test of a present property: it exists and is not a method.

juce::String pickNotes (const juce::var& notes, const juce::String& languageCode)
{
    // The caller's language when its entry is an array, else English's; plain texts give nothing.
    const auto arrayUnder = [&notes] (const juce::String& code) -> const juce::Array<juce::var>*
    {
        // The empty test comes first because a juce::Identifier must not be built from empty text.
        if (code.isEmpty() || !JsonMembers::has (notes, code))
            return nullptr;
        // The pointer leads into the caller's notes, so it holds only while they live; an entry
        // that is not an array gives null.
        return notes[juce::Identifier (code)].getArray();
    };

    // An empty array still counts as found: it gives empty notes and does not fall back to
    // English.
    const auto* lines = arrayUnder (languageCode);
    if (lines == nullptr)
        lines = arrayUnder ("en");
    if (lines == nullptr)
        return {};

    juce::StringArray joined;
    for (const auto& line : *lines)
        joined.add (line.toString());
    return joined.joinIntoString ("\n");
}
} // namespace

const juce::String VersionCheckService::runningVersion{ JucePlugin_VersionString };

// Does not reset info: notes, message and addresses whose object is missing keep the value they
// came with, so a fresh record keeps its default update message. The caller sets isValid.
void VersionCheckService::readVersionInfo (const juce::var& answer, const juce::String& languageCode, VersionInfo& info)
{
    info.currentVersion = JsonMembers::text (answer, "current_version");
    info.releaseDate = JsonMembers::text (answer, "release_date");

    if (JsonMembers::has (answer, "release_notes") && answer["release_notes"].isObject())
        info.releaseNotes = pickNotes (answer["release_notes"], languageCode);

    if (JsonMembers::has (answer, "update_message") && answer["update_message"].isObject())
    {
        const auto& messages = answer["update_message"];
        // Unlike the notes, presence alone decides here: an entry of the asked language that is
        // present but empty gives an empty message, not the English one.
        if (languageCode.isNotEmpty() && JsonMembers::has (messages, languageCode))
            info.updateMessage = messages[juce::Identifier (languageCode)].toString();
        else if (JsonMembers::has (messages, "en"))
            info.updateMessage = messages["en"].toString();
    }

    info.forceUpdate = JsonMembers::has (answer, "force_update") && static_cast<bool> (answer["force_update"]);

    if (JsonMembers::has (answer, "download_urls") && answer["download_urls"].isObject())
    {
        const auto& urls = answer["download_urls"];
        info.macDownloadUrl = JsonMembers::text (urls, "mac");
        info.macX86DownloadUrl = JsonMembers::text (urls, "macx86");
        info.macAuv2DownloadUrl = JsonMembers::text (urls, "mac_auv2");
        info.macX86Auv2DownloadUrl = JsonMembers::text (urls, "macx86_auv2");
        info.windowsDownloadUrl = JsonMembers::text (urls, "windows");
    }
}

bool VersionCheckService::fetchLatestVersion (VersionInfo& info, juce::String& error, const juce::String& languageCode)
{
    return fetchLatestVersion (info, error, languageCode, ServiceSettings::apiBaseUrl);
}

bool VersionCheckService::fetchLatestVersion (VersionInfo& info, juce::String& error, const juce::String& languageCode, const juce::String& baseUrl)
{
    info = {};
    error = {};

    try
    {
        // No service configured: nothing leaves the machine.
        if (baseUrl.isEmpty())
        {
            error = translate ("version_check_connection_failed");
            return false;
        }

        // Redirects stay on the service's own origin: the version answer decides which installer
        // is offered, so it comes from nowhere else.
        ServiceRequest request (juce::URL (baseUrl + versionPath),
                                { "Accept: application/json", requestTimeoutMs, maxRedirects, {}, ServiceRequest::RedirectScope::sameOrigin });

        if (!request.open())
        {
            error = translate ("version_check_connection_failed");
            return false;
        }

        const auto status = request.getStatusCode();
        if (status < 200 || status > 299)
        {
            // The status is appended directly, so any space before the number must come from the
            // translated text.
            error = translate ("version_check_service_error") + juce::String (status);
            return false;
        }

        const auto body = request.readBody (maxAnswerBytes);
        if (body.outcome == ServiceRequest::Body::Outcome::interrupted)
        {
            error = translate ("version_check_connection_failed");
            return false;
        }

        // Too large or too deeply nested: refused unparsed, like an answer that is not JSON.
        const auto parsed = ServiceAnswer::parseJson (body);
        // A refused parse becomes a void var and so ends in the same branch as a wrong shape.
        // Arrays are ruled out separately because a JUCE array var also answers true to isObject.
        const auto answer = parsed.value_or (juce::var());
        if (!answer.isObject() || answer.isArray())
        {
            error = translate ("version_check_invalid_response");
            return false;
        }

        // An error member fails the check even under a 2xx status, and its text is passed on
        // untranslated.
        if (JsonMembers::has (answer, "error"))
        {
            error = answer["error"].toString();
            return false;
        }

        // Filled aside and copied out at the end, so info never holds a half-read answer marked
        // valid.
        VersionInfo filled;
        readVersionInfo (answer, languageCode, filled);
        filled.isValid = true;
        info = filled;
        return true;
    }
    catch (const std::exception& e)
    {
        info = {};
        error = translate ("version_check_exception") + juce::String (e.what());
        return false;
    }
    catch (...)
    {
        info = {};
        error = translate ("version_check_exception");
        return false;
    }
}

std::vector<long> VersionCheckService::splitVersionString (const juce::String& version)
{
    std::vector<long> fields;
    if (version.isEmpty())
        return fields;

    // "1..2" gives 1, 0, 2 and "1." gives 1, 0. Since atol stops at the first character that is no
    // digit, "3-beta" reads as 3 and "v2" as 0.
    const auto text = version.toStdString();
    std::size_t start = 0;
    for (;;)
    {
        const auto dot = text.find ('.', start);
        const auto token = text.substr (start, dot == std::string::npos ? std::string::npos : dot - start);
        fields.push_back (std::atol (token.c_str()));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return fields;
}

bool VersionCheckService::isNewerVersion (const juce::String& running, const juce::String& candidate)
{
    auto a = splitVersionString (running);
    auto b = splitVersionString (candidate);
    // Padding makes "1.2" equal to "1.2.0", so neither is newer. Fields compare as numbers, not
    // text: from "1.9" to "1.10" the second field decides, 10 over 9. An empty candidate becomes
    // all zeros.
    const auto length = std::max (a.size(), b.size());
    a.resize (length, 0);
    b.resize (length, 0);

    for (std::size_t i = 0; i < length; ++i)
    {
        if (b[i] > a[i])
            return true;
        if (b[i] < a[i])
            return false;
    }
    return false;
}
