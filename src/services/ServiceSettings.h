#pragma once

// Names and addresses the online services and the product family's applications share. Each is
// made once at start-up and never changes; reading them needs no lock. Addresses of remote
// services, the contact address and the sign-in client id are settings of the build (CMake cache
// variables, empty by default): while apiBaseUrl is empty no request leaves the machine.

#include <juce_core/juce_core.h>

namespace ServiceSettings
{
extern const juce::String studioAppName;
extern const juce::String studioAppVersion;
extern const juce::String studioPresetRoot;
extern const juce::String studioAutoPresetFolder;
extern const juce::String referencesFolderName;
extern const juce::String resourcesFolderName;
extern const juce::String referenceIndexFileName;
extern const juce::String generatedSlotA;
extern const juce::String generatedSlotB;
extern const juce::String automaticSlotA;
extern const juce::String automaticSlotB;
extern const juce::String yamlExtension;
extern const juce::String csvExtension;
extern const juce::String jsonExtension;
extern const juce::String makerDisplayName;
extern const juce::String contactEmail;
extern const juce::String publisherName;
extern const juce::String webSiteUrl;
extern const juce::String chatCompletionsUrl;
/** Base address of the account and version service: an https:// address ending with "/", or
    empty (no service). Request paths appended to it never begin with "/". */
extern const juce::String apiBaseUrl;
extern const juce::String signInClientId;
extern const juce::String productPageUrl;
extern const juce::String generatedContentLabel;

// Further settings of the build, read by the account panel and the manual window.
extern const juce::String communityInviteUrl;
extern const juce::String onlineManualUrl;
} // namespace ServiceSettings
