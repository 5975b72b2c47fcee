#include "presets/PresetFiles.h"

#include <array>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
constexpr int uuidLength = 36;
constexpr int uuidByteCount = 16;

juce::String collapseDoubleSpaces (juce::String text)
{
    while (text.contains ("  "))
        text = text.replace ("  ", " ");
    return text;
}

juce::Random& threadRandom()
{
    thread_local juce::Random random = []
    {
        juce::Random seeded;
        seeded.setSeedRandomly();
        return seeded;
    }();
    return random;
}

bool isHyphenPosition (int index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}
} // namespace

juce::String sanitisePresetName (const juce::String& name)
{
    auto text = name.trim();
    if (text.isEmpty())
        return "Preset";

    text = text.replaceCharacters ("\t\r\n", "   ");
    text = text.replaceCharacters ("\\/:*?\"<>|", "_________");
    text = collapseDoubleSpaces (text).trim();
    return text.isEmpty() ? juce::String ("Preset") : text;
}

juce::String makePresetFileName (const juce::String& name, const juce::String& uuid)
{
    return sanitisePresetName (name) + " [id=" + uuid + "].xml";
}

juce::String presetDisplayName (const juce::String& text)
{
    const auto start = text.lastIndexOf (" [id=");
    if (start >= 0 && text.endsWithChar (']'))
        return text.substring (0, start);
    return text;
}

juce::String generatePresetUuid()
{
    auto& random = threadRandom();
    std::array<juce::uint8, uuidByteCount> bytes{};
    for (auto& byte : bytes)
        byte = (juce::uint8) random.nextInt (256);

    bytes[6] = (juce::uint8) ((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = (juce::uint8) ((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant

    juce::String uuid;
    uuid.preallocateBytes (uuidLength + 1);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uuid << '-';
        uuid << juce::String::toHexString (bytes[i]).paddedLeft ('0', 2);
    }
    return uuid;
}

bool isValidUuid (const juce::String& text)
{
    if (text.length() != uuidLength)
        return false;

    for (int i = 0; i < uuidLength; ++i)
    {
        const auto c = text[i];
        if (isHyphenPosition (i) ? c != '-' : juce::CharacterFunctions::getHexDigitValue (c) < 0)
            return false;
    }
    return true;
}

bool isRegularPresetFile (const juce::File& file)
{
    if (file == juce::File())
        return false;

    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), error);
}

std::vector<juce::File> listPresetXmlFiles (const juce::File& folder)
{
    std::vector<juce::File> files;
    const auto folderPath = folder.getFullPathName();
    if (folderPath.isEmpty())
        return files;

    DIR* const directory = opendir (folderPath.toRawUTF8());
    if (directory == nullptr)
        return files;

    static constexpr char suffix[] = ".xml";
    constexpr auto suffixLength = sizeof (suffix) - 1;
    const auto directoryFd = dirfd (directory);
    while (const auto* entry = readdir (directory))
    {
        const auto* name = entry->d_name;
        const auto length = std::strlen (name);
        if (length < suffixLength || std::memcmp (name + length - suffixLength, suffix, suffixLength) != 0)
            continue;

        auto regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            struct stat info
            {
            };
            regular = fstatat (directoryFd, name, &info, 0) == 0 && S_ISREG (info.st_mode);
        }
        if (regular)
            files.emplace_back (folderPath + "/" + juce::String::fromUTF8 (name));
    }
    closedir (directory);
    return files;
}

std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
{
    if (!isRegularPresetFile (file))
        return {};
    return juce::parseXML (file);
}

juce::String resolvePresetUuid (const juce::File& file, const juce::String& candidateUuid)
{
    if (isValidUuid (candidateUuid))
        return candidateUuid;

    if (const auto xml = readPresetXml (file))
        if (const auto stored = xml->getStringAttribute ("preset_uuid"); isValidUuid (stored))
            return stored;

    return generatePresetUuid();
}

int nextPresetVersion (const juce::File& file)
{
    if (const auto xml = readPresetXml (file))
        return xml->getIntAttribute ("version", 0) + 1;
    return 1;
}

juce::String presetTimestampNow()
{
    return juce::Time::getCurrentTime().toISO8601 (true);
}

juce::File findPresetFileByName (const juce::File& folder, const juce::String& name)
{
    if (!folder.isDirectory())
        return {};

    for (const auto& file : listPresetXmlFiles (folder))
        if (const auto xml = readPresetXml (file))
            if (xml->getStringAttribute ("name") == name)
                return file;

    return {};
}

juce::String normalisePresetGroupId (const juce::String& groupKey)
{
    static const std::unordered_map<juce::String, juce::String> keys{
        { "ovel_pass1_l1", "OVEL_PASS1_L1" },
        { "ovel_pass1_l2", "OVEL_PASS1_L2" },
        { "simple_l1", "SIMPLE_L1" },
        { "simple_l2", "SIMPLE_L2" },
        { "standard_l1", "STANDARD_L1" },
        { "standard_l2", "STANDARD_L2" },
        { "enhanced_l1", "ENHANCED_L1" },
        { "enhanced_l2", "ENHANCED_L2" },
        { "soft_column", "SOFT_COLUMN" },
        { "global", "GLOBAL_COLUMN" },
        { "multiband", "MULTIBAND_COLUMN" },
        { "safety", "SAFETY_COLUMN" },
        { "drive_reduction", "DRIVE_REDUCTION" },
        { "meter_container", "METER_CONTAINER" },
    };

    if (const auto found = keys.find (groupKey); found != keys.end())
        return found->second;
    return groupKey.toUpperCase();
}

