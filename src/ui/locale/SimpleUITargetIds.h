/*
 * Defines 480 element names as inline strings and collects their addresses in allIds, so that code
 * can look up one id by constant or walk them all. Being inline, each string is one object for the
 * whole program, and an address taken in one translation unit equals that taken in another. A
 * constant is named after its id, in camel case without the dots. Adding an id takes three edits:
 * the definition, its pointer at the same place in allIds, and the array size. Raising the size
 * without adding the pointer leaves a null at the end. The strings are constructed during static
 * initialisation, so other static initialisers should not rely on them.
 */
#pragma once

// Stable names of the elements of the phone-style layout ("simple."), the hearing-test screens
// ("sondrel.") and the onboarding flow ("onboarding."), kept apart from the desktop editor's ids.
// Constants only, readable from any thread.

#include <juce_core/juce_core.h>

#include <array>

namespace SimpleUITargetIds
{
// Starts the 56 "simple.panel." ids, at indexes 0 to 55 of allIds. The index of an id is its
// distance from this definition. Ids of this family have three segments: the family, the kind of
// element and one camel-case name without further dots.
inline const juce::String simplePanelMobile { "simple.panel.mobile" };
inline const juce::String simplePanelTopBar { "simple.panel.topBar" };
inline const juce::String simplePanelScrollHost { "simple.panel.scrollHost" };
inline const juce::String simplePanelStage { "simple.panel.stage" };
inline const juce::String simplePanelTopSafe { "simple.panel.topSafe" };
inline const juce::String simplePanelBottomSafe { "simple.panel.bottomSafe" };
// This id is also the beginning of the next two, which go on without a dot. Compare whole strings:
// startsWith on "simple.panel.playerHome" accepts playerHomeHero and playerHomeAudioSetup as well.
inline const juce::String simplePanelPlayerHome { "simple.panel.playerHome" };
inline const juce::String simplePanelPlayerHomeHero { "simple.panel.playerHomeHero" };
inline const juce::String simplePanelPlayerHomeAudioSetup { "simple.panel.playerHomeAudioSetup" };
// Ids that share a stem are not always neighbours. Three "simple.panel.dsp" ids stand here and
// four more follow after the module sheet, so collecting the seven takes a walk over the table and
// not a fixed range.
inline const juce::String simplePanelDspTop { "simple.panel.dspTop" };
inline const juce::String simplePanelDspMain { "simple.panel.dspMain" };
inline const juce::String simplePanelDspControls { "simple.panel.dspControls" };
// The five "simple.panel.sound" ids are contiguous, at indexes 12 to 16.
inline const juce::String simplePanelSoundIntro { "simple.panel.soundIntro" };
inline const juce::String simplePanelSoundResponse { "simple.panel.soundResponse" };
inline const juce::String simplePanelSoundModules { "simple.panel.soundModules" };
inline const juce::String simplePanelSoundLearn { "simple.panel.soundLearn" };
inline const juce::String simplePanelSoundProfiles { "simple.panel.soundProfiles" };
// The stem "moduleSheet" recurs under other kinds, in "simple.button.moduleSheetClose" and
// "simple.state.moduleSheetOpen". The second segment is what tells the panel, its button and its
// state apart, so it cannot be dropped when an id is shortened for display or logging.
inline const juce::String simplePanelModuleSheet { "simple.panel.moduleSheet" };
inline const juce::String simplePanelDspExpand { "simple.panel.dspExpand" };
inline const juce::String simplePanelDspAdvancedPage { "simple.panel.dspAdvancedPage" };
inline const juce::String simplePanelDspCrossfeedPage { "simple.panel.dspCrossfeedPage" };
// A case-sensitive search for "crossfeed" finds this id but not "simple.panel.dspCrossfeedPage"
// just before it, where the word stands inside the camel-case name and has a capital.
inline const juce::String simplePanelCrossfeedControls { "simple.panel.crossfeedControls" };
inline const juce::String simplePanelDspAdaptDrivePage { "simple.panel.dspAdaptDrivePage" };
// The shortest of the "simple.panel.player" ids: four longer ones begin with the same text
// (playerHome, playerHomeHero, playerHomeAudioSetup and playerLibraryPage), so only an equality
// test singles this one out.
inline const juce::String simplePanelPlayer { "simple.panel.player" };
inline const juce::String simplePanelDevices { "simple.panel.devices" };
inline const juce::String simplePanelHearing { "simple.panel.hearing" };
inline const juce::String simplePanelAccount { "simple.panel.account" };
inline const juce::String simplePanelPreview { "simple.panel.preview" };
inline const juce::String simplePanelNowPlaying { "simple.panel.nowPlaying" };
inline const juce::String simplePanelQueue { "simple.panel.queue" };
// Four other ids begin with this text: libraryLanding beside it, and librarySheet with its two
// pages further down. A prefix test meant for this panel would take in the sheet as well.
inline const juce::String simplePanelLibrary { "simple.panel.library" };
inline const juce::String simplePanelLibraryLanding { "simple.panel.libraryLanding" };
// Also the beginning of "simple.panel.playlistDetail", which is a separate id and not a child:
// children are not marked by a dot in the "simple." family.
inline const juce::String simplePanelPlaylist { "simple.panel.playlist" };
inline const juce::String simplePanelPlaylistDetail { "simple.panel.playlistDetail" };
inline const juce::String simplePanelSettings { "simple.panel.settings" };
// The same audio settings appear under four stems: this one, nativeAudioSettings,
// "sondrel.audioSettings." and "onboarding.audioSettings.". The viewport and device selector are
// panels here, while the five inputs stand under "simple.control.". The other two families keep
// the whole set together under one dotted stem.
inline const juce::String simplePanelAudioSettings { "simple.panel.audioSettings" };
// The two audioDevices ids stand between audioSettings and its viewport, so the audioSettings
// panels are not a contiguous range either. The stems differ in their last word only, Devices
// against Settings.
inline const juce::String simplePanelAudioDevicesSheet { "simple.panel.audioDevicesSheet" };
inline const juce::String simplePanelAudioDevicesOutputSection { "simple.panel.audioDevicesOutputSection" };
inline const juce::String simplePanelAudioSettingsViewport { "simple.panel.audioSettingsViewport" };
inline const juce::String simplePanelAudioSettingsDeviceSelector { "simple.panel.audioSettingsDeviceSelector" };
// The native set has a dialog id of its own, whereas the plain set uses
// "simple.panel.audioSettings" itself for the outer element. Swapping one stem for the other
// therefore maps the viewport and the device selector, but not the outermost id.
inline const juce::String simplePanelNativeAudioSettingsDialog { "simple.panel.nativeAudioSettingsDialog" };
inline const juce::String simplePanelNativeAudioSettingsViewport { "simple.panel.nativeAudioSettingsViewport" };
inline const juce::String simplePanelNativeAudioSettingsDeviceSelector { "simple.panel.nativeAudioSettingsDeviceSelector" };
// Elements with the stem "librarySheet" are spread over four kinds: three panels here, then
// buttons, controls and one state. To find them all, look for the stem in the third segment and
// not for one full prefix.
inline const juce::String simplePanelLibrarySheet { "simple.panel.librarySheet" };
inline const juce::String simplePanelLibrarySheetPresets { "simple.panel.librarySheetPresets" };
inline const juce::String simplePanelLibrarySheetProfiles { "simple.panel.librarySheetProfiles" };
inline const juce::String simplePanelDeviceCardList { "simple.panel.deviceCardList" };
inline const juce::String simplePanelSearch { "simple.panel.search" };
inline const juce::String simplePanelPlayerLibraryPage { "simple.panel.playerLibraryPage" };
// Capitals are kept as written in the string, so this is "postDSPEQ", while the ids above write
// "dsp" in lower case at the start of a segment. juce::String compares case-sensitively, and
// "postDspEq" would match nothing.
inline const juce::String simplePanelPostDSPEQPage { "simple.panel.postDSPEQPage" };
// Its companions are "simple.button.profilePopupClose", "simple.control.profilePopupSelection" and
// "simple.state.profilePopupSlot".
inline const juce::String simplePanelProfilePopup { "simple.panel.profilePopup" };
// The page and the panel after it are two ids, at indexes 51 and 52, although both are of the kind
// "panel". Only the ending, Page or Panel, separates them.
inline const juce::String simplePanelFilterGraphPage { "simple.panel.filterGraphPage" };
inline const juce::String simplePanelFilterGraphPanel { "simple.panel.filterGraphPanel" };
inline const juce::String simplePanelDiagnosticsPage { "simple.panel.diagnosticsPage" };
inline const juce::String simplePanelWarmupOverlay { "simple.panel.warmupOverlay" };
// Last of the panels, at index 55. A panel id added after it moves each later entry by one, so the
// first button would go from 56 to 57. Keep ids and not indexes wherever a reference has to last.
inline const juce::String simplePanelTabBar { "simple.panel.tabBar" };
// Starts the 98 "simple.button." ids, at indexes 56 to 153. An action on a panel has its own id
// here, built from the panel's stem and the action, as in audioSettings plus Close.
inline const juce::String simpleButtonAudioSettingsClose { "simple.button.audioSettingsClose" };
inline const juce::String simpleButtonBypass { "simple.button.bypass" };
// Five module buttons in a row, at indexes 58 to 62. The prefix "simple.button.module" also
// matches moduleSheetClose after them, so a scan for modules by prefix returns six ids and has to
// leave that one out.
inline const juce::String simpleButtonModuleHearingEssentials { "simple.button.moduleHearingEssentials" };
inline const juce::String simpleButtonModuleAdvancedHearing { "simple.button.moduleAdvancedHearing" };
// Spelled "AdaptiveDrive" here and "adaptDrive" or "AdaptDrive" in the other ids of that stem. A
// search for either short form misses this button.
inline const juce::String simpleButtonModuleAdaptiveDrive { "simple.button.moduleAdaptiveDrive" };
inline const juce::String simpleButtonModuleCrossfeed { "simple.button.moduleCrossfeed" };
inline const juce::String simpleButtonModuleTrueformEQ { "simple.button.moduleTrueformEQ" };
inline const juce::String simpleButtonModuleSheetClose { "simple.button.moduleSheetClose" };
inline const juce::String simpleButtonCrossfeedEnable { "simple.button.crossfeedEnable" };
// One id for each preset, at indexes 65 to 67, and none for the choice as a whole. A further
// preset would need its own constant, its own pointer in allIds and a larger array size.
inline const juce::String simpleButtonCrossfeedPresetNatural { "simple.button.crossfeedPresetNatural" };
inline const juce::String simpleButtonCrossfeedPresetMoyish { "simple.button.crossfeedPresetMoyish" };
inline const juce::String simpleButtonCrossfeedPresetDefaultOld { "simple.button.crossfeedPresetDefaultOld" };
// Enable, Commit and Reset are buttons, while the four values with the same stem are under
// "simple.control.adaptDrive". Both prefixes are needed to cover the set.
inline const juce::String simpleButtonAdaptDriveEnable { "simple.button.adaptDriveEnable" };
inline const juce::String simpleButtonAdaptDriveCommit { "simple.button.adaptDriveCommit" };
inline const juce::String simpleButtonAdaptDriveReset { "simple.button.adaptDriveReset" };
inline const juce::String simpleButtonDspAI { "simple.button.dspAI" };
// The three moods and their save targets come in the same order, four places apart: moodSmooth is
// at index 72 and moodSaveToSmooth at 76, moodBalanced at 73 and 77, moodAggressive at 74 and 78.
// Keep both runs in step when a mood is added.
inline const juce::String simpleButtonMoodSmooth { "simple.button.moodSmooth" };
inline const juce::String simpleButtonMoodBalanced { "simple.button.moodBalanced" };
inline const juce::String simpleButtonMoodAggressive { "simple.button.moodAggressive" };
// Beginning of the three moodSaveTo ids below, yet a button in its own right. A prefix test for
// the save targets has to include "To", as in "simple.button.moodSaveTo".
inline const juce::String simpleButtonMoodSave { "simple.button.moodSave" };
inline const juce::String simpleButtonMoodSaveToSmooth { "simple.button.moodSaveToSmooth" };
inline const juce::String simpleButtonMoodSaveToBalanced { "simple.button.moodSaveToBalanced" };
inline const juce::String simpleButtonMoodSaveToAggressive { "simple.button.moodSaveToAggressive" };
// Starts nine "simple.button.playerHome" ids, at indexes 79 to 87. The panel family uses the same
// stem, so "playerHome" without the kind does not say whether a button or a panel is meant.
inline const juce::String simpleButtonPlayerHomeAskAI { "simple.button.playerHomeAskAI" };
inline const juce::String simpleButtonPlayerHomeAIBalance { "simple.button.playerHomeAIBalance" };
inline const juce::String simpleButtonPlayerHomeLearn { "simple.button.playerHomeLearn" };
inline const juce::String simpleButtonPlayerHomeCurrentSound { "simple.button.playerHomeCurrentSound" };
inline const juce::String simpleButtonPlayerHomeSondrel { "simple.button.playerHomeSondrel" };
inline const juce::String simpleButtonPlayerHomeHearing { "simple.button.playerHomeHearing" };
inline const juce::String simpleButtonPlayerHomeCrossfeed { "simple.button.playerHomeCrossfeed" };
inline const juce::String simpleButtonPlayerHomeHeadphoneEQ { "simple.button.playerHomeHeadphoneEQ" };
inline const juce::String simpleButtonPlayerHomePlayPause { "simple.button.playerHomePlayPause" };
// The "simple.button.player" ids fall into three runs: the nine playerHome ones above, five here,
// and four more after the tabs. A prefix test without "Home" returns all 18.
inline const juce::String simpleButtonPlayerNowPlaying { "simple.button.playerNowPlaying" };
inline const juce::String simpleButtonPlayerAudioDevices { "simple.button.playerAudioDevices" };
inline const juce::String simpleButtonPlayerAdd { "simple.button.playerAdd" };
inline const juce::String simpleButtonPlayerQueue { "simple.button.playerQueue" };
inline const juce::String simpleButtonPlayerLibrary { "simple.button.playerLibrary" };
// Two of the three topBar buttons; topBarSync stands further down, after the settings buttons.
// Their panel is "simple.panel.topBar".
inline const juce::String simpleButtonTopBarBack { "simple.button.topBarBack" };
inline const juce::String simpleButtonTopBarDevices { "simple.button.topBarDevices" };
// Belongs to the stem "library", not "librarySheet". The sheet has a search button of its own,
// librarySheetSearch, and the two query controls are separate in the same way, so a test that
// drives one search does not touch the ids of the other.
inline const juce::String simpleButtonLibrarySearch { "simple.button.librarySearch" };
inline const juce::String simpleButtonLibraryFilter { "simple.button.libraryFilter" };
inline const juce::String simpleButtonLibraryMore { "simple.button.libraryMore" };
// Shares its last two segments with "sondrel.button.hearingTest". The family segment at the front
// is the only difference, so ids must not be shortened by cutting it off.
inline const juce::String simpleButtonHearingTest { "simple.button.hearingTest" };
inline const juce::String simpleButtonOnboarding { "simple.button.onboarding" };
inline const juce::String simpleButtonLearn { "simple.button.learn" };
// Both account and settings exist as a button and as a panel with the same last segment. Writing
// the wrong kind gives another valid id and not an unknown one, so a lookup in allIds would not
// reveal the mix-up.
inline const juce::String simpleButtonAccount { "simple.button.account" };
inline const juce::String simpleButtonSettings { "simple.button.settings" };
inline const juce::String simpleButtonAccountDrawerBack { "simple.button.accountDrawerBack" };
inline const juce::String simpleButtonPreviewCollapse { "simple.button.previewCollapse" };
// Four tab buttons, at indexes 105 to 108. Taking "tab" off and lowering the first letter gives
// the last segment of an existing panel: tabDevices corresponds to "simple.panel.devices". The
// strings agree by spelling alone; nothing in the table links them.
inline const juce::String simpleButtonTabPlayer { "simple.button.tabPlayer" };
inline const juce::String simpleButtonTabLibrary { "simple.button.tabLibrary" };
inline const juce::String simpleButtonTabDevices { "simple.button.tabDevices" };
inline const juce::String simpleButtonTabHearing { "simple.button.tabHearing" };
// Second run of player buttons without "Home". playerPlaylists and playerPlaylistDetail begin with
// "player", so a scan for "simple.button.playlist" does not return them.
inline const juce::String simpleButtonPlayerPower { "simple.button.playerPower" };
inline const juce::String simpleButtonPlayerTracks { "simple.button.playerTracks" };
inline const juce::String simpleButtonPlayerPlaylists { "simple.button.playerPlaylists" };
inline const juce::String simpleButtonPlayerPlaylistDetail { "simple.button.playerPlaylistDetail" };
inline const juce::String simpleButtonQueueClear { "simple.button.queueClear" };
inline const juce::String simpleButtonLibraryAddFiles { "simple.button.libraryAddFiles" };
// Stands for the list of playlists, whereas the six ids after it act on one playlist's detail page
// and carry the longer stem playlistDetail, at indexes 116 to 121.
inline const juce::String simpleButtonPlaylistNew { "simple.button.playlistNew" };
inline const juce::String simpleButtonPlaylistDetailPlay { "simple.button.playlistDetailPlay" };
inline const juce::String simpleButtonPlaylistDetailShuffle { "simple.button.playlistDetailShuffle" };
inline const juce::String simpleButtonPlaylistDetailAddSongs { "simple.button.playlistDetailAddSongs" };
inline const juce::String simpleButtonPlaylistDetailReorder { "simple.button.playlistDetailReorder" };
inline const juce::String simpleButtonPlaylistDetailSort { "simple.button.playlistDetailSort" };
inline const juce::String simpleButtonPlaylistDetailManage { "simple.button.playlistDetailManage" };
// Settings are divided by kind: three are buttons here and eight are under
// "simple.control.settings". The prefix "simple.button.settings" also matches the plain settings
// button defined earlier.
inline const juce::String simpleButtonSettingsManual { "simple.button.settingsManual" };
inline const juce::String simpleButtonSettingsColorTheme { "simple.button.settingsColorTheme" };
inline const juce::String simpleButtonSettingsBlackout { "simple.button.settingsBlackout" };
// Paired by stem with "simple.state.syncPanelVisible" only through the word sync; the capital
// differs between topBarSync and syncPanelVisible, so a case-sensitive search finds one or the
// other.
inline const juce::String simpleButtonTopBarSync { "simple.button.topBarSync" };
inline const juce::String simpleButtonDevicesClose { "simple.button.devicesClose" };
inline const juce::String simpleButtonDevicesRefresh { "simple.button.devicesRefresh" };
inline const juce::String simpleButtonPresets { "simple.button.presets" };
inline const juce::String simpleButtonHomePresetModern { "simple.button.homePresetModern" };
// The three stereo choices have one id each, at indexes 130 to 132. The last two differ in their
// final letter only, LRC against LRS, so a truncated id would confuse them.
inline const juce::String simpleButtonStereoMS { "simple.button.stereoMS" };
inline const juce::String simpleButtonStereoLRC { "simple.button.stereoLRC" };
inline const juce::String simpleButtonStereoLRS { "simple.button.stereoLRS" };
// The stem postDSPEQ covers seven ids in four kinds: one panel, two buttons here, one toggle and
// three controls.
inline const juce::String simpleButtonPostDSPEQImport { "simple.button.postDSPEQImport" };
inline const juce::String simpleButtonPostDSPEQClear { "simple.button.postDSPEQClear" };
inline const juce::String simpleButtonProfilePopupClose { "simple.button.profilePopupClose" };
// Numbered from 1, with the singular "soundProfile"; the panel is the plural "soundProfiles". The
// prefix "simple.button.soundProfile" gives exactly these two.
inline const juce::String simpleButtonSoundProfileP1 { "simple.button.soundProfileP1" };
inline const juce::String simpleButtonSoundProfileP2 { "simple.button.soundProfileP2" };
inline const juce::String simpleButtonLibrarySheetClose { "simple.button.librarySheetClose" };
// The string ends in a dot, which makes it a stem to which more text can be appended. allIds holds
// the bare stem, so an equality search for a longer id such as "simple.button.librarySheetTab.x"
// finds nothing; test with startsWith against this entry.
inline const juce::String simpleButtonLibrarySheetTabPrefix { "simple.button.librarySheetTab." };
// A stem as well. These two constants end in "Prefix", a word their strings do not contain, and
// are the exceptions to the rule that a constant spells out its id. They are also the only
// "simple." ids with three dots.
inline const juce::String simpleButtonLibrarySheetCategoryPrefix { "simple.button.librarySheetCategory." };
inline const juce::String simpleButtonLibrarySheetFactory { "simple.button.librarySheetFactory" };
inline const juce::String simpleButtonLibrarySheetMine { "simple.button.librarySheetMine" };
inline const juce::String simpleButtonLibrarySheetSearch { "simple.button.librarySheetSearch" };
inline const juce::String simpleButtonLibrarySheetSave { "simple.button.librarySheetSave" };
inline const juce::String simpleButtonLibrarySheetResave { "simple.button.librarySheetResave" };
inline const juce::String simpleButtonLibrarySheetDelete { "simple.button.librarySheetDelete" };
// Two numbered slots, counted from 1. The sheet's buttons make a run of 11 from librarySheetClose
// to librarySheetSlot2.
inline const juce::String simpleButtonLibrarySheetSlot1 { "simple.button.librarySheetSlot1" };
inline const juce::String simpleButtonLibrarySheetSlot2 { "simple.button.librarySheetSlot2" };
// Belongs to the search of the library and not to that of the sheet, although it follows the
// sheet's buttons: the stem is "librarySearch", without "Sheet".
inline const juce::String simpleButtonLibrarySearchDismiss { "simple.button.librarySearchDismiss" };
// Result buttons are numbered from 1 to 4, at indexes 150 to 153, so result n is at 149 + n. A
// zero-based row has to add one to reach its id: row 0 is searchResult1. A fifth result has no id.
inline const juce::String simpleButtonSearchResult1 { "simple.button.searchResult1" };
inline const juce::String simpleButtonSearchResult2 { "simple.button.searchResult2" };
inline const juce::String simpleButtonSearchResult3 { "simple.button.searchResult3" };
inline const juce::String simpleButtonSearchResult4 { "simple.button.searchResult4" };
// The "toggle" kind has just two ids, at indexes 154 and 155. Other switches are named
// differently: macroToggle1 is a control, and the "sondrel." and "onboarding." families mark them
// with the ending Toggle. A walk that wants every switch cannot rely on this segment.
inline const juce::String simpleTogglePostDSPEQEnabled { "simple.toggle.postDSPEQEnabled" };
inline const juce::String simpleToggleHearingPower { "simple.toggle.hearingPower" };
// Starts the 64 "simple.control." ids, at indexes 156 to 219. The table holds names only: ranges,
// units and current values are not recorded here, even where a name ends in Db or Percent.
inline const juce::String simpleControlAudioDevicesOutputVolume { "simple.control.audioDevicesOutputVolume" };
// Mute, output device, input device, sample rate and buffer size come in this order in all four
// audio-settings sets, which start at indexes 157 (here), 211 (native), 242 ("sondrel.") and 402
// ("onboarding."). Sample rate is fourth, so it is at 160, 214, 245 and 405.
inline const juce::String simpleControlAudioSettingsMuteInput { "simple.control.audioSettingsMuteInput" };
inline const juce::String simpleControlAudioSettingsOutputDevice { "simple.control.audioSettingsOutputDevice" };
inline const juce::String simpleControlAudioSettingsInputDevice { "simple.control.audioSettingsInputDevice" };
inline const juce::String simpleControlAudioSettingsSampleRate { "simple.control.audioSettingsSampleRate" };
inline const juce::String simpleControlAudioSettingsBufferSize { "simple.control.audioSettingsBufferSize" };
// Six crossfeed values in a row. A seventh control with this stem, crossfeedAdvancedOpen, stands
// further down among the open flags, and the enable and preset ids are buttons.
inline const juce::String simpleControlCrossfeedFeedback { "simple.control.crossfeedFeedback" };
inline const juce::String simpleControlCrossfeedMix { "simple.control.crossfeedMix" };
inline const juce::String simpleControlCrossfeedBoost { "simple.control.crossfeedBoost" };
inline const juce::String simpleControlCrossfeedFocus { "simple.control.crossfeedFocus" };
inline const juce::String simpleControlCrossfeedCutoff { "simple.control.crossfeedCutoff" };
inline const juce::String simpleControlCrossfeedWidth { "simple.control.crossfeedWidth" };
// Four values of the adaptDrive stem; its fifth control, adaptDriveAdvancedOpen, is among the open
// flags below.
inline const juce::String simpleControlAdaptDriveTargetPercent { "simple.control.adaptDriveTargetPercent" };
inline const juce::String simpleControlAdaptDriveBend { "simple.control.adaptDriveBend" };
inline const juce::String simpleControlAdaptDriveGrCount { "simple.control.adaptDriveGrCount" };
inline const juce::String simpleControlAdaptDriveMaxDb { "simple.control.adaptDriveMaxDb" };
inline const juce::String simpleControlEditorMode { "simple.control.editorMode" };
// Not the same as "simple.control.presetStepper", the last control of this run. Here the word
// Preset has a capital because "home" precedes it, so a case-sensitive search for "presetStepper"
// finds only the other one.
inline const juce::String simpleControlHomePresetStepper { "simple.control.homePresetStepper" };
// From here 11 ids name whether a section is open, ten ending in Open and one in Expanded. They
// are controls and not states, while moduleSheetOpen and essentialsSheetOpen are under
// "simple.state.". Code that gathers open flags has to look in both kinds and accept both endings.
inline const juce::String simpleControlSoundIntroOpen { "simple.control.soundIntroOpen" };
inline const juce::String simpleControlResponseExpanded { "simple.control.responseExpanded" };
inline const juce::String simpleControlAdaptDriveAdvancedOpen { "simple.control.adaptDriveAdvancedOpen" };
inline const juce::String simpleControlCrossfeedAdvancedOpen { "simple.control.crossfeedAdvancedOpen" };
// Four sections with the stem "essentials", followed by three with "advanced". In the two ids
// before them the word Advanced comes after the module's name, so the prefix
// "simple.control.advanced" does not return those.
inline const juce::String simpleControlEssentialsMoodsOpen { "simple.control.essentialsMoodsOpen" };
inline const juce::String simpleControlEssentialsDriveOpen { "simple.control.essentialsDriveOpen" };
inline const juce::String simpleControlEssentialsCorrectionOpen { "simple.control.essentialsCorrectionOpen" };
inline const juce::String simpleControlEssentialsPresetOpen { "simple.control.essentialsPresetOpen" };
inline const juce::String simpleControlAdvancedSmoothOpen { "simple.control.advancedSmoothOpen" };
inline const juce::String simpleControlAdvancedIntensityOpen { "simple.control.advancedIntensityOpen" };
inline const juce::String simpleControlAdvancedTogglesOpen { "simple.control.advancedTogglesOpen" };
inline const juce::String simpleControlFilterGraphDataSelector { "simple.control.filterGraphDataSelector" };
// Left and right have separate ids, so each can be addressed without the other. The selector
// before them names the data, not a channel.
inline const juce::String simpleControlFilterGraphLeftChannel { "simple.control.filterGraphLeftChannel" };
inline const juce::String simpleControlFilterGraphRightChannel { "simple.control.filterGraphRightChannel" };
// The text typed into the library search. Its counterpart in the sheet is librarySheetSearchQuery;
// the two strings differ by the word Sheet in the middle, so neither is a prefix of the other.
inline const juce::String simpleControlLibrarySearchQuery { "simple.control.librarySearchQuery" };
inline const juce::String simpleControlSearchScope { "simple.control.searchScope" };
inline const juce::String simpleControlProfilePopupSelection { "simple.control.profilePopupSelection" };
// One id for the chosen tab as a whole, in contrast to the button stem
// "simple.button.librarySheetTab.", which is open to one id for each tab. The two differ in kind
// and in the final dot. The category id that follows has the same relation to its own button stem.
inline const juce::String simpleControlLibrarySheetTab { "simple.control.librarySheetTab" };
inline const juce::String simpleControlLibrarySheetCategory { "simple.control.librarySheetCategory" };
inline const juce::String simpleControlLibrarySheetEqGroup { "simple.control.librarySheetEqGroup" };
inline const juce::String simpleControlLibrarySheetSearchQuery { "simple.control.librarySheetSearchQuery" };
inline const juce::String simpleControlLibrarySheetSelection { "simple.control.librarySheetSelection" };
// Seven macro ids, at indexes 196 to 202: four sliders, a card and two toggles, numbered from 1.
// The prefix "simple.control.macroToggle" matches the card as well as the two toggles, so a count
// made by prefix gives three.
inline const juce::String simpleControlMacroSlider1 { "simple.control.macroSlider1" };
inline const juce::String simpleControlMacroSlider2 { "simple.control.macroSlider2" };
inline const juce::String simpleControlMacroSlider3 { "simple.control.macroSlider3" };
inline const juce::String simpleControlMacroSlider4 { "simple.control.macroSlider4" };
inline const juce::String simpleControlMacroToggleCard { "simple.control.macroToggleCard" };
inline const juce::String simpleControlMacroToggle1 { "simple.control.macroToggle1" };
inline const juce::String simpleControlMacroToggle2 { "simple.control.macroToggle2" };
// Eight settings in a row, at indexes 203 to 210. The theme is touched by two ids of different
// kinds, settingsThemeMode here and the button settingsColorTheme.
inline const juce::String simpleControlSettingsLanguage { "simple.control.settingsLanguage" };
inline const juce::String simpleControlSettingsStepSize { "simple.control.settingsStepSize" };
inline const juce::String simpleControlSettingsPersistDevice { "simple.control.settingsPersistDevice" };
inline const juce::String simpleControlSettingsForceVolumeSlider { "simple.control.settingsForceVolumeSlider" };
inline const juce::String simpleControlSettingsOfflineRenderBypass { "simple.control.settingsOfflineRenderBypass" };
inline const juce::String simpleControlSettingsCrossfeedSimplePin { "simple.control.settingsCrossfeedSimplePin" };
inline const juce::String simpleControlSettingsMoodMacro { "simple.control.settingsMoodMacro" };
inline const juce::String simpleControlSettingsThemeMode { "simple.control.settingsThemeMode" };
// The native counterpart of the five audioSettings controls, in the same order, 54 places further
// on. Inserting a control between the two runs changes that distance, so derive an id from its
// name and not from the offset.
inline const juce::String simpleControlNativeAudioSettingsMuteInput { "simple.control.nativeAudioSettingsMuteInput" };
inline const juce::String simpleControlNativeAudioSettingsOutputDevice { "simple.control.nativeAudioSettingsOutputDevice" };
inline const juce::String simpleControlNativeAudioSettingsInputDevice { "simple.control.nativeAudioSettingsInputDevice" };
inline const juce::String simpleControlNativeAudioSettingsSampleRate { "simple.control.nativeAudioSettingsSampleRate" };
inline const juce::String simpleControlNativeAudioSettingsBufferSize { "simple.control.nativeAudioSettingsBufferSize" };
// The three values of postDSPEQ; its on and off switch is in the "toggle" kind and its actions are
// buttons.
inline const juce::String simpleControlPostDSPEQWetDry { "simple.control.postDSPEQWetDry" };
inline const juce::String simpleControlPostDSPEQGain { "simple.control.postDSPEQGain" };
inline const juce::String simpleControlPostDSPEQGraphMode { "simple.control.postDSPEQGraphMode" };
inline const juce::String simpleControlPresetStepper { "simple.control.presetStepper" };
// Starts nine "simple.state." ids, at indexes 220 to 228, which name conditions of the layout and
// not elements that can be pressed. The constant contains "Simple" twice because the word is both
// the family and part of the last segment.
inline const juce::String simpleStateSimpleBaseline { "simple.state.simpleBaseline" };
inline const juce::String simpleStateCarouselPage { "simple.state.carouselPage" };
// In the string the last segment begins with a lower-case "ai", so the constant writes "Ai". Where
// the letters come later in a segment, as in dspAI, both forms keep "AI".
inline const juce::String simpleStateAiPanelVisible { "simple.state.aiPanelVisible" };
inline const juce::String simpleStateSyncPanelVisible { "simple.state.syncPanelVisible" };
inline const juce::String simpleStatePlayerExpanded { "simple.state.playerExpanded" };
inline const juce::String simpleStateModuleSheetOpen { "simple.state.moduleSheetOpen" };
// The only id with the stem essentialsSheet: unlike moduleSheet and librarySheet, it has no panel
// id of its own.
inline const juce::String simpleStateEssentialsSheetOpen { "simple.state.essentialsSheetOpen" };
inline const juce::String simpleStateProfilePopupSlot { "simple.state.profilePopupSlot" };
inline const juce::String simpleStateLibrarySheetPage { "simple.state.librarySheetPage" };
// Starts the 166 "sondrel." ids, at indexes 229 to 394. The scheme is looser than in the "simple."
// family: an id may have two, three or four segments, and the second may be an element, a kind or
// a screen. Code that splits ids at the dots cannot expect a fixed number of parts.
inline const juce::String sondrelEditor { "sondrel.editor" };
inline const juce::String sondrelTopNav { "sondrel.topNav" };
inline const juce::String sondrelTopBar { "sondrel.topBar" };
inline const juce::String sondrelPanelRouter { "sondrel.panelRouter" };
inline const juce::String sondrelHomeTests { "sondrel.homeTests" };
// A two-segment id outside the "sondrel.results." group. The prefix "sondrel.results" matches it
// together with the six ids of that group; with the final dot it matches the six alone.
inline const juce::String sondrelResultsPanel { "sondrel.resultsPanel" };
inline const juce::String sondrelCombinedFlow { "sondrel.combinedFlow" };
// The list and its content are two ids, and the first is a textual prefix of the second. The
// onboarding flow has a content id of its own, "onboarding.sondrel.testsListContent".
inline const juce::String sondrelTestsList { "sondrel.testsList" };
inline const juce::String sondrelTestsListContent { "sondrel.testsListContent" };
// The element itself. Its selection is the dotted child "sondrel.productTabBar.selected", defined
// after the audio settings, so parent and child are not neighbours in allIds.
inline const juce::String sondrelProductTabBar { "sondrel.productTabBar" };
// The eight ids from dialog to bufferSize are repeated under "onboarding.audioSettings." with the
// same endings in the same order. This one is at index 239 and its twin at 399, a distance of 160
// that holds for all eight. A change to one set normally calls for the same change to the other.
inline const juce::String sondrelAudioSettingsDialog { "sondrel.audioSettings.dialog" };
inline const juce::String sondrelAudioSettingsViewport { "sondrel.audioSettings.viewport" };
inline const juce::String sondrelAudioSettingsDeviceSelector { "sondrel.audioSettings.deviceSelector" };
inline const juce::String sondrelAudioSettingsMuteInput { "sondrel.audioSettings.muteInput" };
inline const juce::String sondrelAudioSettingsOutputDevice { "sondrel.audioSettings.outputDevice" };
inline const juce::String sondrelAudioSettingsInputDevice { "sondrel.audioSettings.inputDevice" };
inline const juce::String sondrelAudioSettingsSampleRate { "sondrel.audioSettings.sampleRate" };
inline const juce::String sondrelAudioSettingsBufferSize { "sondrel.audioSettings.bufferSize" };
inline const juce::String sondrelProductTabBarSelected { "sondrel.productTabBar.selected" };
// Starts 19 ids of the "sondrel.button." group. It does not contain every button of this family:
// those that belong to a particular screen or dialog are named after it and end in Btn, so finding
// the buttons takes both tests.
inline const juce::String sondrelButtonOpenPlugin { "sondrel.button.openPlugin" };
inline const juce::String sondrelButtonFlow { "sondrel.button.flow" };
inline const juce::String sondrelButtonAnonymous { "sondrel.button.anonymous" };
inline const juce::String sondrelButtonInformation { "sondrel.button.information" };
inline const juce::String sondrelButtonSetup { "sondrel.button.setup" };
inline const juce::String sondrelButtonHearingTest { "sondrel.button.hearingTest" };
inline const juce::String sondrelButtonResults { "sondrel.button.results" };
inline const juce::String sondrelButtonDemonstration { "sondrel.button.demonstration" };
inline const juce::String sondrelButtonAudioSettings { "sondrel.button.audioSettings" };
inline const juce::String sondrelButtonTestsAccordion { "sondrel.button.testsAccordion" };
inline const juce::String sondrelButtonTestsRefresh { "sondrel.button.testsRefresh" };
inline const juce::String sondrelButtonFlowAction { "sondrel.button.flowAction" };
// Four ids for the compact variants. compactOpenPlugin is distinct from openPlugin, so whatever
// looks for that button has to know which variant is on screen. The spelling is shortened too,
// compactAnon against anonymous, so adding or removing "compact" does not always lead to the other
// id.
inline const juce::String sondrelButtonCompactNewTest { "sondrel.button.compactNewTest" };
inline const juce::String sondrelButtonCompactAnon { "sondrel.button.compactAnon" };
inline const juce::String sondrelButtonCompactOpenPlugin { "sondrel.button.compactOpenPlugin" };
inline const juce::String sondrelButtonCompactBack { "sondrel.button.compactBack" };
// One id for each product tab. The bar that carries the selection is "sondrel.productTabBar";
// these three are in the button group instead of beneath it.
inline const juce::String sondrelButtonProductTabHearingTests { "sondrel.button.productTabHearingTests" };
inline const juce::String sondrelButtonProductTabMarketing { "sondrel.button.productTabMarketing" };
inline const juce::String sondrelButtonProductTabAccount { "sondrel.button.productTabAccount" };
// The four cards are named apart from any button, so a card and an action of the same purpose are
// separate ids.
inline const juce::String sondrelCardStartTest { "sondrel.card.startTest" };
inline const juce::String sondrelCardDeviceSetup { "sondrel.card.deviceSetup" };
inline const juce::String sondrelCardPreTest { "sondrel.card.preTest" };
inline const juce::String sondrelCardRefresh { "sondrel.card.refresh" };
// Starts the 48 "sondrel.setup." ids, at indexes 271 to 318. Here nesting follows the dots:
// cutting a four-segment id at its last dot gives an id that is itself in the table, so
// "sondrel.setup.pathSelection.expressBtn" leads back to this one. "sondrel.setup" alone is not an
// id.
inline const juce::String sondrelSetupPathSelection { "sondrel.setup.pathSelection" };
inline const juce::String sondrelSetupPathSelectionCalibratedBtn { "sondrel.setup.pathSelection.calibratedBtn" };
// Separate from expressStartBtn, which follows it. The shorter string is no prefix of the longer
// one, because "Btn" comes where the other goes on with "Start".
inline const juce::String sondrelSetupPathSelectionExpressBtn { "sondrel.setup.pathSelection.expressBtn" };
inline const juce::String sondrelSetupPathSelectionExpressStartBtn { "sondrel.setup.pathSelection.expressStartBtn" };
inline const juce::String sondrelSetupCalibratedSelection { "sondrel.setup.calibratedSelection" };
inline const juce::String sondrelSetupCalibratedSelectionHeadphone { "sondrel.setup.calibratedSelection.headphone" };
inline const juce::String sondrelSetupCalibratedSelectionEarbud { "sondrel.setup.calibratedSelection.earbud" };
// The checklist has six children, two ending in Btn and four in Toggle. No id stands for the four
// toggles together, so a script that needs them all set has to address each one.
inline const juce::String sondrelSetupChecklist { "sondrel.setup.checklist" };
inline const juce::String sondrelSetupChecklistContinueBtn { "sondrel.setup.checklist.continueBtn" };
// A button inside the checklist. "sondrel.setup.frequencyResponse", without Btn and one level
// higher, is a different element.
inline const juce::String sondrelSetupChecklistFrequencyResponseBtn { "sondrel.setup.checklist.frequencyResponseBtn" };
inline const juce::String sondrelSetupChecklistVolumeToggle { "sondrel.setup.checklist.volumeToggle" };
inline const juce::String sondrelSetupChecklistListeningModeToggle { "sondrel.setup.checklist.listeningModeToggle" };
inline const juce::String sondrelSetupChecklistDndToggle { "sondrel.setup.checklist.dndToggle" };
inline const juce::String sondrelSetupChecklistQuietRoomToggle { "sondrel.setup.checklist.quietRoomToggle" };
// The form and its 13 children: seven fields, then six ids ending in Btn. The ids name the fields
// and carry nothing of what is entered, so they stay the same whatever the form contains.
inline const juce::String sondrelSetupProfileForm { "sondrel.setup.profileForm" };
inline const juce::String sondrelSetupProfileFormName { "sondrel.setup.profileForm.name" };
inline const juce::String sondrelSetupProfileFormEmail { "sondrel.setup.profileForm.email" };
inline const juce::String sondrelSetupProfileFormAge { "sondrel.setup.profileForm.age" };
inline const juce::String sondrelSetupProfileFormGender { "sondrel.setup.profileForm.gender" };
inline const juce::String sondrelSetupProfileFormHeadphone { "sondrel.setup.profileForm.headphone" };
inline const juce::String sondrelSetupProfileFormInterface { "sondrel.setup.profileForm.interface" };
inline const juce::String sondrelSetupProfileFormReferenceLevel { "sondrel.setup.profileForm.referenceLevel" };
// Expanding and collapsing have separate ids, this one and collapseHardwiredOptionsBtn. They are
// not one toggle, so the id to use depends on whether the options are already open.
inline const juce::String sondrelSetupProfileFormHardwiredOptionsBtn { "sondrel.setup.profileForm.hardwiredOptionsBtn" };
inline const juce::String sondrelSetupProfileFormCalibrationAdjustBtn { "sondrel.setup.profileForm.calibrationAdjustBtn" };
inline const juce::String sondrelSetupProfileFormCollapseHardwiredOptionsBtn { "sondrel.setup.profileForm.collapseHardwiredOptionsBtn" };
inline const juce::String sondrelSetupProfileFormUnlistedDeviceBtn { "sondrel.setup.profileForm.unlistedDeviceBtn" };
inline const juce::String sondrelSetupProfileFormResetDeviceSelectionBtn { "sondrel.setup.profileForm.resetDeviceSelectionBtn" };
inline const juce::String sondrelSetupProfileFormCreateTestBtn { "sondrel.setup.profileForm.createTestBtn" };
// The last segments query, searchBtn and clearBtn make sense only below this parent; searchBtn is
// not the button of the device search, whose action is submitBtn.
inline const juce::String sondrelSetupCommunitySearch { "sondrel.setup.communitySearch" };
inline const juce::String sondrelSetupCommunitySearchQuery { "sondrel.setup.communitySearch.query" };
inline const juce::String sondrelSetupCommunitySearchSearchBtn { "sondrel.setup.communitySearch.searchBtn" };
inline const juce::String sondrelSetupCommunitySearchClearBtn { "sondrel.setup.communitySearch.clearBtn" };
// Its children volume and submitBtn have namesakes under "sondrel.setup.deviceSearch". The last
// segment alone is therefore ambiguous, and a lookup has to use the full string.
inline const juce::String sondrelSetupDeviceConfirm { "sondrel.setup.deviceConfirm" };
inline const juce::String sondrelSetupDeviceConfirmVolume { "sondrel.setup.deviceConfirm.volume" };
inline const juce::String sondrelSetupDeviceConfirmSubmitBtn { "sondrel.setup.deviceConfirm.submitBtn" };
// These two volume ids have no children and stand directly below "sondrel.setup.", unlike the
// volume ids of deviceConfirm and deviceSearch, which are one level deeper.
inline const juce::String sondrelSetupVolumeBluetooth { "sondrel.setup.volumeBluetooth" };
inline const juce::String sondrelSetupVolumeOther { "sondrel.setup.volumeOther" };
// The device search, with four children. The community search above is a different parent and has
// a query field, which this one lacks; here the choice goes through calibratedDropdown or
// notListedBtn.
inline const juce::String sondrelSetupDeviceSearch { "sondrel.setup.deviceSearch" };
inline const juce::String sondrelSetupDeviceSearchCalibratedDropdown { "sondrel.setup.deviceSearch.calibratedDropdown" };
inline const juce::String sondrelSetupDeviceSearchNotListedBtn { "sondrel.setup.deviceSearch.notListedBtn" };
inline const juce::String sondrelSetupDeviceSearchVolume { "sondrel.setup.deviceSearch.volume" };
inline const juce::String sondrelSetupDeviceSearchSubmitBtn { "sondrel.setup.deviceSearch.submitBtn" };
inline const juce::String sondrelSetupFrequencyResponse { "sondrel.setup.frequencyResponse" };
// Its continueBtn shares the last segment with the one in the checklist, so "continueBtn" occurs
// twice in the setup group.
inline const juce::String sondrelSetupSoundCheck { "sondrel.setup.soundCheck" };
inline const juce::String sondrelSetupSoundCheckPlayBtn { "sondrel.setup.soundCheck.playBtn" };
inline const juce::String sondrelSetupSoundCheckContinueBtn { "sondrel.setup.soundCheck.continueBtn" };
inline const juce::String sondrelSetupSubmitCard { "sondrel.setup.submitCard" };
inline const juce::String sondrelSetupSubmitCardStartBtn { "sondrel.setup.submitCard.startBtn" };
inline const juce::String sondrelInfoHowItWorks { "sondrel.info.howItWorks" };
// Starts the six "sondrel.results." ids. The outer element is called view here, so the parent
// obtained by cutting at the last dot, "sondrel.results", is not in the table. The rule that works
// for the setup group does not apply.
inline const juce::String sondrelResultsView { "sondrel.results.view" };
inline const juce::String sondrelResultsScatterPlot { "sondrel.results.scatterPlot" };
inline const juce::String sondrelResultsDbhlTable { "sondrel.results.dbhlTable" };
inline const juce::String sondrelResultsReturnHomeBtn { "sondrel.results.returnHomeBtn" };
inline const juce::String sondrelResultsExportOvelBtn { "sondrel.results.exportOvelBtn" };
inline const juce::String sondrelResultsPersonalizeBtn { "sondrel.results.personalizeBtn" };
// This family has two ids of the kind "state", against nine in the "simple." family and four in
// "onboarding.".
inline const juce::String sondrelStateTestViewState { "sondrel.state.testViewState" };
inline const juce::String sondrelStateCompactHomeSection { "sondrel.state.compactHomeSection" };
inline const juce::String sondrelDemoRoute { "sondrel.demo.route" };
// The dialog and its two answers are repeated under "onboarding.dialog.sampleDownload", 141 places
// further on. The dismiss id below exists in this family only, so a handler shared by both cannot
// count on it.
inline const juce::String sondrelDialogSampleDownload { "sondrel.dialog.sampleDownload" };
inline const juce::String sondrelDialogSampleDownloadDownloadBtn { "sondrel.dialog.sampleDownload.downloadBtn" };
inline const juce::String sondrelDialogSampleDownloadLaterBtn { "sondrel.dialog.sampleDownload.laterBtn" };
inline const juce::String sondrelDialogSampleDownloadDismiss { "sondrel.dialog.sampleDownload.dismiss" };
// Starts the 62 "sondrel.test." ids, at indexes 333 to 394. The outer element is the leaf "panel",
// and "sondrel.test" itself is not an id.
inline const juce::String sondrelTestPanel { "sondrel.test.panel" };
// Parent of five toggles that come eight ids later, after the loose buttons of the test screen.
// Find them by the prefix "sondrel.test.controlsBar." and not by position.
inline const juce::String sondrelTestControlsBar { "sondrel.test.controlsBar" };
inline const juce::String sondrelTestSpectrogram { "sondrel.test.spectrogram" };
// One of three things called settings in this group: this button on the spectrogram,
// settingsToggle on the controls bar, and the panel "sondrel.test.settings.panel".
inline const juce::String sondrelTestSpectrogramSettingsBtn { "sondrel.test.spectrogram.settingsBtn" };
// A separate id from plainHeardBtn below. A case-sensitive endsWith on "heardBtn" tells them apart
// because of the capital in "plainHeardBtn"; a test that ignores case would accept both.
inline const juce::String sondrelTestHeardBtn { "sondrel.test.heardBtn" };
inline const juce::String sondrelTestReloadBtn { "sondrel.test.reloadBtn" };
inline const juce::String sondrelTestLoadedSamplesBtn { "sondrel.test.loadedSamplesBtn" };
// Written without a dot after successPartOne, so it is a direct member of the test group. The
// prefix "sondrel.test.successPartOne." returns the seven ids of the panel and not this button.
inline const juce::String sondrelTestSuccessPartOneDebugBtn { "sondrel.test.successPartOneDebugBtn" };
inline const juce::String sondrelTestPlainHeardBtn { "sondrel.test.plainHeardBtn" };
inline const juce::String sondrelTestPlainHeardModeToggle { "sondrel.test.plainHeardModeToggle" };
// The five toggles of the controls bar, whose parent is "sondrel.test.controlsBar". All end in
// Toggle, including saveExitToggle; the breakpoint modal has a saveExitBtn of its own.
inline const juce::String sondrelTestControlsBarSettingsToggle { "sondrel.test.controlsBar.settingsToggle" };
inline const juce::String sondrelTestControlsBarSkipPrevToggle { "sondrel.test.controlsBar.skipPrevToggle" };
inline const juce::String sondrelTestControlsBarSaveExitToggle { "sondrel.test.controlsBar.saveExitToggle" };
inline const juce::String sondrelTestControlsBarAuditionToggle { "sondrel.test.controlsBar.auditionToggle" };
inline const juce::String sondrelTestControlsBarCenterToggle { "sondrel.test.controlsBar.centerToggle" };
// The settings panel has seven ids, and each of their last segments occurs again under
// "sondrel.test.manualAudition.". Because panel is a leaf here, the children are siblings of the
// panel and not beneath it by name.
inline const juce::String sondrelTestSettingsPanel { "sondrel.test.settings.panel" };
inline const juce::String sondrelTestSettingsBackdropDismiss { "sondrel.test.settings.backdropDismiss" };
inline const juce::String sondrelTestSettingsDismissBtn { "sondrel.test.settings.dismissBtn" };
inline const juce::String sondrelTestSettingsToneType { "sondrel.test.settings.toneType" };
inline const juce::String sondrelTestSettingsCalibrationType { "sondrel.test.settings.calibrationType" };
inline const juce::String sondrelTestSettingsSpeed { "sondrel.test.settings.speed" };
inline const juce::String sondrelTestSettingsDisplay { "sondrel.test.settings.display" };
// Starts the 13 ids of the manual audition. They repeat the seven endings of the settings panel,
// but playBtn is inserted after the second, so the distance between twins is 7 for panel and
// backdropDismiss and 8 for the rest. Swap the middle segment to get from one to the other, not
// the index.
inline const juce::String sondrelTestManualAuditionPanel { "sondrel.test.manualAudition.panel" };
inline const juce::String sondrelTestManualAuditionBackdropDismiss { "sondrel.test.manualAudition.backdropDismiss" };
inline const juce::String sondrelTestManualAuditionPlayBtn { "sondrel.test.manualAudition.playBtn" };
inline const juce::String sondrelTestManualAuditionDismissBtn { "sondrel.test.manualAudition.dismissBtn" };
inline const juce::String sondrelTestManualAuditionToneType { "sondrel.test.manualAudition.toneType" };
inline const juce::String sondrelTestManualAuditionCalibrationType { "sondrel.test.manualAudition.calibrationType" };
inline const juce::String sondrelTestManualAuditionSpeed { "sondrel.test.manualAudition.speed" };
inline const juce::String sondrelTestManualAuditionDisplay { "sondrel.test.manualAudition.display" };
// From here the ids have no twin in the settings panel: ear, frequency, target level and the two
// step buttons.
inline const juce::String sondrelTestManualAuditionEarToggle { "sondrel.test.manualAudition.earToggle" };
inline const juce::String sondrelTestManualAuditionFrequency { "sondrel.test.manualAudition.frequency" };
inline const juce::String sondrelTestManualAuditionTargetDb { "sondrel.test.manualAudition.targetDb" };
// Minus and plus are two ids around the one value targetDb; the size of a step is not part of the
// name.
inline const juce::String sondrelTestManualAuditionDbMinusBtn { "sondrel.test.manualAudition.dbMinusBtn" };
inline const juce::String sondrelTestManualAuditionDbPlusBtn { "sondrel.test.manualAudition.dbPlusBtn" };
// Seven ids below successPartOne, again with panel as a leaf. The last, devConcludeBtn, is
// distinct from concludeBtn, and the capital in "devConcludeBtn" keeps a case-sensitive endsWith
// on "concludeBtn" from matching it.
inline const juce::String sondrelTestSuccessPartOnePanel { "sondrel.test.successPartOne.panel" };
inline const juce::String sondrelTestSuccessPartOneResumeBtn { "sondrel.test.successPartOne.resumeBtn" };
inline const juce::String sondrelTestSuccessPartOneConcludeBtn { "sondrel.test.successPartOne.concludeBtn" };
inline const juce::String sondrelTestSuccessPartOneBarkToggle { "sondrel.test.successPartOne.barkToggle" };
inline const juce::String sondrelTestSuccessPartOneErbToggle { "sondrel.test.successPartOne.erbToggle" };
inline const juce::String sondrelTestSuccessPartOneLowsToggle { "sondrel.test.successPartOne.lowsToggle" };
inline const juce::String sondrelTestSuccessPartOneDevConcludeBtn { "sondrel.test.successPartOne.devConcludeBtn" };
// Here the modal itself is an id and its parts are dotted children, unlike the panel leaf used by
// the settings, the manual audition and successPartOne. Code that derives the outer id from a
// child has to allow for both patterns.
inline const juce::String sondrelTestBreakpointModal { "sondrel.test.breakpointModal" };
// The backdrop is four ids, one for each side, whereas the settings, the manual audition and the
// restart dialog have a single backdropDismiss. None of the four contains the word Dismiss, so a
// search for that ending passes over this modal.
inline const juce::String sondrelTestBreakpointModalBackdropTop { "sondrel.test.breakpointModal.backdropTop" };
inline const juce::String sondrelTestBreakpointModalBackdropBottom { "sondrel.test.breakpointModal.backdropBottom" };
inline const juce::String sondrelTestBreakpointModalBackdropLeft { "sondrel.test.breakpointModal.backdropLeft" };
inline const juce::String sondrelTestBreakpointModalBackdropRight { "sondrel.test.breakpointModal.backdropRight" };
// resumeBtn and concludeBtn also exist under successPartOne; saveExitBtn is only here.
inline const juce::String sondrelTestBreakpointModalResumeBtn { "sondrel.test.breakpointModal.resumeBtn" };
inline const juce::String sondrelTestBreakpointModalSaveExitBtn { "sondrel.test.breakpointModal.saveExitBtn" };
inline const juce::String sondrelTestBreakpointModalConcludeBtn { "sondrel.test.breakpointModal.concludeBtn" };
// The restart dialog has eight children: the backdrop and seven buttons. It has both confirmBtn
// and okBtn, and both cancelBtn and dismissBtn, so a script has to name the exact one and cannot
// take them as synonyms.
inline const juce::String sondrelTestRestartDialog { "sondrel.test.restartDialog" };
inline const juce::String sondrelTestRestartDialogBackdropDismiss { "sondrel.test.restartDialog.backdropDismiss" };
inline const juce::String sondrelTestRestartDialogDismissBtn { "sondrel.test.restartDialog.dismissBtn" };
inline const juce::String sondrelTestRestartDialogConfirmBtn { "sondrel.test.restartDialog.confirmBtn" };
inline const juce::String sondrelTestRestartDialogCancelBtn { "sondrel.test.restartDialog.cancelBtn" };
// Current, prior and checkpoint are three separate choices with one button each, placed between
// cancelBtn and okBtn.
inline const juce::String sondrelTestRestartDialogCurrentBtn { "sondrel.test.restartDialog.currentBtn" };
inline const juce::String sondrelTestRestartDialogPriorBtn { "sondrel.test.restartDialog.priorBtn" };
inline const juce::String sondrelTestRestartDialogCheckpointBtn { "sondrel.test.restartDialog.checkpointBtn" };
inline const juce::String sondrelTestRestartDialogOkBtn { "sondrel.test.restartDialog.okBtn" };
// Has just one child, closeBtn. There is no backdrop id, in contrast to the restart dialog.
inline const juce::String sondrelTestErrorDialog { "sondrel.test.errorDialog" };
inline const juce::String sondrelTestErrorDialogCloseBtn { "sondrel.test.errorDialog.closeBtn" };
// Last of the "sondrel." family, at index 394. An id added to the family belongs after it, with
// its pointer between those of sondrelTestDemoOverlay and onboardingEditor in allIds.
inline const juce::String sondrelTestDemoOverlay { "sondrel.test.demoOverlay" };
// Starts the 85 "onboarding." ids, at indexes 395 to 479, which end the table. Like the "sondrel."
// ids, they have two to four segments.
inline const juce::String onboardingEditor { "onboarding.editor" };
inline const juce::String onboardingNavigation { "onboarding.navigation" };
inline const juce::String onboardingCompactTopBar { "onboarding.compactTopBar" };
// The word sondrel occurs inside this family too. To select the hearing-test family, test for
// "sondrel." at the start of the id; a contains test would also return onboarding ids such as this
// one.
inline const juce::String onboardingSondrelPanel { "onboarding.sondrelPanel" };
// Twin of "sondrel.audioSettings.dialog". Both sets can be handled by the same code if the first
// segment is passed in and the rest, ".audioSettings.dialog" and so on, is kept fixed.
inline const juce::String onboardingAudioSettingsDialog { "onboarding.audioSettings.dialog" };
inline const juce::String onboardingAudioSettingsViewport { "onboarding.audioSettings.viewport" };
inline const juce::String onboardingAudioSettingsDeviceSelector { "onboarding.audioSettings.deviceSelector" };
inline const juce::String onboardingAudioSettingsMuteInput { "onboarding.audioSettings.muteInput" };
inline const juce::String onboardingAudioSettingsOutputDevice { "onboarding.audioSettings.outputDevice" };
inline const juce::String onboardingAudioSettingsInputDevice { "onboarding.audioSettings.inputDevice" };
inline const juce::String onboardingAudioSettingsSampleRate { "onboarding.audioSettings.sampleRate" };
inline const juce::String onboardingAudioSettingsBufferSize { "onboarding.audioSettings.bufferSize" };
// The only id with "sondrel" as a segment of its own in this family; the others join the word to a
// longer name, as in sondrelPanel or sondrelLearnMore.
inline const juce::String onboardingSondrelTestsListContent { "onboarding.sondrel.testsListContent" };
// Starts the four state ids, at indexes 408 to 411. They name the position in the flow as separate
// values: phase, demo step, overlay and dialog.
inline const juce::String onboardingStatePhase { "onboarding.state.phase" };
inline const juce::String onboardingStateDemoStep { "onboarding.state.demoStep" };
// Names the state and not an overlay. The elements themselves are under "onboarding.overlay.", and
// the same holds for the dialog state after it and the group "onboarding.dialog.".
inline const juce::String onboardingStateOverlay { "onboarding.state.overlay" };
inline const juce::String onboardingStateDialog { "onboarding.state.dialog" };
// Eight ids of the "onboarding.nav." group. The final dot matters in a prefix test:
// "onboarding.nav" would also match "onboarding.navigation", which is the bar as a whole.
inline const juce::String onboardingNavOpenFullEditor { "onboarding.nav.openFullEditor" };
inline const juce::String onboardingNavRestartOnboarding { "onboarding.nav.restartOnboarding" };
inline const juce::String onboardingNavAudioSettings { "onboarding.nav.audioSettings" };
inline const juce::String onboardingNavAudioHelp { "onboarding.nav.audioHelp" };
inline const juce::String onboardingNavAccount { "onboarding.nav.account" };
inline const juce::String onboardingNavStepIndicator { "onboarding.nav.stepIndicator" };
inline const juce::String onboardingNavSondrelLearnMore { "onboarding.nav.sondrelLearnMore" };
inline const juce::String onboardingNavSondrelAccount { "onboarding.nav.sondrelAccount" };
// Three buttons of the compact variant. Their bar, "onboarding.compactTopBar", has no dot after
// compact, so it is not returned by the prefix "onboarding.compact.".
inline const juce::String onboardingCompactHamburger { "onboarding.compact.hamburger" };
inline const juce::String onboardingCompactBack { "onboarding.compact.back" };
inline const juce::String onboardingCompactSupportAI { "onboarding.compact.supportAI" };
// The pathway page has seven ids: the panel, five that end in Btn and one toggle. The panel is a
// leaf and stands first.
inline const juce::String onboardingPathwayPanel { "onboarding.pathway.panel" };
inline const juce::String onboardingPathwayAccuracyBtn { "onboarding.pathway.accuracyBtn" };
inline const juce::String onboardingPathwayQuickValueBtn { "onboarding.pathway.quickValueBtn" };
// The choice on the pathway page. The page of the same name has a group of its own that starts
// with "onboarding.explorer.panel".
inline const juce::String onboardingPathwayExplorerBtn { "onboarding.pathway.explorerBtn" };
inline const juce::String onboardingPathwayContinueHomeBtn { "onboarding.pathway.continueHomeBtn" };
inline const juce::String onboardingPathwayAnonymousToggle { "onboarding.pathway.anonymousToggle" };
inline const juce::String onboardingPathwaySignInBtn { "onboarding.pathway.signInBtn" };
// Starts the 14 "onboarding.demo." ids. Only the audio player among them has children, so the
// others have three segments and its four have four.
inline const juce::String onboardingDemoPanel { "onboarding.demo.panel" };
inline const juce::String onboardingDemoInstructionCard { "onboarding.demo.instructionCard" };
inline const juce::String onboardingDemoMasterToggle { "onboarding.demo.masterToggle" };
inline const juce::String onboardingDemoAbToggle { "onboarding.demo.abToggle" };
// Parent of playPauseBtn, restartBtn, loadBtn and outputGain. The last one has no Btn ending, so a
// filter on that ending returns three of the four.
inline const juce::String onboardingDemoAudioPlayer { "onboarding.demo.audioPlayer" };
inline const juce::String onboardingDemoAudioPlayerPlayPauseBtn { "onboarding.demo.audioPlayer.playPauseBtn" };
inline const juce::String onboardingDemoAudioPlayerRestartBtn { "onboarding.demo.audioPlayer.restartBtn" };
inline const juce::String onboardingDemoAudioPlayerLoadBtn { "onboarding.demo.audioPlayer.loadBtn" };
inline const juce::String onboardingDemoAudioPlayerOutputGain { "onboarding.demo.audioPlayer.outputGain" };
inline const juce::String onboardingDemoFilterResponse { "onboarding.demo.filterResponse" };
inline const juce::String onboardingDemoStatusCard { "onboarding.demo.statusCard" };
inline const juce::String onboardingDemoAiChat { "onboarding.demo.aiChat" };
// The arrows are named by direction and not by target. Which step is showing is the matter of
// "onboarding.state.demoStep", so a script that presses an arrow has to read that id to know where
// it has arrived.
inline const juce::String onboardingDemoPrevArrow { "onboarding.demo.prevArrow" };
inline const juce::String onboardingDemoNextArrow { "onboarding.demo.nextArrow" };
// Five ids for the page after the demo. The group is "postDemo", so the prefix "onboarding.demo."
// does not include them.
inline const juce::String onboardingPostDemoPanel { "onboarding.postDemo.panel" };
inline const juce::String onboardingPostDemoSimpleBtn { "onboarding.postDemo.simpleBtn" };
inline const juce::String onboardingPostDemoAdvancedBtn { "onboarding.postDemo.advancedBtn" };
inline const juce::String onboardingPostDemoExportBtn { "onboarding.postDemo.exportBtn" };
inline const juce::String onboardingPostDemoReturnHomeBtn { "onboarding.postDemo.returnHomeBtn" };
// Its simpleBtn and advancedBtn have namesakes in the postDemo group. The third segment alone does
// not say which page a button is on.
inline const juce::String onboardingExplorerPanel { "onboarding.explorer.panel" };
inline const juce::String onboardingExplorerSimpleBtn { "onboarding.explorer.simpleBtn" };
inline const juce::String onboardingExplorerAdvancedBtn { "onboarding.explorer.advancedBtn" };
// The help panel, its close button and three sections. The sections are elements and not buttons,
// as their ending shows.
inline const juce::String onboardingHelpPanel { "onboarding.help.panel" };
inline const juce::String onboardingHelpCloseBtn { "onboarding.help.closeBtn" };
inline const juce::String onboardingHelpStandaloneSection { "onboarding.help.standaloneSection" };
inline const juce::String onboardingHelpDawSection { "onboarding.help.dawSection" };
inline const juce::String onboardingHelpVolumeSection { "onboarding.help.volumeSection" };
// Starts 13 overlay ids. Nesting is not shown by dots here: the other 12 begin with "sondrel"
// inside one long third segment, so cutting at the last dot gives "onboarding.overlay", which is
// not an id.
inline const juce::String onboardingOverlayAccountPanel { "onboarding.overlay.accountPanel" };
// Eight ids begin with this text: itself, the panel, the return button and five buttons further
// down. A prefix test for the marketing overlay covers all of them, while equality gives the
// overlay alone.
inline const juce::String onboardingOverlaySondrelMarketing { "onboarding.overlay.sondrelMarketing" };
inline const juce::String onboardingOverlaySondrelAccount { "onboarding.overlay.sondrelAccount" };
inline const juce::String onboardingOverlaySondrelCloseBtn { "onboarding.overlay.sondrelCloseBtn" };
inline const juce::String onboardingOverlaySondrelMarketingPanel { "onboarding.overlay.sondrelMarketingPanel" };
inline const juce::String onboardingOverlaySondrelProductAccountTopBar { "onboarding.overlay.sondrelProductAccountTopBar" };
inline const juce::String onboardingOverlaySondrelProductAccountView { "onboarding.overlay.sondrelProductAccountView" };
inline const juce::String onboardingOverlaySondrelMarketingReturnHomeBtn { "onboarding.overlay.sondrelMarketingReturnHomeBtn" };
inline const juce::String onboardingOverlaySondrelMarketingOvelAiBtn { "onboarding.overlay.sondrelMarketingOvelAiBtn" };
// One button for each platform, iOS, Android, Mac and Windows, in four consecutive ids. In the
// strings the platform name has only its first letter in capitals, "Ios" and not "iOS".
inline const juce::String onboardingOverlaySondrelMarketingIosBtn { "onboarding.overlay.sondrelMarketingIosBtn" };
inline const juce::String onboardingOverlaySondrelMarketingAndroidBtn { "onboarding.overlay.sondrelMarketingAndroidBtn" };
inline const juce::String onboardingOverlaySondrelMarketingMacBtn { "onboarding.overlay.sondrelMarketingMacBtn" };
inline const juce::String onboardingOverlaySondrelMarketingWindowsBtn { "onboarding.overlay.sondrelMarketingWindowsBtn" };
// Starts the ten dialog ids, which cover four dialogs. Each dialog is an id itself and its buttons
// are dotted children, so cutting a child at its last dot gives the dialog it belongs to.
inline const juce::String onboardingDialogSampleDownload { "onboarding.dialog.sampleDownload" };
inline const juce::String onboardingDialogSampleDownloadDownloadBtn { "onboarding.dialog.sampleDownload.downloadBtn" };
inline const juce::String onboardingDialogSampleDownloadLaterBtn { "onboarding.dialog.sampleDownload.laterBtn" };
// Its only child ends in plain "dismiss", without Btn, as does the one in
// "sondrel.dialog.sampleDownload". A filter on the ending Btn skips both.
inline const juce::String onboardingDialogBorrowReferenceProfile { "onboarding.dialog.borrowReferenceProfile" };
inline const juce::String onboardingDialogBorrowReferenceProfileDismiss { "onboarding.dialog.borrowReferenceProfile.dismiss" };
// The general confirmation answers with okBtn and cancelBtn. Here "confirm" is the dialog, while
// in the restart dialog confirmBtn is one of the buttons.
inline const juce::String onboardingDialogConfirm { "onboarding.dialog.confirm" };
inline const juce::String onboardingDialogConfirmOkBtn { "onboarding.dialog.confirm.okBtn" };
inline const juce::String onboardingDialogConfirmCancelBtn { "onboarding.dialog.confirm.cancelBtn" };
inline const juce::String onboardingDialogNotification { "onboarding.dialog.notification" };
// Last id of the table, at index 479, which is why the array below has size 480. An id added after
// it needs a pointer at the end of allIds and the size 481.
inline const juce::String onboardingDialogNotificationCloseBtn { "onboarding.dialog.notification.closeBtn" };

/** Every id above, in table order. */
inline const std::array<const juce::String*, 480> allIds {
    &simplePanelMobile, &simplePanelTopBar, &simplePanelScrollHost, &simplePanelStage, &simplePanelTopSafe,
    &simplePanelBottomSafe, &simplePanelPlayerHome, &simplePanelPlayerHomeHero,
    &simplePanelPlayerHomeAudioSetup, &simplePanelDspTop, &simplePanelDspMain, &simplePanelDspControls,
    &simplePanelSoundIntro, &simplePanelSoundResponse, &simplePanelSoundModules, &simplePanelSoundLearn,
    &simplePanelSoundProfiles, &simplePanelModuleSheet, &simplePanelDspExpand, &simplePanelDspAdvancedPage,
    &simplePanelDspCrossfeedPage, &simplePanelCrossfeedControls, &simplePanelDspAdaptDrivePage,
    &simplePanelPlayer, &simplePanelDevices, &simplePanelHearing, &simplePanelAccount, &simplePanelPreview,
    &simplePanelNowPlaying, &simplePanelQueue, &simplePanelLibrary, &simplePanelLibraryLanding,
    &simplePanelPlaylist, &simplePanelPlaylistDetail, &simplePanelSettings, &simplePanelAudioSettings,
    &simplePanelAudioDevicesSheet, &simplePanelAudioDevicesOutputSection, &simplePanelAudioSettingsViewport,
    &simplePanelAudioSettingsDeviceSelector, &simplePanelNativeAudioSettingsDialog,
    &simplePanelNativeAudioSettingsViewport, &simplePanelNativeAudioSettingsDeviceSelector,
    &simplePanelLibrarySheet, &simplePanelLibrarySheetPresets, &simplePanelLibrarySheetProfiles,
    &simplePanelDeviceCardList, &simplePanelSearch, &simplePanelPlayerLibraryPage, &simplePanelPostDSPEQPage,
    &simplePanelProfilePopup, &simplePanelFilterGraphPage, &simplePanelFilterGraphPanel,
    &simplePanelDiagnosticsPage, &simplePanelWarmupOverlay, &simplePanelTabBar,
    &simpleButtonAudioSettingsClose, &simpleButtonBypass, &simpleButtonModuleHearingEssentials,
    &simpleButtonModuleAdvancedHearing, &simpleButtonModuleAdaptiveDrive, &simpleButtonModuleCrossfeed,
    &simpleButtonModuleTrueformEQ, &simpleButtonModuleSheetClose, &simpleButtonCrossfeedEnable,
    &simpleButtonCrossfeedPresetNatural, &simpleButtonCrossfeedPresetMoyish,
    &simpleButtonCrossfeedPresetDefaultOld, &simpleButtonAdaptDriveEnable, &simpleButtonAdaptDriveCommit,
    &simpleButtonAdaptDriveReset, &simpleButtonDspAI, &simpleButtonMoodSmooth, &simpleButtonMoodBalanced,
    &simpleButtonMoodAggressive, &simpleButtonMoodSave, &simpleButtonMoodSaveToSmooth,
    &simpleButtonMoodSaveToBalanced, &simpleButtonMoodSaveToAggressive, &simpleButtonPlayerHomeAskAI,
    &simpleButtonPlayerHomeAIBalance, &simpleButtonPlayerHomeLearn, &simpleButtonPlayerHomeCurrentSound,
    &simpleButtonPlayerHomeSondrel, &simpleButtonPlayerHomeHearing, &simpleButtonPlayerHomeCrossfeed,
    &simpleButtonPlayerHomeHeadphoneEQ, &simpleButtonPlayerHomePlayPause, &simpleButtonPlayerNowPlaying,
    &simpleButtonPlayerAudioDevices, &simpleButtonPlayerAdd, &simpleButtonPlayerQueue,
    &simpleButtonPlayerLibrary, &simpleButtonTopBarBack, &simpleButtonTopBarDevices,
    &simpleButtonLibrarySearch, &simpleButtonLibraryFilter, &simpleButtonLibraryMore,
    &simpleButtonHearingTest, &simpleButtonOnboarding, &simpleButtonLearn, &simpleButtonAccount,
    &simpleButtonSettings, &simpleButtonAccountDrawerBack, &simpleButtonPreviewCollapse,
    &simpleButtonTabPlayer, &simpleButtonTabLibrary, &simpleButtonTabDevices, &simpleButtonTabHearing,
    &simpleButtonPlayerPower, &simpleButtonPlayerTracks, &simpleButtonPlayerPlaylists,
    &simpleButtonPlayerPlaylistDetail, &simpleButtonQueueClear, &simpleButtonLibraryAddFiles,
    &simpleButtonPlaylistNew, &simpleButtonPlaylistDetailPlay, &simpleButtonPlaylistDetailShuffle,
    &simpleButtonPlaylistDetailAddSongs, &simpleButtonPlaylistDetailReorder, &simpleButtonPlaylistDetailSort,
    &simpleButtonPlaylistDetailManage, &simpleButtonSettingsManual, &simpleButtonSettingsColorTheme,
    &simpleButtonSettingsBlackout, &simpleButtonTopBarSync, &simpleButtonDevicesClose,
    &simpleButtonDevicesRefresh, &simpleButtonPresets, &simpleButtonHomePresetModern, &simpleButtonStereoMS,
    &simpleButtonStereoLRC, &simpleButtonStereoLRS, &simpleButtonPostDSPEQImport,
    &simpleButtonPostDSPEQClear, &simpleButtonProfilePopupClose, &simpleButtonSoundProfileP1,
    &simpleButtonSoundProfileP2, &simpleButtonLibrarySheetClose, &simpleButtonLibrarySheetTabPrefix,
    &simpleButtonLibrarySheetCategoryPrefix, &simpleButtonLibrarySheetFactory, &simpleButtonLibrarySheetMine,
    &simpleButtonLibrarySheetSearch, &simpleButtonLibrarySheetSave, &simpleButtonLibrarySheetResave,
    &simpleButtonLibrarySheetDelete, &simpleButtonLibrarySheetSlot1, &simpleButtonLibrarySheetSlot2,
    &simpleButtonLibrarySearchDismiss, &simpleButtonSearchResult1, &simpleButtonSearchResult2,
    &simpleButtonSearchResult3, &simpleButtonSearchResult4, &simpleTogglePostDSPEQEnabled,
    &simpleToggleHearingPower, &simpleControlAudioDevicesOutputVolume, &simpleControlAudioSettingsMuteInput,
    &simpleControlAudioSettingsOutputDevice, &simpleControlAudioSettingsInputDevice,
    &simpleControlAudioSettingsSampleRate, &simpleControlAudioSettingsBufferSize,
    &simpleControlCrossfeedFeedback, &simpleControlCrossfeedMix, &simpleControlCrossfeedBoost,
    &simpleControlCrossfeedFocus, &simpleControlCrossfeedCutoff, &simpleControlCrossfeedWidth,
    &simpleControlAdaptDriveTargetPercent, &simpleControlAdaptDriveBend, &simpleControlAdaptDriveGrCount,
    &simpleControlAdaptDriveMaxDb, &simpleControlEditorMode, &simpleControlHomePresetStepper,
    &simpleControlSoundIntroOpen, &simpleControlResponseExpanded, &simpleControlAdaptDriveAdvancedOpen,
    &simpleControlCrossfeedAdvancedOpen, &simpleControlEssentialsMoodsOpen,
    &simpleControlEssentialsDriveOpen, &simpleControlEssentialsCorrectionOpen,
    &simpleControlEssentialsPresetOpen, &simpleControlAdvancedSmoothOpen,
    &simpleControlAdvancedIntensityOpen, &simpleControlAdvancedTogglesOpen,
    &simpleControlFilterGraphDataSelector, &simpleControlFilterGraphLeftChannel,
    &simpleControlFilterGraphRightChannel, &simpleControlLibrarySearchQuery, &simpleControlSearchScope,
    &simpleControlProfilePopupSelection, &simpleControlLibrarySheetTab, &simpleControlLibrarySheetCategory,
    &simpleControlLibrarySheetEqGroup, &simpleControlLibrarySheetSearchQuery,
    &simpleControlLibrarySheetSelection, &simpleControlMacroSlider1, &simpleControlMacroSlider2,
    &simpleControlMacroSlider3, &simpleControlMacroSlider4, &simpleControlMacroToggleCard,
    &simpleControlMacroToggle1, &simpleControlMacroToggle2, &simpleControlSettingsLanguage,
    &simpleControlSettingsStepSize, &simpleControlSettingsPersistDevice,
    &simpleControlSettingsForceVolumeSlider, &simpleControlSettingsOfflineRenderBypass,
    &simpleControlSettingsCrossfeedSimplePin, &simpleControlSettingsMoodMacro,
    &simpleControlSettingsThemeMode, &simpleControlNativeAudioSettingsMuteInput,
    &simpleControlNativeAudioSettingsOutputDevice, &simpleControlNativeAudioSettingsInputDevice,
    &simpleControlNativeAudioSettingsSampleRate, &simpleControlNativeAudioSettingsBufferSize,
    &simpleControlPostDSPEQWetDry, &simpleControlPostDSPEQGain, &simpleControlPostDSPEQGraphMode,
    &simpleControlPresetStepper, &simpleStateSimpleBaseline, &simpleStateCarouselPage,
    &simpleStateAiPanelVisible, &simpleStateSyncPanelVisible, &simpleStatePlayerExpanded,
    &simpleStateModuleSheetOpen, &simpleStateEssentialsSheetOpen, &simpleStateProfilePopupSlot,
    &simpleStateLibrarySheetPage, &sondrelEditor, &sondrelTopNav, &sondrelTopBar, &sondrelPanelRouter,
    &sondrelHomeTests, &sondrelResultsPanel, &sondrelCombinedFlow, &sondrelTestsList,
    &sondrelTestsListContent, &sondrelProductTabBar, &sondrelAudioSettingsDialog,
    &sondrelAudioSettingsViewport, &sondrelAudioSettingsDeviceSelector, &sondrelAudioSettingsMuteInput,
    &sondrelAudioSettingsOutputDevice, &sondrelAudioSettingsInputDevice, &sondrelAudioSettingsSampleRate,
    &sondrelAudioSettingsBufferSize, &sondrelProductTabBarSelected, &sondrelButtonOpenPlugin,
    &sondrelButtonFlow, &sondrelButtonAnonymous, &sondrelButtonInformation, &sondrelButtonSetup,
    &sondrelButtonHearingTest, &sondrelButtonResults, &sondrelButtonDemonstration,
    &sondrelButtonAudioSettings, &sondrelButtonTestsAccordion, &sondrelButtonTestsRefresh,
    &sondrelButtonFlowAction, &sondrelButtonCompactNewTest, &sondrelButtonCompactAnon,
    &sondrelButtonCompactOpenPlugin, &sondrelButtonCompactBack, &sondrelButtonProductTabHearingTests,
    &sondrelButtonProductTabMarketing, &sondrelButtonProductTabAccount, &sondrelCardStartTest,
    &sondrelCardDeviceSetup, &sondrelCardPreTest, &sondrelCardRefresh, &sondrelSetupPathSelection,
    &sondrelSetupPathSelectionCalibratedBtn, &sondrelSetupPathSelectionExpressBtn,
    &sondrelSetupPathSelectionExpressStartBtn, &sondrelSetupCalibratedSelection,
    &sondrelSetupCalibratedSelectionHeadphone, &sondrelSetupCalibratedSelectionEarbud,
    &sondrelSetupChecklist, &sondrelSetupChecklistContinueBtn, &sondrelSetupChecklistFrequencyResponseBtn,
    &sondrelSetupChecklistVolumeToggle, &sondrelSetupChecklistListeningModeToggle,
    &sondrelSetupChecklistDndToggle, &sondrelSetupChecklistQuietRoomToggle, &sondrelSetupProfileForm,
    &sondrelSetupProfileFormName, &sondrelSetupProfileFormEmail, &sondrelSetupProfileFormAge,
    &sondrelSetupProfileFormGender, &sondrelSetupProfileFormHeadphone, &sondrelSetupProfileFormInterface,
    &sondrelSetupProfileFormReferenceLevel, &sondrelSetupProfileFormHardwiredOptionsBtn,
    &sondrelSetupProfileFormCalibrationAdjustBtn, &sondrelSetupProfileFormCollapseHardwiredOptionsBtn,
    &sondrelSetupProfileFormUnlistedDeviceBtn, &sondrelSetupProfileFormResetDeviceSelectionBtn,
    &sondrelSetupProfileFormCreateTestBtn, &sondrelSetupCommunitySearch, &sondrelSetupCommunitySearchQuery,
    &sondrelSetupCommunitySearchSearchBtn, &sondrelSetupCommunitySearchClearBtn, &sondrelSetupDeviceConfirm,
    &sondrelSetupDeviceConfirmVolume, &sondrelSetupDeviceConfirmSubmitBtn, &sondrelSetupVolumeBluetooth,
    &sondrelSetupVolumeOther, &sondrelSetupDeviceSearch, &sondrelSetupDeviceSearchCalibratedDropdown,
    &sondrelSetupDeviceSearchNotListedBtn, &sondrelSetupDeviceSearchVolume,
    &sondrelSetupDeviceSearchSubmitBtn, &sondrelSetupFrequencyResponse, &sondrelSetupSoundCheck,
    &sondrelSetupSoundCheckPlayBtn, &sondrelSetupSoundCheckContinueBtn, &sondrelSetupSubmitCard,
    &sondrelSetupSubmitCardStartBtn, &sondrelInfoHowItWorks, &sondrelResultsView, &sondrelResultsScatterPlot,
    &sondrelResultsDbhlTable, &sondrelResultsReturnHomeBtn, &sondrelResultsExportOvelBtn,
    &sondrelResultsPersonalizeBtn, &sondrelStateTestViewState, &sondrelStateCompactHomeSection,
    &sondrelDemoRoute, &sondrelDialogSampleDownload, &sondrelDialogSampleDownloadDownloadBtn,
    &sondrelDialogSampleDownloadLaterBtn, &sondrelDialogSampleDownloadDismiss, &sondrelTestPanel,
    &sondrelTestControlsBar, &sondrelTestSpectrogram, &sondrelTestSpectrogramSettingsBtn,
    &sondrelTestHeardBtn, &sondrelTestReloadBtn, &sondrelTestLoadedSamplesBtn,
    &sondrelTestSuccessPartOneDebugBtn, &sondrelTestPlainHeardBtn, &sondrelTestPlainHeardModeToggle,
    &sondrelTestControlsBarSettingsToggle, &sondrelTestControlsBarSkipPrevToggle,
    &sondrelTestControlsBarSaveExitToggle, &sondrelTestControlsBarAuditionToggle,
    &sondrelTestControlsBarCenterToggle, &sondrelTestSettingsPanel, &sondrelTestSettingsBackdropDismiss,
    &sondrelTestSettingsDismissBtn, &sondrelTestSettingsToneType, &sondrelTestSettingsCalibrationType,
    &sondrelTestSettingsSpeed, &sondrelTestSettingsDisplay, &sondrelTestManualAuditionPanel,
    &sondrelTestManualAuditionBackdropDismiss, &sondrelTestManualAuditionPlayBtn,
    &sondrelTestManualAuditionDismissBtn, &sondrelTestManualAuditionToneType,
    &sondrelTestManualAuditionCalibrationType, &sondrelTestManualAuditionSpeed,
    &sondrelTestManualAuditionDisplay, &sondrelTestManualAuditionEarToggle,
    &sondrelTestManualAuditionFrequency, &sondrelTestManualAuditionTargetDb,
    &sondrelTestManualAuditionDbMinusBtn, &sondrelTestManualAuditionDbPlusBtn,
    &sondrelTestSuccessPartOnePanel, &sondrelTestSuccessPartOneResumeBtn,
    &sondrelTestSuccessPartOneConcludeBtn, &sondrelTestSuccessPartOneBarkToggle,
    &sondrelTestSuccessPartOneErbToggle, &sondrelTestSuccessPartOneLowsToggle,
    &sondrelTestSuccessPartOneDevConcludeBtn, &sondrelTestBreakpointModal,
    &sondrelTestBreakpointModalBackdropTop, &sondrelTestBreakpointModalBackdropBottom,
    &sondrelTestBreakpointModalBackdropLeft, &sondrelTestBreakpointModalBackdropRight,
    &sondrelTestBreakpointModalResumeBtn, &sondrelTestBreakpointModalSaveExitBtn,
    &sondrelTestBreakpointModalConcludeBtn, &sondrelTestRestartDialog,
    &sondrelTestRestartDialogBackdropDismiss, &sondrelTestRestartDialogDismissBtn,
    &sondrelTestRestartDialogConfirmBtn, &sondrelTestRestartDialogCancelBtn,
    &sondrelTestRestartDialogCurrentBtn, &sondrelTestRestartDialogPriorBtn,
    &sondrelTestRestartDialogCheckpointBtn, &sondrelTestRestartDialogOkBtn, &sondrelTestErrorDialog,
    &sondrelTestErrorDialogCloseBtn, &sondrelTestDemoOverlay, &onboardingEditor, &onboardingNavigation,
    &onboardingCompactTopBar, &onboardingSondrelPanel, &onboardingAudioSettingsDialog,
    &onboardingAudioSettingsViewport, &onboardingAudioSettingsDeviceSelector,
    &onboardingAudioSettingsMuteInput, &onboardingAudioSettingsOutputDevice,
    &onboardingAudioSettingsInputDevice, &onboardingAudioSettingsSampleRate,
    &onboardingAudioSettingsBufferSize, &onboardingSondrelTestsListContent, &onboardingStatePhase,
    &onboardingStateDemoStep, &onboardingStateOverlay, &onboardingStateDialog, &onboardingNavOpenFullEditor,
    &onboardingNavRestartOnboarding, &onboardingNavAudioSettings, &onboardingNavAudioHelp,
    &onboardingNavAccount, &onboardingNavStepIndicator, &onboardingNavSondrelLearnMore,
    &onboardingNavSondrelAccount, &onboardingCompactHamburger, &onboardingCompactBack,
    &onboardingCompactSupportAI, &onboardingPathwayPanel, &onboardingPathwayAccuracyBtn,
    &onboardingPathwayQuickValueBtn, &onboardingPathwayExplorerBtn, &onboardingPathwayContinueHomeBtn,
    &onboardingPathwayAnonymousToggle, &onboardingPathwaySignInBtn, &onboardingDemoPanel,
    &onboardingDemoInstructionCard, &onboardingDemoMasterToggle, &onboardingDemoAbToggle,
    &onboardingDemoAudioPlayer, &onboardingDemoAudioPlayerPlayPauseBtn, &onboardingDemoAudioPlayerRestartBtn,
    &onboardingDemoAudioPlayerLoadBtn, &onboardingDemoAudioPlayerOutputGain, &onboardingDemoFilterResponse,
    &onboardingDemoStatusCard, &onboardingDemoAiChat, &onboardingDemoPrevArrow, &onboardingDemoNextArrow,
    &onboardingPostDemoPanel, &onboardingPostDemoSimpleBtn, &onboardingPostDemoAdvancedBtn,
    &onboardingPostDemoExportBtn, &onboardingPostDemoReturnHomeBtn, &onboardingExplorerPanel,
    &onboardingExplorerSimpleBtn, &onboardingExplorerAdvancedBtn, &onboardingHelpPanel,
    &onboardingHelpCloseBtn, &onboardingHelpStandaloneSection, &onboardingHelpDawSection,
    &onboardingHelpVolumeSection, &onboardingOverlayAccountPanel, &onboardingOverlaySondrelMarketing,
    &onboardingOverlaySondrelAccount, &onboardingOverlaySondrelCloseBtn,
    &onboardingOverlaySondrelMarketingPanel, &onboardingOverlaySondrelProductAccountTopBar,
    &onboardingOverlaySondrelProductAccountView, &onboardingOverlaySondrelMarketingReturnHomeBtn,
    &onboardingOverlaySondrelMarketingOvelAiBtn, &onboardingOverlaySondrelMarketingIosBtn,
    &onboardingOverlaySondrelMarketingAndroidBtn, &onboardingOverlaySondrelMarketingMacBtn,
    &onboardingOverlaySondrelMarketingWindowsBtn, &onboardingDialogSampleDownload,
    &onboardingDialogSampleDownloadDownloadBtn, &onboardingDialogSampleDownloadLaterBtn,
    &onboardingDialogBorrowReferenceProfile, &onboardingDialogBorrowReferenceProfileDismiss,
    &onboardingDialogConfirm, &onboardingDialogConfirmOkBtn, &onboardingDialogConfirmCancelBtn,
    &onboardingDialogNotification, &onboardingDialogNotificationCloseBtn
};

/** Properties of onboarding state that a tour keeps in the plug-in state. */
inline const juce::Identifier firstOpenTourSeen { "first_open_tour_seen" };
// A juce::Identifier and not a String, since it is a property name and not an element id; it is
// therefore not part of allIds. Changing the text would leave values saved under the old name
// unread.
inline const juce::Identifier graduationNudgeSeen { "graduation_nudge_seen" };
// Written in snake case like the two before it, in contrast to the dotted element ids. In a
// ValueTree, a property that has not been set reads as a void var, which converts to 0 or false.
inline const juce::Identifier advancedHearingOpenSessions { "advanced_hearing_open_sessions" };
} // namespace SimpleUITargetIds
