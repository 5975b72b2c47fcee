/*
 * Defines the shared names and addresses, some as fixed text and the rest from TRUEFORM_SETTING_
 * macros. The header must stay included: its extern declarations give these constants external
 * linkage, which const objects at namespace scope otherwise lack. They are built during static
 * initialisation, whose order between source files is not fixed, so another file's static
 * initialiser must not read them.
 */
#include "services/ServiceSettings.h"

#include "ServiceSettingsValues.h"

namespace ServiceSettings
{
const juce::String studioAppName{ "OVEL Studio" };
const juce::String studioAppVersion{ "1.0.0" };
const juce::String studioPresetRoot{ "C:/ProgramData/Velmora/shared/preset/Ovel" };
// Spells out studioPresetRoot again instead of deriving from it, so a change to that root has to
// be made here too.
const juce::String studioAutoPresetFolder{ "C:/ProgramData/Velmora/shared/preset/Ovel/full/User/AUTO" };
const juce::String referencesFolderName{ "References" };
const juce::String resourcesFolderName{ "Resources" };
const juce::String referenceIndexFileName{ "reference_documents.json" };
const juce::String generatedSlotA{ "AI_A" };
const juce::String generatedSlotB{ "AI_B" };
const juce::String automaticSlotA{ "AUTO_A" };
const juce::String automaticSlotB{ "AUTO_B" };
// The extensions carry their dot, so they are appended to a bare name directly.
const juce::String yamlExtension{ ".yaml" };
const juce::String csvExtension{ ".csv" };
const juce::String jsonExtension{ ".json" };
const juce::String makerDisplayName{ "Velmora Audio" };
const juce::String contactEmail{ TRUEFORM_SETTING_CONTACT_EMAIL };
const juce::String publisherName{ "Velmora Audio" };
const juce::String webSiteUrl{ TRUEFORM_SETTING_WEB_SITE_URL };
const juce::String chatCompletionsUrl{ TRUEFORM_SETTING_CHAT_COMPLETIONS_URL };
const juce::String apiBaseUrl{ TRUEFORM_SETTING_API_BASE_URL };
const juce::String signInClientId{ TRUEFORM_SETTING_SIGN_IN_CLIENT_ID };
const juce::String productPageUrl{ TRUEFORM_SETTING_PRODUCT_PAGE_URL };
const juce::String generatedContentLabel{ "AI Generated" };

const juce::String communityInviteUrl{ TRUEFORM_SETTING_COMMUNITY_INVITE_URL };
const juce::String onlineManualUrl{ TRUEFORM_SETTING_ONLINE_MANUAL_URL };
} // namespace ServiceSettings