bool isPostDspEqGroup (const juce::String& text)
{
    return text.toUpperCase() == "POSTDSPEQ";
}

ParameterGroupDefinition findPresetGroup (const juce::String& groupId)
{
    if (const auto found = parameterGroupDefinitions.find (groupId.toUpperCase()); found != parameterGroupDefinitions.end())
        return found->second;

    // Unknown groups carry every parameter. Without even that entry there is nothing to offer:
    // an empty definition, which every caller treats as "no parameters", rather than a throw.
    if (const auto fullState = parameterGroupDefinitions.find ("FULL_STATE"); fullState != parameterGroupDefinitions.end())
        return fullState->second;
    return {};
}

const LimiterSlotParameterMap& getLimiterSlotParameterMap()
{
    static const LimiterSlotParameterMap map = []
    {
        // clang-format off
        static constexpr const char* pairs[][2] = {
            { "typeLimiter1Slot1", "typeLimiter2Slot1" },
            { "attackLimiter1Slot1", "attackLimiter2Slot1" },
            { "releaseLimiter1Slot1", "releaseLimiter2Slot1" },
            { "lookaheadLimiter1Slot1", "lookaheadLimiter2Slot1" },
            { "maxFilterCutoffLimiter1Slot1", "maxFilterCutoffLimiter2Slot1" },
            { "maxFilterSlopeLimiter1Slot1", "maxFilterSlopeLimiter2Slot1" },
            { "maxFilterEnableLimiter1Slot1", "maxFilterEnableLimiter2Slot1" },
            { "attackSimpleLimiter1Slot1", "attackSimpleLimiter2Slot1" },
            { "releaseSimpleLimiter1Slot1", "releaseSimpleLimiter2Slot1" },
            { "lookaheadSimpleLimiter1Slot1", "lookaheadSimpleLimiter2Slot1" },
            { "kneeWidthSimpleLimiter1Slot1", "kneeWidthSimpleLimiter2Slot1" },
            { "makeupGainSimpleLimiter1Slot1", "makeupGainSimpleLimiter2Slot1" },
            { "standardLookaheadL1S1", "standardLookaheadL2S1" },
            { "standardAttackL1S1", "standardAttackL2S1" },
            { "standardReleaseL1S1", "standardReleaseL2S1" },
            { "standardSmoothAmountL1S1", "standardSmoothAmountL2S1" },
            { "standardAutoEnvTransL1S1", "standardAutoEnvTransL2S1" },
            { "standardAutoEnvEnabledL1S1", "standardAutoEnvEnabledL2S1" },
            { "standardAutoReleaseEnabledL1S1", "standardAutoReleaseEnabledL2S1" },
            { "standardAutoEnvModeL1S1", "standardAutoEnvModeL2S1" },
            { "enhancedLookaheadL1S1", "enhancedLookaheadL2S1" },
            { "enhancedAttackL1S1", "enhancedAttackL2S1" },
            { "enhancedReleaseL1S1", "enhancedReleaseL2S1" },
            { "enhancedBiquadCutoffL1S1", "enhancedBiquadCutoffL2S1" },
            { "enhancedRunningAvgSizeL1S1", "enhancedRunningAvgSizeL2S1" },
            { "enhancedRunningAvgWeightL1S1", "enhancedRunningAvgWeightL2S1" },
            { "enhancedMaxFilterLengthL1S1", "enhancedMaxFilterLengthL2S1" },
            { "enhancedMaxFilterHoldL1S1", "enhancedMaxFilterHoldL2S1" },
        };
        // Second-pass ids that have no first-pass counterpart.
        static constexpr const char* pass2Only[] = {
            "enabledSimpleLimiter2Slot1", "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
            "standardThresholdL2S1", "enhancedThresholdL2S1"
        };
        // clang-format on

        LimiterSlotParameterMap tables;
        for (const auto& pair : pairs)
        {
            tables.pass1ToPass2.emplace (pair[0], pair[1]);
            tables.pass2ToPass1.emplace (pair[1], pair[0]);
        }
        for (const auto* id : pass2Only)
            tables.pass2ToPass1.emplace (id, juce::String());
        return tables;
    }();
    return map;
}

bool writeParameterValueAttribute (const juce::AudioProcessorParameter* parameter,
                                   const juce::String& attributeName,
                                   juce::XmlElement* element)
{
    if (parameter == nullptr || element == nullptr)
        return false;

    if (dynamic_cast<const juce::AudioParameterBool*> (parameter) != nullptr)
        element->setAttribute (attributeName, parameter->getValue() >= 0.5f ? 1 : 0);
    else if (const auto* floating = dynamic_cast<const juce::AudioParameterFloat*> (parameter))
        element->setAttribute (attributeName, (double) floating->get());
    else if (const auto* integer = dynamic_cast<const juce::AudioParameterInt*> (parameter))
        element->setAttribute (attributeName, integer->get());
    else if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter))
        element->setAttribute (attributeName, choice->getIndex());
    else
        return false;

    return true;
}
