/*
 * Gives each editor element one shared string key and gathers the addresses of the keys in allIds
 * for code that has to walk the whole set. Registration stores an entry in TargetRegistry under
 * such a key, and findTarget must present equal text to get it back, so the two sides meet through
 * the string alone. Being inline, each constant is one object across the program, which lets
 * allIds hold pointers instead of copies. A new id needs its constant, its pointer in allIds and a
 * larger array size.
 */
#pragma once

// Stable names of the desktop editor's elements (panels, buttons, controls, toggles, view state)
// under which panels publish guided-tour targets. Constants only, readable from any thread.
// Ids ending in a dot are prefixes that a panel completes with a category or tab name.

#include <juce_core/juce_core.h>

#include <array>

namespace UITargetIds
{
// The constant's name is the text with its dots removed and the letter after each raised, so
// editor.main becomes editorMain. The name therefore doesn't show where the dots fall:
// panelNavigationMaster could stand for panel.navigationMaster or panel.navigation.master, and the
// string settles it. Use the constant instead of retyping the text, because a misspelt constant
// fails to compile while a misspelt string is just an id that finds nothing.
inline const juce::String editorMain { "editor.main" };
// The first segment names a family, but the registry never reads it. An entry's kind comes from
// the call: registerPanel stores panel, registerButton stores button and registerControl stores
// what it is given. Registering this id through registerButton would give kind button under a
// panel id, so family and call have to be matched by hand.
inline const juce::String panelLimiterSlot { "panel.limiterSlot" };
// Here control is the name of a panel, while at the front of an id it is a family. So
// panel.control.globalColumn and toggle.control.safety carry this panel's name as their scope, but
// control.global.drive does not, and a search for the word control alone mixes them.
inline const juce::String panelControl { "panel.control" };
// A test for text starting with panel.navigation also matches panel.navigationMaster and
// panel.navigationPlayer. With a closing dot, panel.navigation. matches none of the three, since
// no id is nested under this one.
inline const juce::String panelNavigation { "panel.navigation" };
inline const juce::String panelBottomBar { "panel.bottomBar" };
// The scopes bottomBar and bottomMenu are distinct, and each returns in the button family. Nested
// below this id is panel.bottomMenu.popup, which has its own registry entry.
inline const juce::String panelBottomMenu { "panel.bottomMenu" };
// Not the same scope as panel.optimizationData. The reset buttons use optimization in their text
// and the closing button uses optimizationData, so a prefix test needs the closing dot to keep
// them apart.
inline const juce::String panelOptimization { "panel.optimization" };
inline const juce::String panelMultibandEditor { "panel.multibandEditor" };
// The settings panel beside this one is panel.presetSettings, a scope of its own, yet its name
// returns in the button family under preset, as button.preset.settings and
// button.preset.settingsClose.
inline const juce::String panelPreset { "panel.preset" };
inline const juce::String panelPresetSettings { "panel.presetSettings" };
// The word library has two homes. This panel shares its scope with button.library.close, while
// panel.audioPlayer.library is a different id and the buttons named after an audio library use the
// scope audioLibrary.
inline const juce::String panelLibrary { "panel.library" };
// The scope here is adaptGainIn, but the parts, buttons, controls and toggles use adaptGain.
// Appending a part name to this constant gives panel.adaptGainIn.ramp, which matches nothing; the
// id is panel.adaptGain.ramp.
inline const juce::String panelAdaptGainIn { "panel.adaptGainIn" };
inline const juce::String panelWindowButton { "panel.windowButton" };
inline const juce::String panelHelp { "panel.help" };
inline const juce::String panelAudioPlayer { "panel.audioPlayer" };
inline const juce::String panelAi { "panel.ai" };
inline const juce::String panelDeviceOverlay { "panel.deviceOverlay" };
// The ending Drawer is part of the segment, so panel.audioDevices.outputSection is not an
// extension of this text. The two can't be derived from each other.
inline const juce::String panelAudioDevicesDrawer { "panel.audioDevicesDrawer" };
// Drawer, dialog, viewport and device selector are four separate ids whose endings are fused to
// nativeAudioSettings without a dot. There is no id for plain panel.nativeAudioSettings, so a
// lookup has to name one of the four, or the nested outputSection.
inline const juce::String panelNativeAudioSettingsDrawer { "panel.nativeAudioSettingsDrawer" };
inline const juce::String panelNativeAudioSettingsDialog { "panel.nativeAudioSettingsDialog" };
inline const juce::String panelNativeAudioSettingsViewport { "panel.nativeAudioSettingsViewport" };
inline const juce::String panelNativeAudioSettingsDeviceSelector { "panel.nativeAudioSettingsDeviceSelector" };
// For the macro panels the button scope can't always be had by swapping the family. It works for
// macroDesktop, macroGraph and macroCurve, but macroVisualization becomes macroViz and
// macroPresetSelector becomes macroPreset.
inline const juce::String panelMacroDesktop { "panel.macroDesktop" };
inline const juce::String panelMacroGraph { "panel.macroGraph" };
inline const juce::String panelMacroPresetSelector { "panel.macroPresetSelector" };
inline const juce::String panelMacroVisualization { "panel.macroVisualization" };
// Parent text of the simple, standard and enhanced panels further down. Each of the four is
// registered and removed on its own, because the registry keeps a flat map and knows nothing of
// nesting.
inline const juce::String panelDriveReduction { "panel.driveReduction" };
inline const juce::String panelMacroCurve { "panel.macroCurve" };
// Looking up panel.sync returns this entry alone. Its parts, such as panel.sync.status, need their
// own lookups, and their absence says nothing about this one.
inline const juce::String panelSync { "panel.sync" };
inline const juce::String panelTopBar { "panel.topBar" };
inline const juce::String panelReserve { "panel.reserve" };
inline const juce::String panelMeterContainer { "panel.meterContainer" };
inline const juce::String panelMeterRow { "panel.meterRow" };
inline const juce::String panelWaveform { "panel.waveform" };
// Two navigation variants that stand beside panel.navigation and not below it. Keep them as single
// segments, since changing one to panel.navigation.master would alter the key but leave the
// constant's name looking right.
inline const juce::String panelNavigationMaster { "panel.navigationMaster" };
inline const juce::String panelNavigationPlayer { "panel.navigationPlayer" };
inline const juce::String panelServicesTabBar { "panel.servicesTabBar" };
inline const juce::String panelVerticalTabBar { "panel.verticalTabBar" };
inline const juce::String panelGraphButtonPopup { "panel.graphButtonPopup" };
inline const juce::String panelConvolution { "panel.convolution" };
inline const juce::String panelFilterGraph { "panel.filterGraph" };
inline const juce::String panelCrossfeed { "panel.crossfeed" };
// Keys are compared with case, so the capitals count: panel.postDspEq would find nothing. Other
// abbreviations are written differently, as in fft, firSize and importCsv, so copy the spelling
// from the constant and don't infer it from a pattern.
inline const juce::String panelPostDSPEQ { "panel.postDSPEQ" };
inline const juce::String panelMbeControls { "panel.mbeControls" };
inline const juce::String panelAccount { "panel.account" };
inline const juce::String panelColor { "panel.color" };
inline const juce::String panelSettingsGeneral { "panel.settingsGeneral" };
inline const juce::String panelOptimizationData { "panel.optimizationData" };
inline const juce::String panelEssentials { "panel.essentials" };
// Nested ids begin here: family, owning scope, then part. Most of the nested panel ids follow
// after the learn block, so the panel family isn't one unbroken run in this list or in allIds.
inline const juce::String panelBottomMenuPopup { "panel.bottomMenu.popup" };
// Preset appears twice in the constant because the scope is preset and the part is presetList. The
// doubling is what the naming rule gives, not a slip to be shortened.
inline const juce::String panelPresetPresetList { "panel.preset.presetList" };
// The learn ids skip the element family: a panel, tabs and buttons all start with learn. Code that
// sorts ids by their first segment therefore sees learn as a group of its own, and a filter on
// panel. or button. passes over these twelve. The button that shares the word is button.tab.learn.
inline const juce::String learnPanel { "learn.panel" };
inline const juce::String learnDismiss { "learn.dismiss" };
inline const juce::String learnPlay { "learn.play" };
inline const juce::String learnDelete { "learn.delete" };
inline const juce::String learnPlaybackSpeed { "learn.playbackSpeed" };
// Tabs carry the ending Tab under learn, whereas the services tabs use tab as their scope, as in
// button.tab.sync. No single text test covers both.
inline const juce::String learnWalkthroughsTab { "learn.walkthroughsTab" };
inline const juce::String learnTutorialsTab { "learn.tutorialsTab" };
// The group is fused into the last segment, so it is learn.speechPause and not learn.speech.pause.
// Each learn id has exactly two segments, and what follows the first dot is the complete element
// name.
inline const juce::String learnSpeechPause { "learn.speechPause" };
inline const juce::String learnSpeechBack { "learn.speechBack" };
inline const juce::String learnSpeechStop { "learn.speechStop" };
// Primary and secondary are fixed positions, not card names. If several cards are registered under
// one of these ids, the registry keeps the last one.
inline const juce::String learnCardPrimary { "learn.cardPrimary" };
inline const juce::String learnCardSecondary { "learn.cardSecondary" };
// Second run of panel ids, each with three segments. The parts don't depend on the panel's own
// entry: unregisterTarget erases one exact key, so removing a panel id leaves its parts registered
// until each is removed as well. A panel that publishes parts needs one TargetRegistration for
// each id it wants cleaned up.
inline const juce::String panelAudioDevicesOutputSection { "panel.audioDevices.outputSection" };
inline const juce::String panelNativeAudioSettingsOutputSection { "panel.nativeAudioSettings.outputSection" };
// Three variants against four tab buttons: button.driveReduction has tabOvel as well, with no
// panel.driveReduction.ovel here. Don't build a panel id from a tab's name without checking that
// it exists.
inline const juce::String panelDriveReductionSimple { "panel.driveReduction.simple" };
inline const juce::String panelDriveReductionStandard { "panel.driveReduction.standard" };
inline const juce::String panelDriveReductionEnhanced { "panel.driveReduction.enhanced" };
// The browser appears in three families under the scope convolution: this panel, the button ending
// in profileBrowserClose and the state ending in profileBrowserVisible. Renaming the part means
// changing all three texts.
inline const juce::String panelConvolutionProfileBrowser { "panel.convolution.profileBrowser" };
inline const juce::String panelPostDSPEQGraphHost { "panel.postDSPEQ.graphHost" };
// The five adaptGain parts share the prefix panel.adaptGain. with its dot. Testing without the dot
// also takes in panel.adaptGainIn.
inline const juce::String panelAdaptGainTopBar { "panel.adaptGain.topBar" };
inline const juce::String panelAdaptGainStatus { "panel.adaptGain.status" };
inline const juce::String panelAdaptGainRamp { "panel.adaptGain.ramp" };
inline const juce::String panelAdaptGainDropdowns { "panel.adaptGain.dropdowns" };
inline const juce::String panelAdaptGainAccelPlot { "panel.adaptGain.accelPlot" };
// Status, actions and result are neutral part names that other scopes may reuse:
// panel.adaptGain.status exists too. The middle segment keeps the keys distinct, so it must not be
// dropped.
inline const juce::String panelSyncStatus { "panel.sync.status" };
inline const juce::String panelSyncActions { "panel.sync.actions" };
inline const juce::String panelSyncResult { "panel.sync.result" };
// Profile and preset comparison are two entries, so a tour step that should cover both has to look
// up both.
inline const juce::String panelSyncProfileComparison { "panel.sync.profileComparison" };
inline const juce::String panelSyncPresetComparison { "panel.sync.presetComparison" };
// Panel parts of the player stay under audioPlayer, but the button family spreads over
// audioPlayer, audioNav, audioPlaylist, audioHistory and audioLibrary. Swapping panel for button
// in these texts therefore doesn't give the buttons' scope.
inline const juce::String panelAudioPlayerTopBar { "panel.audioPlayer.topBar" };
inline const juce::String panelAudioPlayerLibrary { "panel.audioPlayer.library" };
inline const juce::String panelAudioPlayerPlaylist { "panel.audioPlayer.playlist" };
inline const juce::String panelAudioPlayerTransport { "panel.audioPlayer.transport" };
inline const juce::String panelAudioPlayerHistory { "panel.audioPlayer.history" };
inline const juce::String panelAudioPlayerHome { "panel.audioPlayer.home" };
inline const juce::String panelAudioPlayerSearch { "panel.audioPlayer.search" };
// This text is the beginning of the two ids that follow it. A startsWith test on
// panel.audioPlayer.audioSettings matches three ids: this one, the Viewport and the
// DeviceSelector. Compare for equality when this panel alone is meant.
inline const juce::String panelAudioPlayerAudioSettings { "panel.audioPlayer.audioSettings" };
inline const juce::String panelAudioPlayerAudioSettingsViewport { "panel.audioPlayer.audioSettingsViewport" };
inline const juce::String panelAudioPlayerAudioSettingsDeviceSelector { "panel.audioPlayer.audioSettingsDeviceSelector" };
// Volume has an id in each of three families: this popup, button.audioPlayer.volume and
// control.audioPlayer.outputVolume. They are separate keys, so one can be registered while the
// others are not.
inline const juce::String panelAudioPlayerVolumePopup { "panel.audioPlayer.volumePopup" };
// Columns end in Column, and that word is missing from the controls: the column is
// panel.control.globalColumn while its namesakes are control.global.inputGain and the like. To get
// from one text to the other, both the ending and the panel scope must go.
inline const juce::String panelControlGlobalColumn { "panel.control.globalColumn" };
inline const juce::String panelControlPass1Column { "panel.control.pass1Column" };
inline const juce::String panelControlMultibandColumn { "panel.control.multibandColumn" };
inline const juce::String panelControlPass2Column { "panel.control.pass2Column" };
// The plain auto column is a text prefix of autoColumnMvp2. The two are separate keys, so an entry
// under one is not found through the other, and a prefix test on this one matches both.
inline const juce::String panelControlAutoColumn { "panel.control.autoColumn" };
inline const juce::String panelControlAutoColumnMvp2 { "panel.control.autoColumnMvp2" };
inline const juce::String panelControlSafetyColumn { "panel.control.safetyColumn" };
// Essentials parts are named by role. Its buttons, controls and toggles repeat the scope
// essentials, so that one word, with its dots, collects the ids of the scope from four families.
inline const juce::String panelEssentialsIntro { "panel.essentials.intro" };
inline const juce::String panelEssentialsGraph { "panel.essentials.graph" };
// The explainer sits beside the graph and not below it: panel.essentials.graphExplainer has no dot
// after graph, and there is no panel.essentials.graph.explainer.
inline const juce::String panelEssentialsGraphExplainer { "panel.essentials.graphExplainer" };
// One id, and so one entry. Registering a second card here replaces the first as a whole, and the
// TargetRegistration of either card erases whatever is stored at that moment.
inline const juce::String panelEssentialsCard { "panel.essentials.card" };
inline const juce::String panelEssentialsAdvanced { "panel.essentials.advanced" };
// As with the graph, advancedModule is a sibling of advanced. Finding one says nothing about the
// other.
inline const juce::String panelEssentialsAdvancedModule { "panel.essentials.advancedModule" };
inline const juce::String panelEssentialsPromptBar { "panel.essentials.promptBar" };
// Button ids start here and run unbroken to the control ids. registerButton returns without
// storing when the component is null, so for such a button findTarget gives null and not an entry
// with a dead component. The activate callback may still be empty in a stored entry, which makes a
// check before calling it necessary.
inline const juce::String buttonLimiterSlotPlusWidth { "button.limiterSlot.plusWidth" };
inline const juce::String buttonLimiterSlotMinusWidth { "button.limiterSlot.minusWidth" };
// Four navigation ids: global, pass2, auto and safety. The control panel has columns for pass1 and
// multiband too, but no ids with those names exist here, so a mapping from columns to these
// buttons has gaps.
inline const juce::String buttonLimiterSlotGlobalNav { "button.limiterSlot.globalNav" };
inline const juce::String buttonLimiterSlotPass2Nav { "button.limiterSlot.pass2Nav" };
inline const juce::String buttonLimiterSlotAutoNav { "button.limiterSlot.autoNav" };
inline const juce::String buttonLimiterSlotSafetyNav { "button.limiterSlot.safetyNav" };
// Eight ids numbered from 1, each written out. They occupy indices 111 to 118 of allIds, in number
// order, but code that relies on those positions breaks when an id is inserted before them; naming
// the constants does not.
inline const juce::String buttonNavC1 { "button.nav.c1" };
inline const juce::String buttonNavC2 { "button.nav.c2" };
inline const juce::String buttonNavC3 { "button.nav.c3" };
inline const juce::String buttonNavC4 { "button.nav.c4" };
inline const juce::String buttonNavC5 { "button.nav.c5" };
inline const juce::String buttonNavC6 { "button.nav.c6" };
inline const juce::String buttonNavC7 { "button.nav.c7" };
inline const juce::String buttonNavC8 { "button.nav.c8" };
// From here the last segment names a destination instead of a number. Convolution, crossfeed,
// postDSPEQ and essentials have a panel id with the same word, while inspector and macro do not,
// so panel. plus the last segment isn't a dependable way to reach a panel.
inline const juce::String buttonNavInspector { "button.nav.inspector" };
inline const juce::String buttonNavMacro { "button.nav.macro" };
inline const juce::String buttonNavConvolution { "button.nav.convolution" };
inline const juce::String buttonNavCrossfeed { "button.nav.crossfeed" };
inline const juce::String buttonNavPostDSPEQ { "button.nav.postDSPEQ" };
inline const juce::String buttonNavEssentials { "button.nav.essentials" };
// Buttons in the essentials scope. The scope's other interactive elements are in the control and
// toggle families, including the ones whose names end in Open.
inline const juce::String buttonEssentialsAsk { "button.essentials.ask" };
inline const juce::String buttonEssentialsUndo { "button.essentials.undo" };
// The mood group is fused to its choice, as in moodSmooth. Note that moodSave shares the
// beginning, so a prefix test on button.essentials.mood returns four ids, of which three name a
// mood.
inline const juce::String buttonEssentialsMoodSmooth { "button.essentials.moodSmooth" };
inline const juce::String buttonEssentialsMoodBalanced { "button.essentials.moodBalanced" };
inline const juce::String buttonEssentialsMoodAggressive { "button.essentials.moodAggressive" };
inline const juce::String buttonEssentialsMoodSave { "button.essentials.moodSave" };
inline const juce::String buttonEssentialsHomePresetModern { "button.essentials.homePresetModern" };
// The stereo endings MS, LRC and LRS are in capitals. Key comparison respects case, so
// button.essentials.stereoMs is a different key and would find nothing.
inline const juce::String buttonEssentialsStereoMS { "button.essentials.stereoMS" };
inline const juce::String buttonEssentialsStereoLRC { "button.essentials.stereoLRC" };
inline const juce::String buttonEssentialsStereoLRS { "button.essentials.stereoLRS" };
// Account and color in this scope share their word with panel.account and panel.color. The button
// on the bar is button.bottomBar.account, whereas buttons such as button.account.close have the
// panel's name as their scope.
inline const juce::String buttonBottomBarReset { "button.bottomBar.reset" };
inline const juce::String buttonBottomBarLanguage { "button.bottomBar.language" };
inline const juce::String buttonBottomBarAccount { "button.bottomBar.account" };
inline const juce::String buttonBottomBarColor { "button.bottomBar.color" };
inline const juce::String buttonBottomBarBlackout { "button.bottomBar.blackout" };
// Although it concerns sync by name, this id is scoped to the bar. Scanning for button.sync. won't
// return it.
inline const juce::String buttonBottomBarSyncRefresh { "button.bottomBar.syncRefresh" };
inline const juce::String buttonBottomBarMigrate { "button.bottomBar.migrate" };
// A button whose last segment is toggle, not a member of the toggle family. The toggles of the
// same scope start with toggle.bottomMenu. instead, so match the family at the start of the text
// and not anywhere in it.
inline const juce::String buttonBottomMenuToggle { "button.bottomMenu.toggle" };
inline const juce::String buttonBottomMenuArrow { "button.bottomMenu.arrow" };
inline const juce::String buttonBottomMenuClose { "button.bottomMenu.close" };
// The word audioSettings also ends button.topBar.audioSettings. Two elements with two ids can be
// registered together; if they shared one, the later registration would replace the earlier.
inline const juce::String buttonBottomMenuAudioSettings { "button.bottomMenu.audioSettings" };
inline const juce::String buttonBottomMenuSettings { "button.bottomMenu.settings" };
inline const juce::String buttonSettingsGeneralClose { "button.settingsGeneral.close" };
inline const juce::String buttonOptimizationDataClose { "button.optimizationData.close" };
inline const juce::String buttonTopBarBypass { "button.topBar.bypass" };
// Dual toggle, previous and next are scoped to topBar and not to preset, so a scan of
// button.preset. leaves them out.
inline const juce::String buttonTopBarPresetDualToggle { "button.topBar.presetDualToggle" };
inline const juce::String buttonTopBarPresetPrevious { "button.topBar.presetPrevious" };
inline const juce::String buttonTopBarPresetNext { "button.topBar.presetNext" };
// Copy, undo and redo share the beginning productState with the four slots below, giving seven ids
// for a prefix test on button.topBar.productState. Undo also occurs as button.essentials.undo and
// button.color.undo, each a separate key.
inline const juce::String buttonTopBarProductStateCopy { "button.topBar.productStateCopy" };
inline const juce::String buttonTopBarProductStateUndo { "button.topBar.productStateUndo" };
inline const juce::String buttonTopBarProductStateRedo { "button.topBar.productStateRedo" };
// Slots are lettered A to D with capitals. Text built from a slot number needs a conversion first,
// for instance 0 to A and 3 to D, and a number past 3 has no id.
inline const juce::String buttonTopBarProductStateSlotA { "button.topBar.productStateSlotA" };
inline const juce::String buttonTopBarProductStateSlotB { "button.topBar.productStateSlotB" };
inline const juce::String buttonTopBarProductStateSlotC { "button.topBar.productStateSlotC" };
inline const juce::String buttonTopBarProductStateSlotD { "button.topBar.productStateSlotD" };
inline const juce::String buttonTopBarAudioSettings { "button.topBar.audioSettings" };
inline const juce::String buttonTopBarNavRail { "button.topBar.navRail" };
// The native dialog's closing button has its own scope, while the player's counterpart in text is
// button.audioPlayer.audioSettingsClose. The two settings groups differ in the same way in their
// controls.
inline const juce::String buttonNativeAudioSettingsClose { "button.nativeAudioSettings.close" };
// This scope is windowButton, after panel.windowButton, so the constants contain Button twice. The
// second one belongs to the scope and is needed for the key.
inline const juce::String buttonWindowButtonGraphsToggle { "button.windowButton.graphsToggle" };
// Vectorscope, polarSample, polarLevel, fft, spectrogram and loudness return with the same last
// segment under button.postDSPEQ. Waveform, metering and mobile do not, so swapping the scope
// works for six of these nine names.
inline const juce::String buttonWindowButtonVectorscope { "button.windowButton.vectorscope" };
inline const juce::String buttonWindowButtonPolarSample { "button.windowButton.polarSample" };
inline const juce::String buttonWindowButtonPolarLevel { "button.windowButton.polarLevel" };
inline const juce::String buttonWindowButtonFft { "button.windowButton.fft" };
inline const juce::String buttonWindowButtonSpectrogram { "button.windowButton.spectrogram" };
inline const juce::String buttonWindowButtonWaveform { "button.windowButton.waveform" };
inline const juce::String buttonWindowButtonMetering { "button.windowButton.metering" };
inline const juce::String buttonWindowButtonLoudness { "button.windowButton.loudness" };
inline const juce::String buttonWindowButtonMobile { "button.windowButton.mobile" };
// The scope is optimization, as in panel.optimization; the closing button of optimizationData is
// listed with the other closing buttons.
inline const juce::String buttonOptimizationResetGlitch { "button.optimization.resetGlitch" };
inline const juce::String buttonOptimizationResetCpu { "button.optimization.resetCpu" };
// The scope reserve shows how one panel spreads over the families: panel.reserve, two buttons,
// three controls and the toggle autoView. Nothing links them but the middle segment, so a renamed
// scope must be changed in each family.
inline const juce::String buttonReserveRun { "button.reserve.run" };
inline const juce::String buttonReserveChannelMode { "button.reserve.channelMode" };
// These name what is shown or reset in the waveform scope. The elements for pausing and for the
// graph are in the toggle family and the axis range is in the control family, so the buttons alone
// don't cover the panel.
inline const juce::String buttonWaveformInputRaw { "button.waveform.inputRaw" };
inline const juce::String buttonWaveformOutput { "button.waveform.output" };
inline const juce::String buttonWaveformGainReduction { "button.waveform.gainReduction" };
inline const juce::String buttonWaveformReset { "button.waveform.reset" };
// The tab buttons have the scope multiband, but the panel is panel.multibandEditor. Their four
// endings match those of the driveReduction tabs below, and the scope is what keeps the eight keys
// apart.
inline const juce::String buttonMultibandTabOvel { "button.multiband.tabOvel" };
inline const juce::String buttonMultibandTabSimple { "button.multiband.tabSimple" };
inline const juce::String buttonMultibandTabStandard { "button.multiband.tabStandard" };
inline const juce::String buttonMultibandTabEnhanced { "button.multiband.tabEnhanced" };
// Ends in Toggle but is of the button family, like button.topBar.presetDualToggle. The ending
// doesn't decide which family an id belongs to.
inline const juce::String buttonDriveReductionMathToggle { "button.driveReduction.mathToggle" };
inline const juce::String buttonDriveReductionTabOvel { "button.driveReduction.tabOvel" };
inline const juce::String buttonDriveReductionTabSimple { "button.driveReduction.tabSimple" };
inline const juce::String buttonDriveReductionTabStandard { "button.driveReduction.tabStandard" };
inline const juce::String buttonDriveReductionTabEnhanced { "button.driveReduction.tabEnhanced" };
// Adding and deleting a parameter are two ids of the graph, while the assignment of presets uses
// the scope macroPreset.
inline const juce::String buttonMacroGraphAddParam { "button.macroGraph.addParam" };
inline const juce::String buttonMacroGraphDeleteParam { "button.macroGraph.deleteParam" };
// The selectors use two series in one prefix: 1 to 4 and A to B. A loop over numbers alone covers
// four of the six.
inline const juce::String buttonMacroGraphSelector1 { "button.macroGraph.selector1" };
inline const juce::String buttonMacroGraphSelector2 { "button.macroGraph.selector2" };
inline const juce::String buttonMacroGraphSelector3 { "button.macroGraph.selector3" };
inline const juce::String buttonMacroGraphSelector4 { "button.macroGraph.selector4" };
inline const juce::String buttonMacroGraphSelectorA { "button.macroGraph.selectorA" };
inline const juce::String buttonMacroGraphSelectorB { "button.macroGraph.selectorB" };
// The scope is shortened to macroViz, although the panel is panel.macroVisualization. Searching
// the ids for macroVisualization finds the panel and none of these three buttons.
inline const juce::String buttonMacroVizParty { "button.macroViz.party" };
inline const juce::String buttonMacroVizPower { "button.macroViz.power" };
inline const juce::String buttonMacroVizMode { "button.macroViz.mode" };
// The one button of this scope; the knobs are in the control family and the bipolar and macro
// switches in the toggle family, all with macroDesktop in the middle.
inline const juce::String buttonMacroDesktopApply { "button.macroDesktop.apply" };
// Copy and paste have their own keys here, separate from button.topBar.productStateCopy. A search
// for the word copy has to take the scope into account.
inline const juce::String buttonMacroCurveCopy { "button.macroCurve.copy" };
inline const juce::String buttonMacroCurvePaste { "button.macroCurve.paste" };
inline const juce::String buttonMacroCurveLinear { "button.macroCurve.linear" };
// The scope macroPreset is shared with the two selectors in the control family, while the panel is
// panel.macroPresetSelector. Start from the constants when a tour needs the panel together with
// its buttons.
inline const juce::String buttonMacroPresetAssign { "button.macroPreset.assign" };
inline const juce::String buttonMacroPresetClear { "button.macroPreset.clear" };
// Open and close are separate ids, so each can be present or missing by itself, depending on which
// element is registered at the time.
inline const juce::String buttonPresetClose { "button.preset.close" };
inline const juce::String buttonPresetOpen { "button.preset.open" };
inline const juce::String buttonPresetSave { "button.preset.save" };
inline const juce::String buttonPresetLoad { "button.preset.load" };
// Resave and save are different keys, and button.preset.save is not a prefix of
// button.preset.resave. Neither can stand in for the other in a lookup.
inline const juce::String buttonPresetResave { "button.preset.resave" };
inline const juce::String buttonPresetDelete { "button.preset.delete" };
inline const juce::String buttonPresetToOvel { "button.preset.toOvel" };
// The three type filters fuse type to the choice, while categories hang below
// button.preset.category. with a dot. Types are a fixed set of constants and categories are
// open-ended.
inline const juce::String buttonPresetTypeAll { "button.preset.typeAll" };
inline const juce::String buttonPresetTypeFactory { "button.preset.typeFactory" };
inline const juce::String buttonPresetTypeUser { "button.preset.typeUser" };
inline const juce::String buttonPresetSettings { "button.preset.settings" };
// Closes over the scope preset in its text even though the panel is panel.presetSettings. There is
// no button.presetSettings.close.
inline const juce::String buttonPresetSettingsClose { "button.preset.settingsClose" };
// A stem to extend, not a finished key: with a category called Bass the id is
// button.preset.category.Bass. The same joined text must be used to register, find and unregister,
// including case and spaces. The bare stem is also in allIds, so a walk that looks up each entry
// gets null for it unless something was registered under the stem itself, and a joined id is not
// found in allIds by equality.
inline const juce::String buttonPresetCategoryPrefix { "button.preset.category." };
// The second stem. Its closing dot matters in both directions: joining without it would give
// button.library.tabName, and testing without it could match unrelated names that begin with tab.
// The similar control.library.tab has no closing dot and is a complete id.
inline const juce::String buttonLibraryTabPrefix { "button.library.tab." };
// Shares button.library. with the stem above but not the tab segment, so a test against the full
// stem leaves it out.
inline const juce::String buttonLibraryClose { "button.library.close" };
// Import and clear act in the postDSPEQ scope by name; the graph's data and the numeric settings
// have ids in the control family, and the power switch is a toggle.
inline const juce::String buttonPostDSPEQImportCsv { "button.postDSPEQ.importCsv" };
inline const juce::String buttonPostDSPEQClear { "button.postDSPEQ.clear" };
inline const juce::String buttonPostDSPEQTopology { "button.postDSPEQ.topology" };
inline const juce::String buttonPostDSPEQFirPhase { "button.postDSPEQ.firPhase" };
// Spacing is a button here, whereas convolution has its sosFreqSpacing in the toggle family. The
// family has to be looked up for each scope and not carried over.
inline const juce::String buttonPostDSPEQSosSpacing { "button.postDSPEQ.sosSpacing" };
// The six graph names below repeat those of button.windowButton, in the same relative order. If
// both sets are registered, each key leads to its own component, so a tour must choose the scope
// that fits the view.
inline const juce::String buttonPostDSPEQVectorscope { "button.postDSPEQ.vectorscope" };
inline const juce::String buttonPostDSPEQPolarSample { "button.postDSPEQ.polarSample" };
inline const juce::String buttonPostDSPEQPolarLevel { "button.postDSPEQ.polarLevel" };
inline const juce::String buttonPostDSPEQFft { "button.postDSPEQ.fft" };
inline const juce::String buttonPostDSPEQSpectrogram { "button.postDSPEQ.spectrogram" };
inline const juce::String buttonPostDSPEQLoudness { "button.postDSPEQ.loudness" };
// Related in name to control.graphLayoutNewInstance, which carries no scope at all. The two aren't
// connected through any shared prefix.
inline const juce::String buttonPostDSPEQGraphLayout { "button.postDSPEQ.graphLayout" };
// For these eight the scope is the word tab and the last segment names the service. The panel ids
// don't follow from it: ai and sync have panel.ai and panel.sync, but the names nearest to player
// and device are panel.audioPlayer and panel.deviceOverlay. A table from tabs to panels must
// therefore be written out.
inline const juce::String buttonTabHearing { "button.tab.hearing" };
inline const juce::String buttonTabAi { "button.tab.ai" };
inline const juce::String buttonTabOnboard { "button.tab.onboard" };
inline const juce::String buttonTabSync { "button.tab.sync" };
inline const juce::String buttonTabPlayer { "button.tab.player" };
inline const juce::String buttonTabDevice { "button.tab.device" };
inline const juce::String buttonTabLearn { "button.tab.learn" };
inline const juce::String buttonTabManual { "button.tab.manual" };
// Closing the panel and choosing its tab are different ids, button.sync.close and button.tab.sync,
// with sync in a different position.
inline const juce::String buttonSyncClose { "button.sync.close" };
// Play and pause share one id, so one entry stands for both actions. Which of them applies can't
// be told from the id.
inline const juce::String buttonAudioPlayerPlayPause { "button.audioPlayer.playPause" };
inline const juce::String buttonAudioPlayerPrev { "button.audioPlayer.prev" };
inline const juce::String buttonAudioPlayerNext { "button.audioPlayer.next" };
inline const juce::String buttonAudioPlayerRepeat { "button.audioPlayer.repeat" };
inline const juce::String buttonAudioPlayerQueue { "button.audioPlayer.queue" };
// The scope audioPlayer holds this button, but the panel with a matching name is
// panel.audioDevicesDrawer and the volume control is control.audioDevices.outputVolume.
inline const juce::String buttonAudioPlayerAudioDevices { "button.audioPlayer.audioDevices" };
inline const juce::String buttonAudioPlayerVolume { "button.audioPlayer.volume" };
inline const juce::String buttonAudioPlayerAudioSettingsClose { "button.audioPlayer.audioSettingsClose" };
// Power, reset and dismiss are common words in other scopes too, for instance
// button.macroViz.power. Show or log the complete id, since the last segment alone is ambiguous.
inline const juce::String buttonAudioPlayerPower { "button.audioPlayer.power" };
inline const juce::String buttonAudioPlayerReset { "button.audioPlayer.reset" };
inline const juce::String buttonAudioPlayerDismiss { "button.audioPlayer.dismiss" };
// The ending Nav separates these from the scope audioNav below. Home thus has two button ids,
// button.audioPlayer.homeNav and button.audioNav.home, and registering one doesn't make the other
// available.
inline const juce::String buttonAudioPlayerHomeNav { "button.audioPlayer.homeNav" };
inline const juce::String buttonAudioPlayerSearchNav { "button.audioPlayer.searchNav" };
// No panel id has the scope audioNav. A tour that wants to frame the area around these buttons has
// to pick a panel id explicitly, because none can be derived from the text.
inline const juce::String buttonAudioNavHome { "button.audioNav.home" };
inline const juce::String buttonAudioNavAlbums { "button.audioNav.albums" };
inline const juce::String buttonAudioNavArtists { "button.audioNav.artists" };
inline const juce::String buttonAudioNavTracks { "button.audioNav.tracks" };
inline const juce::String buttonAudioNavFolders { "button.audioNav.folders" };
// Plural and in the scope audioNav, in contrast to the singular scope audioPlaylist that follows.
// A one-letter difference in the key is enough for a lookup to return null.
inline const juce::String buttonAudioNavPlaylists { "button.audioNav.playlists" };
// Actions on a playlist. The panel part is panel.audioPlayer.playlist, so both the scope and the
// depth differ from these ids.
inline const juce::String buttonAudioPlaylistAdd { "button.audioPlaylist.add" };
inline const juce::String buttonAudioPlaylistSave { "button.audioPlaylist.save" };
inline const juce::String buttonAudioPlaylistClear { "button.audioPlaylist.clear" };
inline const juce::String buttonAudioPlaylistPlay { "button.audioPlaylist.play" };
inline const juce::String buttonAudioPlaylistShuffle { "button.audioPlaylist.shuffle" };
// Adds to the queue under another name than button.audioHistory.addToQueue. They are two keys in
// two scopes, neither a prefix of the other.
inline const juce::String buttonAudioPlaylistAddAllToQueue { "button.audioPlaylist.addAllToQueue" };
inline const juce::String buttonAudioPlaylistEdit { "button.audioPlaylist.edit" };
inline const juce::String buttonAudioPlaylistDelete { "button.audioPlaylist.delete" };
// The scope audioHistory also holds the queue's clear button and tab. Searching for queue in the
// scope alone would find nothing, since the word stands in the last segment.
inline const juce::String buttonAudioHistoryAddToQueue { "button.audioHistory.addToQueue" };
inline const juce::String buttonAudioHistoryAddToPlaylist { "button.audioHistory.addToPlaylist" };
inline const juce::String buttonAudioHistoryClearHistory { "button.audioHistory.clearHistory" };
inline const juce::String buttonAudioHistoryClearQueue { "button.audioHistory.clearQueue" };
inline const juce::String buttonAudioHistoryClose { "button.audioHistory.close" };
// The two tabs end in Tab here. In buttonAudioHistoryHistoryTab the first History is the scope and
// the second the tab, which makes it easy to drop one by mistake.
inline const juce::String buttonAudioHistoryQueueTab { "button.audioHistory.queueTab" };
inline const juce::String buttonAudioHistoryHistoryTab { "button.audioHistory.historyTab" };
// Not the scope of button.library.close: audioLibrary and library differ in each place where they
// occur, and both have a close button.
inline const juce::String buttonAudioLibraryClose { "button.audioLibrary.close" };
// Primary and secondary name a position, so the action behind them can't be read from the id. A
// tour text for them should rest on the entry's description.
inline const juce::String buttonAudioLibraryPrimary { "button.audioLibrary.primary" };
inline const juce::String buttonAudioLibrarySecondary { "button.audioLibrary.secondary" };
inline const juce::String buttonAudioLibraryQueue { "button.audioLibrary.queue" };
inline const juce::String buttonAudioLibraryBack { "button.audioLibrary.back" };
// Left and right are two buttons, while the graph's data has one id in the control family,
// control.filterGraph.data.
inline const juce::String buttonFilterGraphLeftChannel { "button.filterGraph.leftChannel" };
inline const juce::String buttonFilterGraphRightChannel { "button.filterGraph.rightChannel" };
// The number sits inside the last segment, before Browse. Profile 0 is the one with such an id;
// there is no profile1Browse, although the sub-profile controls are numbered 0 and 1.
inline const juce::String buttonConvolutionProfile0Browse { "button.convolution.profile0Browse" };
inline const juce::String buttonConvolutionProfileBrowserClose { "button.convolution.profileBrowserClose" };
// The shorter reset is not a prefix of accelHistoryReset, yet both end in reset apart from case.
// Compare complete ids to tell them apart.
inline const juce::String buttonAdaptGainReset { "button.adaptGain.reset" };
inline const juce::String buttonAdaptGainAccelHistoryReset { "button.adaptGain.accelHistoryReset" };
// Signing out and deleting the account are listed next to each other under one scope. Code that
// triggers activate from an id should use the exact constant, never a prefix match that could
// select the wrong one.
inline const juce::String buttonAccountClose { "button.account.close" };
inline const juce::String buttonAccountSignOut { "button.account.signOut" };
inline const juce::String buttonAccountLogin { "button.account.login" };
inline const juce::String buttonAccountCheckForUpdates { "button.account.checkForUpdates" };
inline const juce::String buttonAccountDeleteAccount { "button.account.deleteAccount" };
// Close, done and save are three ids, so an element that ends the view can't be found under a
// single agreed name.
inline const juce::String buttonColorClose { "button.color.close" };
inline const juce::String buttonColorUndo { "button.color.undo" };
inline const juce::String buttonColorSave { "button.color.save" };
inline const juce::String buttonColorDone { "button.color.done" };
// Singular ids for a preset and a slot. The map holds one entry for each key, so if a row of
// buttons were registered under the same id, the last would remain. Addressing them one by one
// takes distinct ids.
inline const juce::String buttonColorFactoryPreset { "button.color.factoryPreset" };
inline const juce::String buttonColorUserSlot { "button.color.userSlot" };
// Controls start here. registerControl stores the entry even for a null component and always marks
// it as bound to a parameter, even if the parameter id is empty. An element that edits no
// parameter should go in through setTarget, where bindingKind keeps its default noBinding. A found
// control may thus have no live component, so check the weak reference before use.
inline const juce::String controlLibraryTab { "control.library.tab" };
// The key is a name for the element, not the parameter id. The parameter is passed to
// registerControl separately, so renaming one doesn't rename the other.
inline const juce::String controlGlobalInputGain { "control.global.inputGain" };
inline const juce::String controlGlobalOutputGain { "control.global.outputGain" };
inline const juce::String controlGlobalThreshold { "control.global.threshold" };
inline const juce::String controlGlobalChannelLink { "control.global.channelLink" };
inline const juce::String controlGlobalDrive { "control.global.drive" };
// These four have two segments and no scope, unlike the rest of the control family. Code that
// splits on dots and reads a third part must allow for its absence: control.factoryDriveMode gives
// control and factoryDriveMode, and that is all.
inline const juce::String controlFactoryDriveMode { "control.factoryDriveMode" };
inline const juce::String controlMoodMacroOverride { "control.moodMacroOverride" };
// Doesn't start with control.crossfeed. because there is no dot after crossfeed, so a scan of that
// scope leaves it out.
inline const juce::String controlCrossfeedSimplePin { "control.crossfeedSimplePin" };
inline const juce::String controlGraphLayoutNewInstance { "control.graphLayoutNewInstance" };
// Pass 1 and pass 2 share attack, release and type. For these three, changing pass1 to pass2 gives
// a valid id; the thresholds exist for pass2 alone.
inline const juce::String controlPass1Attack { "control.pass1.attack" };
inline const juce::String controlPass1Release { "control.pass1.release" };
inline const juce::String controlPass1Type { "control.pass1.type" };
inline const juce::String controlPass2Attack { "control.pass2.attack" };
inline const juce::String controlPass2Release { "control.pass2.release" };
inline const juce::String controlPass2Type { "control.pass2.type" };
// The three pass2 thresholds are the ids with four segments: control, pass2, variant, threshold. A
// parser that takes the third segment as the element would read ovel, standard or enhanced here.
// There is no id for a simple variant, in contrast to the tab buttons.
inline const juce::String controlPass2OvelThreshold { "control.pass2.ovel.threshold" };
inline const juce::String controlPass2StandardThreshold { "control.pass2.standard.threshold" };
inline const juce::String controlPass2EnhancedThreshold { "control.pass2.enhanced.threshold" };
// Scope multiband, like the tab buttons. The switch of that name is toggle.control.multiband,
// where multiband is the last segment instead.
inline const juce::String controlMultibandToneBalance { "control.multiband.toneBalance" };
inline const juce::String controlMultibandFreqResponse { "control.multiband.freqResponse" };
// Controls of the auto scope. The names peakSmoother, rmsSmoother and limiterRelease occur again
// under crossfeed, so these endings are unique just within their scope.
inline const juce::String controlAutoMaxGain { "control.auto.maxGain" };
inline const juce::String controlAutoMinGain { "control.auto.minGain" };
inline const juce::String controlAutoPeakSmoother { "control.auto.peakSmoother" };
inline const juce::String controlAutoRmsSmoother { "control.auto.rmsSmoother" };
inline const juce::String controlAutoLimiterRelease { "control.auto.limiterRelease" };
inline const juce::String controlAutoCrestComp { "control.auto.crestComp" };
inline const juce::String controlAutoBlockSize { "control.auto.blockSize" };
inline const juce::String controlAutoOverlap { "control.auto.overlap" };
// Counterparts in text of three ids above, with Mvp2 added: control.auto.peakSmoother and
// control.auto.peakSmootherMvp2 are separate entries. A prefix test on the shorter one matches
// both, and a lookup of one never falls back to the other. The seven auto ids that follow have no
// such pair.
inline const juce::String controlAutoPeakSmootherMvp2 { "control.auto.peakSmootherMvp2" };
inline const juce::String controlAutoRmsSmootherMvp2 { "control.auto.rmsSmootherMvp2" };
inline const juce::String controlAutoLimiterReleaseMvp2 { "control.auto.limiterReleaseMvp2" };
inline const juce::String controlAutoRefMode { "control.auto.refMode" };
inline const juce::String controlAutoDeadband { "control.auto.deadband" };
inline const juce::String controlAutoHoldMs { "control.auto.holdMs" };
inline const juce::String controlAutoLookaheadMs { "control.auto.lookaheadMs" };
inline const juce::String controlAutoCrestBias { "control.auto.crestBias" };
inline const juce::String controlAutoExploitAmount { "control.auto.exploitAmount" };
inline const juce::String controlAutoSoftSafetyType { "control.auto.softSafetyType" };
// Attack and release sit under control.safety, while the switch is toggle.control.safety and the
// column panel.control.safetyColumn. The word safety changes position with the family.
inline const juce::String controlSafetyAttack { "control.safety.attack" };
inline const juce::String controlSafetyRelease { "control.safety.release" };
// A control of the bottom bar, kept apart from that bar's buttons by the family alone, since both
// have bottomBar as their scope.
inline const juce::String controlBottomBarEditorMode { "control.bottomBar.editorMode" };
inline const juce::String controlEssentialsPrompt { "control.essentials.prompt" };
// Essentials sliders are numbered from 1, the desktop macro knobs from 0. Going by number, slider
// 1 pairs with macroKnob0, so a conversion between the two texts has to subtract one.
inline const juce::String controlEssentialsMacroSlider1 { "control.essentials.macroSlider1" };
inline const juce::String controlEssentialsMacroSlider2 { "control.essentials.macroSlider2" };
inline const juce::String controlEssentialsHomePresetStepper { "control.essentials.homePresetStepper" };
// Ids ending in Open belong to the control family here, even though opening something reads like a
// button. Eight essentials controls end this way, three of them further down with advanced in
// front. Use the stored kind, not the id's family, to decide how such an element is handled.
inline const juce::String controlEssentialsMoodsOpen { "control.essentials.moodsOpen" };
inline const juce::String controlEssentialsDriveOpen { "control.essentials.driveOpen" };
inline const juce::String controlEssentialsCorrectionOpen { "control.essentials.correctionOpen" };
inline const juce::String controlEssentialsPresetOpen { "control.essentials.presetOpen" };
inline const juce::String controlEssentialsAdvancedOpen { "control.essentials.advancedOpen" };
// Slider 4 is declared before slider 3, and allIds lists them in the same order. Walking allIds
// therefore yields 1, 2, 4, 3 with other ids between, so number order must come from the ids and
// not from their position.
inline const juce::String controlEssentialsMacroSlider4 { "control.essentials.macroSlider4" };
inline const juce::String controlEssentialsMacroSlider3 { "control.essentials.macroSlider3" };
// The card is a key of its own beside the two toggles. A prefix test on
// control.essentials.macroToggle matches all three, the card included.
inline const juce::String controlEssentialsMacroToggleCard { "control.essentials.macroToggleCard" };
// The two macro toggles exist twice: in the control family under essentials and in the toggle
// family under macroDesktop. Both sets count from 1.
inline const juce::String controlEssentialsMacroToggle1 { "control.essentials.macroToggle1" };
inline const juce::String controlEssentialsMacroToggle2 { "control.essentials.macroToggle2" };
inline const juce::String controlEssentialsAdvancedSmoothOpen { "control.essentials.advancedSmoothOpen" };
inline const juce::String controlEssentialsAdvancedIntensityOpen { "control.essentials.advancedIntensityOpen" };
inline const juce::String controlEssentialsAdvancedTogglesOpen { "control.essentials.advancedTogglesOpen" };
// Knobs count from 0 to 3, the same range as the bipolar toggles. A shared index i gives macroKnob
// i and bipolar i, whereas the macro toggles of this scope start at 1.
inline const juce::String controlMacroDesktopMacroKnob0 { "control.macroDesktop.macroKnob0" };
inline const juce::String controlMacroDesktopMacroKnob1 { "control.macroDesktop.macroKnob1" };
inline const juce::String controlMacroDesktopMacroKnob2 { "control.macroDesktop.macroKnob2" };
inline const juce::String controlMacroDesktopMacroKnob3 { "control.macroDesktop.macroKnob3" };
// Slot and preset are chosen through two ids. Both use the short scope macroPreset, shared with
// the assign and clear buttons.
inline const juce::String controlMacroPresetSlotSelector { "control.macroPreset.slotSelector" };
inline const juce::String controlMacroPresetPresetSelector { "control.macroPreset.presetSelector" };
// A complete id for one selector. It isn't related to the stem button.preset.category., to which
// category names are added.
inline const juce::String controlTopBarPresetCategory { "control.topBar.presetCategory" };
// The first of three controls ending in outputVolume, with the scopes audioPlayer, audioDevices
// and nativeAudioSettings. The scope has to be chosen by the caller, as the registry does no
// search by ending.
inline const juce::String controlAudioPlayerOutputVolume { "control.audioPlayer.outputVolume" };
// These five mirror the five native settings further down, in the same order, but here
// audioSettings is fused into the last segment. Thus control.audioPlayer.audioSettingsSampleRate
// stands opposite control.nativeAudioSettings.sampleRate, and converting one to the other also
// lowers the S.
inline const juce::String controlAudioPlayerAudioSettingsMuteInput { "control.audioPlayer.audioSettingsMuteInput" };
inline const juce::String controlAudioPlayerAudioSettingsOutputDevice { "control.audioPlayer.audioSettingsOutputDevice" };
inline const juce::String controlAudioPlayerAudioSettingsInputDevice { "control.audioPlayer.audioSettingsInputDevice" };
inline const juce::String controlAudioPlayerAudioSettingsSampleRate { "control.audioPlayer.audioSettingsSampleRate" };
inline const juce::String controlAudioPlayerAudioSettingsBufferSize { "control.audioPlayer.audioSettingsBufferSize" };
inline const juce::String controlAudioDevicesOutputVolume { "control.audioDevices.outputVolume" };
inline const juce::String controlNativeAudioSettingsOutputVolume { "control.nativeAudioSettings.outputVolume" };
// In this set the settings name is the scope and the last segment is the bare setting. Input and
// output device have one id each, so they can be registered and explained separately.
inline const juce::String controlNativeAudioSettingsMuteInput { "control.nativeAudioSettings.muteInput" };
inline const juce::String controlNativeAudioSettingsOutputDevice { "control.nativeAudioSettings.outputDevice" };
inline const juce::String controlNativeAudioSettingsInputDevice { "control.nativeAudioSettings.inputDevice" };
inline const juce::String controlNativeAudioSettingsSampleRate { "control.nativeAudioSettings.sampleRate" };
inline const juce::String controlNativeAudioSettingsBufferSize { "control.nativeAudioSettings.bufferSize" };
// Three reserve controls. The switch autoView is in the toggle family, so a step that covers the
// view takes ids from both.
inline const juce::String controlReservePulseFreq { "control.reserve.pulseFreq" };
inline const juce::String controlReserveZoom { "control.reserve.zoom" };
inline const juce::String controlReservePan { "control.reserve.pan" };
// The waveform scope has this single control; its other elements are buttons and toggles.
inline const juce::String controlWaveformYAxisRange { "control.waveform.yAxisRange" };
// Another id with the ending backgroundStyle exists under control.color. They are independent
// entries, so a change to one registration leaves the other as it was.
inline const juce::String controlOptimizationBackgroundStyle { "control.optimization.backgroundStyle" };
inline const juce::String controlPostDSPEQGain { "control.postDSPEQ.gain" };
inline const juce::String controlPostDSPEQWetDry { "control.postDSPEQ.wetDry" };
// The endings firSize and sosOversample occur under convolution as well, and wetDry under
// crossfeed. A description or help text looked up by ending alone would be shared by mistake.
inline const juce::String controlPostDSPEQFirSize { "control.postDSPEQ.firSize" };
inline const juce::String controlPostDSPEQSosOversample { "control.postDSPEQ.sosOversample" };
// The graph's data is named in the control family, next to single values. The matching state id is
// state.postDSPEQCurveBlob, which has neither this scope nor this ending.
inline const juce::String controlPostDSPEQGraphData { "control.postDSPEQ.graphData" };
inline const juce::String controlConvolutionSosOversample { "control.convolution.sosOversample" };
inline const juce::String controlConvolutionHtBlend { "control.convolution.htBlend" };
// Sub-profiles are numbered 0 and 1, with the number last. That makes them easy to build from an
// index, in contrast to profile0Browse, where the number is in the middle.
inline const juce::String controlConvolutionHtSubProfile0 { "control.convolution.htSubProfile0" };
inline const juce::String controlConvolutionHtSubProfile1 { "control.convolution.htSubProfile1" };
// The up and down corrections are two controls, so each has its own entry and parameter.
inline const juce::String controlConvolutionGlobCorrUp { "control.convolution.globCorrUp" };
inline const juce::String controlConvolutionGlobCorrDown { "control.convolution.globCorrDown" };
// The endings Db and StereoCorr separate two limits that both begin with max. Neither text is a
// prefix of the other.
inline const juce::String controlConvolutionMaxCorrDb { "control.convolution.maxCorrDb" };
inline const juce::String controlConvolutionMaxStereoCorr { "control.convolution.maxStereoCorr" };
inline const juce::String controlConvolutionGlobLrMono { "control.convolution.globLrMono" };
inline const juce::String controlConvolutionSmooth { "control.convolution.smooth" };
inline const juce::String controlConvolutionOutlierThresholdDb { "control.convolution.outlierThresholdDb" };
// Blend and angle have the switch toggle.convolution.msMode in another family. The registry
// records no dependency between them, so a tour that needs the mode on has to arrange that itself.
inline const juce::String controlConvolutionMsBlend { "control.convolution.msBlend" };
inline const juce::String controlConvolutionMsAngle { "control.convolution.msAngle" };
inline const juce::String controlConvolutionMbeSelector { "control.convolution.mbeSelector" };
inline const juce::String controlConvolutionFirSize { "control.convolution.firSize" };
inline const juce::String controlConvolutionStereoMode { "control.convolution.stereoMode" };
inline const juce::String controlConvolutionLowFreqMode { "control.convolution.lowFreqMode" };
// One id for the graph's data. The last segment is a plain data, not graphData as in the postDSPEQ
// scope.
inline const juce::String controlFilterGraphData { "control.filterGraph.data" };
// The crossfeed scope reaches down to targetLevel. Its switches are in the toggle family and its
// visibility in the state family, where crossfeed is fused into crossfeedPanelVisible.
inline const juce::String controlCrossfeedFeedback { "control.crossfeed.feedback" };
inline const juce::String controlCrossfeedWetDry { "control.crossfeed.wetDry" };
inline const juce::String controlCrossfeedBoost { "control.crossfeed.boost" };
inline const juce::String controlCrossfeedCutoff { "control.crossfeed.cutoff" };
inline const juce::String controlCrossfeedFocus { "control.crossfeed.focus" };
inline const juce::String controlCrossfeedWidth { "control.crossfeed.width" };
inline const juce::String controlCrossfeedHighShelf { "control.crossfeed.highShelf" };
// The same three endings in the same order as in the auto scope. Here there are no Mvp2 variants.
inline const juce::String controlCrossfeedPeakSmoother { "control.crossfeed.peakSmoother" };
inline const juce::String controlCrossfeedRmsSmoother { "control.crossfeed.rmsSmoother" };
inline const juce::String controlCrossfeedLimiterRelease { "control.crossfeed.limiterRelease" };
// Plain input and output, where the global controls say inputGain and outputGain. Endings can't be
// translated from one scope to another by pattern.
inline const juce::String controlCrossfeedInput { "control.crossfeed.input" };
inline const juce::String controlCrossfeedOutput { "control.crossfeed.output" };
inline const juce::String controlCrossfeedTargetLevel { "control.crossfeed.targetLevel" };
// These adaptGain controls are not nested below panel.adaptGainIn by text, as the scope lacks In.
// Scanning for control.adaptGain. with its closing dot collects the run.
inline const juce::String controlAdaptGainEvalInterval { "control.adaptGain.evalInterval" };
inline const juce::String controlAdaptGainRampRate { "control.adaptGain.rampRate" };
inline const juce::String controlAdaptGainVelocityFloor { "control.adaptGain.velocityFloor" };
inline const juce::String controlAdaptGainMaxDrive { "control.adaptGain.maxDrive" };
inline const juce::String controlAdaptGainPeakThreshold { "control.adaptGain.peakThreshold" };
inline const juce::String controlAdaptGainTargetPercent { "control.adaptGain.targetPercent" };
inline const juce::String controlAdaptGainBend { "control.adaptGain.bend" };
// Two ids begin with grEngagement and differ in the ending, Evals or Db. Using the common
// beginning as a key finds neither.
inline const juce::String controlAdaptGainGrEngagementEvals { "control.adaptGain.grEngagementEvals" };
inline const juce::String controlAdaptGainGrEngagementDb { "control.adaptGain.grEngagementDb" };
inline const juce::String controlAdaptGainBaseline { "control.adaptGain.baseline" };
inline const juce::String controlAdaptGainShadowMode { "control.adaptGain.shadowMode" };
// Five weights, not six: A1 has Momentary alone, while B and C each have Rms and Momentary. A loop
// over letters and endings would produce weightA1Rms, which has no constant.
inline const juce::String controlAdaptGainWeightA1Momentary { "control.adaptGain.weightA1Momentary" };
inline const juce::String controlAdaptGainWeightBRms { "control.adaptGain.weightBRms" };
inline const juce::String controlAdaptGainWeightBMomentary { "control.adaptGain.weightBMomentary" };
inline const juce::String controlAdaptGainWeightCRms { "control.adaptGain.weightCRms" };
inline const juce::String controlAdaptGainWeightCMomentary { "control.adaptGain.weightCMomentary" };
inline const juce::String controlColorBackgroundStyle { "control.color.backgroundStyle" };
// Last of the control ids. Its scope settingsGeneral is shared with the panel and with the closing
// button.
inline const juce::String controlSettingsGeneralResetLevel { "control.settingsGeneral.resetLevel" };
// Toggles start here, at index 437 of allIds. Their family doesn't appear in the kind set by any
// fixed-kind call, so kind toggle has to be passed to registerControl or set in a Target given to
// setTarget. In this first group the scope control means panel.control.
inline const juce::String toggleControlPass2Enable { "toggle.control.pass2Enable" };
inline const juce::String toggleControlMultiband { "toggle.control.multiband" };
// Toggle occurs as family and again in softOutToggle. Cutting the second one would change the key.
inline const juce::String toggleControlSoftOutToggle { "toggle.control.softOutToggle" };
inline const juce::String toggleControlSafety { "toggle.control.safety" };
inline const juce::String toggleControlPeakDetection { "toggle.control.peakDetection" };
// The bottom menu's switches. The button button.bottomMenu.toggle has the same two words in
// reverse order and is a separate entry.
inline const juce::String toggleBottomMenuBufferDefense { "toggle.bottomMenu.bufferDefense" };
inline const juce::String toggleBottomMenuAnimation { "toggle.bottomMenu.animation" };
// The ending graph names a switch here, whereas in panel.essentials.graph it names a panel part.
// The family at the front tells which is meant.
inline const juce::String toggleWaveformGraph { "toggle.waveform.graph" };
inline const juce::String toggleWaveformPause { "toggle.waveform.pause" };
inline const juce::String toggleReserveAutoView { "toggle.reserve.autoView" };
// Bipolar switches 0 to 3 take the same numbers as macroKnob0 to macroKnob3, so one index serves
// both sets.
inline const juce::String toggleMacroDesktopBipolar0 { "toggle.macroDesktop.bipolar0" };
inline const juce::String toggleMacroDesktopBipolar1 { "toggle.macroDesktop.bipolar1" };
inline const juce::String toggleMacroDesktopBipolar2 { "toggle.macroDesktop.bipolar2" };
inline const juce::String toggleMacroDesktopBipolar3 { "toggle.macroDesktop.bipolar3" };
// These count from 1, although the bipolar switches of the same scope count from 0. A loop over
// both needs two ranges: 0 to 3 and 1 to 2.
inline const juce::String toggleMacroDesktopMacroToggle1 { "toggle.macroDesktop.macroToggle1" };
inline const juce::String toggleMacroDesktopMacroToggle2 { "toggle.macroDesktop.macroToggle2" };
// Convolution has switches in this family and choices such as stereoMode in the control family.
// Whether something named Mode is a toggle can't be told from the word: profileMode and msMode are
// here, stereoMode and lowFreqMode are not.
inline const juce::String toggleConvolutionSosFilters { "toggle.convolution.sosFilters" };
inline const juce::String toggleConvolutionSosFreqSpacing { "toggle.convolution.sosFreqSpacing" };
inline const juce::String toggleConvolutionHearingCorrection { "toggle.convolution.hearingCorrection" };
inline const juce::String toggleConvolutionProfileMode { "toggle.convolution.profileMode" };
inline const juce::String toggleConvolutionMsMode { "toggle.convolution.msMode" };
inline const juce::String toggleConvolutionStdHq { "toggle.convolution.stdHq" };
// Enabled and filterEnabled are two switches. The shorter ending differs in case from the longer
// one's, so a case-sensitive test for the ending enabled matches the first alone.
inline const juce::String toggleCrossfeedEnabled { "toggle.crossfeed.enabled" };
inline const juce::String toggleCrossfeedFilterEnabled { "toggle.crossfeed.filterEnabled" };
inline const juce::String toggleCrossfeedRegulate { "toggle.crossfeed.regulate" };
inline const juce::String toggleCrossfeedApproach { "toggle.crossfeed.approach" };
inline const juce::String toggleCrossfeedLegacyWarping { "toggle.crossfeed.legacyWarping" };
inline const juce::String toggleCrossfeedInsertionPoint { "toggle.crossfeed.insertionPoint" };
// Leveling, clampMode and graphPower are toggles, while shadowMode of the same scope is in the
// control family.
inline const juce::String toggleAdaptGainLeveling { "toggle.adaptGain.leveling" };
inline const juce::String toggleAdaptGainClampMode { "toggle.adaptGain.clampMode" };
inline const juce::String toggleAdaptGainGraphPower { "toggle.adaptGain.graphPower" };
// Toggle names use power, enabled and Enable side by side, as in postDSPEQ.power,
// crossfeed.enabled and control.pass2Enable. No single ending therefore collects the switches of
// this kind.
inline const juce::String togglePostDSPEQPower { "toggle.postDSPEQ.power" };
// Power is joined to what it switches, so both essentials ids stay distinct under one scope.
inline const juce::String toggleEssentialsMacroPower { "toggle.essentials.macroPower" };
inline const juce::String toggleEssentialsHearingPower { "toggle.essentials.hearingPower" };
// State ids name a value of the view, which need not have a component. The register calls leave
// getValue, setValue and areaProvider empty, so an entry that offers a readable value must be
// built as a Target and passed to setTarget. Readers should check that getValue is set before
// calling it, and the component may be null.
inline const juce::String stateActiveView { "state.activeView" };
inline const juce::String stateLayoutSize { "state.layoutSize" };
inline const juce::String stateCurrentPreset { "state.currentPreset" };
// Starts like a name for panel.meterRow but is a state of its own. Looking it up doesn't give the
// row's component.
inline const juce::String stateMeterRowFromDrive { "state.meterRowFromDrive" };
// The names ending in Visible are fused to what they describe, usually with Panel between. The
// word in front isn't always the panel's scope: graphsPopup has no panel id of that spelling, the
// nearest being panel.graphButtonPopup.
inline const juce::String stateGraphsPopupVisible { "state.graphsPopupVisible" };
inline const juce::String stateAiPanelVisible { "state.aiPanelVisible" };
inline const juce::String stateColorPanelVisible { "state.colorPanelVisible" };
inline const juce::String stateSettingsGeneralPanelVisible { "state.settingsGeneralPanelVisible" };
inline const juce::String stateOptimizationDataPanelVisible { "state.optimizationDataPanelVisible" };
inline const juce::String stateSyncPanelVisible { "state.syncPanelVisible" };
// Device and player follow the tab ids button.tab.device and button.tab.player, not the panel ids
// panel.deviceOverlay and panel.audioPlayer. To wait for a panel after choosing its tab, go from
// the tab's word to the state's.
inline const juce::String stateDevicePanelVisible { "state.devicePanelVisible" };
inline const juce::String statePlayerPanelVisible { "state.playerPanelVisible" };
// Ends in Expanded instead of Visible, so collecting the view states by the ending Visible leaves
// it out.
inline const juce::String stateMacroGraphExpanded { "state.macroGraphExpanded" };
inline const juce::String stateCrossfeedPanelVisible { "state.crossfeedPanelVisible" };
inline const juce::String statePostDSPEQPanelVisible { "state.postDSPEQPanelVisible" };
// Not a visibility state, although it stands between two of them. Code that handles the postDSPEQ
// states together must not assume the same value type for both.
inline const juce::String statePostDSPEQCurveBlob { "state.postDSPEQCurveBlob" };
inline const juce::String stateEssentialsPanelVisible { "state.essentialsPanelVisible" };
// This id and the next have a scope segment; the other state ids have two segments. Splitting at
// the first dot works for the whole family, but reading the second part as the state's name gives
// convolution here.
inline const juce::String stateConvolutionProfileBrowserVisible { "state.convolution.profileBrowserVisible" };
// Last constant, index 489, which makes 490 ids and fills allIds exactly. When one is added, raise
// the array size to 491 as well: an extra pointer without the larger size doesn't compile, but a
// larger size without the pointer does, and leaves a null at the end that crashes a loop
// dereferencing each entry. A constant that is left out of allIds altogether gives no error and is
// just missing from each walk.
inline const juce::String stateAudioPlayerMainView { "state.audioPlayer.mainView" };

/** Every id above, in table order. */
inline const std::array<const juce::String*, 490> allIds {
    &editorMain, &panelLimiterSlot, &panelControl, &panelNavigation, &panelBottomBar, &panelBottomMenu,
    &panelOptimization, &panelMultibandEditor, &panelPreset, &panelPresetSettings, &panelLibrary,
    &panelAdaptGainIn, &panelWindowButton, &panelHelp, &panelAudioPlayer, &panelAi, &panelDeviceOverlay,
    &panelAudioDevicesDrawer, &panelNativeAudioSettingsDrawer, &panelNativeAudioSettingsDialog,
    &panelNativeAudioSettingsViewport, &panelNativeAudioSettingsDeviceSelector, &panelMacroDesktop,
    &panelMacroGraph, &panelMacroPresetSelector, &panelMacroVisualization, &panelDriveReduction,
    &panelMacroCurve, &panelSync, &panelTopBar, &panelReserve, &panelMeterContainer, &panelMeterRow,
    &panelWaveform, &panelNavigationMaster, &panelNavigationPlayer, &panelServicesTabBar,
    &panelVerticalTabBar, &panelGraphButtonPopup, &panelConvolution, &panelFilterGraph, &panelCrossfeed,
    &panelPostDSPEQ, &panelMbeControls, &panelAccount, &panelColor, &panelSettingsGeneral,
    &panelOptimizationData, &panelEssentials, &panelBottomMenuPopup, &panelPresetPresetList, &learnPanel,
    &learnDismiss, &learnPlay, &learnDelete, &learnPlaybackSpeed, &learnWalkthroughsTab, &learnTutorialsTab,
    &learnSpeechPause, &learnSpeechBack, &learnSpeechStop, &learnCardPrimary, &learnCardSecondary,
    &panelAudioDevicesOutputSection, &panelNativeAudioSettingsOutputSection, &panelDriveReductionSimple,
    &panelDriveReductionStandard, &panelDriveReductionEnhanced, &panelConvolutionProfileBrowser,
    &panelPostDSPEQGraphHost, &panelAdaptGainTopBar, &panelAdaptGainStatus, &panelAdaptGainRamp,
    &panelAdaptGainDropdowns, &panelAdaptGainAccelPlot, &panelSyncStatus, &panelSyncActions,
    &panelSyncResult, &panelSyncProfileComparison, &panelSyncPresetComparison, &panelAudioPlayerTopBar,
    &panelAudioPlayerLibrary, &panelAudioPlayerPlaylist, &panelAudioPlayerTransport,
    &panelAudioPlayerHistory, &panelAudioPlayerHome, &panelAudioPlayerSearch, &panelAudioPlayerAudioSettings,
    &panelAudioPlayerAudioSettingsViewport, &panelAudioPlayerAudioSettingsDeviceSelector,
    &panelAudioPlayerVolumePopup, &panelControlGlobalColumn, &panelControlPass1Column,
    &panelControlMultibandColumn, &panelControlPass2Column, &panelControlAutoColumn,
    &panelControlAutoColumnMvp2, &panelControlSafetyColumn, &panelEssentialsIntro, &panelEssentialsGraph,
    &panelEssentialsGraphExplainer, &panelEssentialsCard, &panelEssentialsAdvanced,
    &panelEssentialsAdvancedModule, &panelEssentialsPromptBar, &buttonLimiterSlotPlusWidth,
    &buttonLimiterSlotMinusWidth, &buttonLimiterSlotGlobalNav, &buttonLimiterSlotPass2Nav,
    &buttonLimiterSlotAutoNav, &buttonLimiterSlotSafetyNav, &buttonNavC1, &buttonNavC2, &buttonNavC3,
    &buttonNavC4, &buttonNavC5, &buttonNavC6, &buttonNavC7, &buttonNavC8, &buttonNavInspector,
    &buttonNavMacro, &buttonNavConvolution, &buttonNavCrossfeed, &buttonNavPostDSPEQ, &buttonNavEssentials,
    &buttonEssentialsAsk, &buttonEssentialsUndo, &buttonEssentialsMoodSmooth, &buttonEssentialsMoodBalanced,
    &buttonEssentialsMoodAggressive, &buttonEssentialsMoodSave, &buttonEssentialsHomePresetModern,
    &buttonEssentialsStereoMS, &buttonEssentialsStereoLRC, &buttonEssentialsStereoLRS, &buttonBottomBarReset,
    &buttonBottomBarLanguage, &buttonBottomBarAccount, &buttonBottomBarColor, &buttonBottomBarBlackout,
    &buttonBottomBarSyncRefresh, &buttonBottomBarMigrate, &buttonBottomMenuToggle, &buttonBottomMenuArrow,
    &buttonBottomMenuClose, &buttonBottomMenuAudioSettings, &buttonBottomMenuSettings,
    &buttonSettingsGeneralClose, &buttonOptimizationDataClose, &buttonTopBarBypass,
    &buttonTopBarPresetDualToggle, &buttonTopBarPresetPrevious, &buttonTopBarPresetNext,
    &buttonTopBarProductStateCopy, &buttonTopBarProductStateUndo, &buttonTopBarProductStateRedo,
    &buttonTopBarProductStateSlotA, &buttonTopBarProductStateSlotB, &buttonTopBarProductStateSlotC,
    &buttonTopBarProductStateSlotD, &buttonTopBarAudioSettings, &buttonTopBarNavRail,
    &buttonNativeAudioSettingsClose, &buttonWindowButtonGraphsToggle, &buttonWindowButtonVectorscope,
    &buttonWindowButtonPolarSample, &buttonWindowButtonPolarLevel, &buttonWindowButtonFft,
    &buttonWindowButtonSpectrogram, &buttonWindowButtonWaveform, &buttonWindowButtonMetering,
    &buttonWindowButtonLoudness, &buttonWindowButtonMobile, &buttonOptimizationResetGlitch,
    &buttonOptimizationResetCpu, &buttonReserveRun, &buttonReserveChannelMode, &buttonWaveformInputRaw,
    &buttonWaveformOutput, &buttonWaveformGainReduction, &buttonWaveformReset, &buttonMultibandTabOvel,
    &buttonMultibandTabSimple, &buttonMultibandTabStandard, &buttonMultibandTabEnhanced,
    &buttonDriveReductionMathToggle, &buttonDriveReductionTabOvel, &buttonDriveReductionTabSimple,
    &buttonDriveReductionTabStandard, &buttonDriveReductionTabEnhanced, &buttonMacroGraphAddParam,
    &buttonMacroGraphDeleteParam, &buttonMacroGraphSelector1, &buttonMacroGraphSelector2,
    &buttonMacroGraphSelector3, &buttonMacroGraphSelector4, &buttonMacroGraphSelectorA,
    &buttonMacroGraphSelectorB, &buttonMacroVizParty, &buttonMacroVizPower, &buttonMacroVizMode,
    &buttonMacroDesktopApply, &buttonMacroCurveCopy, &buttonMacroCurvePaste, &buttonMacroCurveLinear,
    &buttonMacroPresetAssign, &buttonMacroPresetClear, &buttonPresetClose, &buttonPresetOpen,
    &buttonPresetSave, &buttonPresetLoad, &buttonPresetResave, &buttonPresetDelete, &buttonPresetToOvel,
    &buttonPresetTypeAll, &buttonPresetTypeFactory, &buttonPresetTypeUser, &buttonPresetSettings,
    &buttonPresetSettingsClose, &buttonPresetCategoryPrefix, &buttonLibraryTabPrefix, &buttonLibraryClose,
    &buttonPostDSPEQImportCsv, &buttonPostDSPEQClear, &buttonPostDSPEQTopology, &buttonPostDSPEQFirPhase,
    &buttonPostDSPEQSosSpacing, &buttonPostDSPEQVectorscope, &buttonPostDSPEQPolarSample,
    &buttonPostDSPEQPolarLevel, &buttonPostDSPEQFft, &buttonPostDSPEQSpectrogram, &buttonPostDSPEQLoudness,
    &buttonPostDSPEQGraphLayout, &buttonTabHearing, &buttonTabAi, &buttonTabOnboard, &buttonTabSync,
    &buttonTabPlayer, &buttonTabDevice, &buttonTabLearn, &buttonTabManual, &buttonSyncClose,
    &buttonAudioPlayerPlayPause, &buttonAudioPlayerPrev, &buttonAudioPlayerNext, &buttonAudioPlayerRepeat,
    &buttonAudioPlayerQueue, &buttonAudioPlayerAudioDevices, &buttonAudioPlayerVolume,
    &buttonAudioPlayerAudioSettingsClose, &buttonAudioPlayerPower, &buttonAudioPlayerReset,
    &buttonAudioPlayerDismiss, &buttonAudioPlayerHomeNav, &buttonAudioPlayerSearchNav, &buttonAudioNavHome,
    &buttonAudioNavAlbums, &buttonAudioNavArtists, &buttonAudioNavTracks, &buttonAudioNavFolders,
    &buttonAudioNavPlaylists, &buttonAudioPlaylistAdd, &buttonAudioPlaylistSave, &buttonAudioPlaylistClear,
    &buttonAudioPlaylistPlay, &buttonAudioPlaylistShuffle, &buttonAudioPlaylistAddAllToQueue,
    &buttonAudioPlaylistEdit, &buttonAudioPlaylistDelete, &buttonAudioHistoryAddToQueue,
    &buttonAudioHistoryAddToPlaylist, &buttonAudioHistoryClearHistory, &buttonAudioHistoryClearQueue,
    &buttonAudioHistoryClose, &buttonAudioHistoryQueueTab, &buttonAudioHistoryHistoryTab,
    &buttonAudioLibraryClose, &buttonAudioLibraryPrimary, &buttonAudioLibrarySecondary,
    &buttonAudioLibraryQueue, &buttonAudioLibraryBack, &buttonFilterGraphLeftChannel,
    &buttonFilterGraphRightChannel, &buttonConvolutionProfile0Browse, &buttonConvolutionProfileBrowserClose,
    &buttonAdaptGainReset, &buttonAdaptGainAccelHistoryReset, &buttonAccountClose, &buttonAccountSignOut,
    &buttonAccountLogin, &buttonAccountCheckForUpdates, &buttonAccountDeleteAccount, &buttonColorClose,
    &buttonColorUndo, &buttonColorSave, &buttonColorDone, &buttonColorFactoryPreset, &buttonColorUserSlot,
    &controlLibraryTab, &controlGlobalInputGain, &controlGlobalOutputGain, &controlGlobalThreshold,
    &controlGlobalChannelLink, &controlGlobalDrive, &controlFactoryDriveMode, &controlMoodMacroOverride,
    &controlCrossfeedSimplePin, &controlGraphLayoutNewInstance, &controlPass1Attack, &controlPass1Release,
    &controlPass1Type, &controlPass2Attack, &controlPass2Release, &controlPass2Type,
    &controlPass2OvelThreshold, &controlPass2StandardThreshold, &controlPass2EnhancedThreshold,
    &controlMultibandToneBalance, &controlMultibandFreqResponse, &controlAutoMaxGain, &controlAutoMinGain,
    &controlAutoPeakSmoother, &controlAutoRmsSmoother, &controlAutoLimiterRelease, &controlAutoCrestComp,
    &controlAutoBlockSize, &controlAutoOverlap, &controlAutoPeakSmootherMvp2, &controlAutoRmsSmootherMvp2,
    &controlAutoLimiterReleaseMvp2, &controlAutoRefMode, &controlAutoDeadband, &controlAutoHoldMs,
    &controlAutoLookaheadMs, &controlAutoCrestBias, &controlAutoExploitAmount, &controlAutoSoftSafetyType,
    &controlSafetyAttack, &controlSafetyRelease, &controlBottomBarEditorMode, &controlEssentialsPrompt,
    &controlEssentialsMacroSlider1, &controlEssentialsMacroSlider2, &controlEssentialsHomePresetStepper,
    &controlEssentialsMoodsOpen, &controlEssentialsDriveOpen, &controlEssentialsCorrectionOpen,
    &controlEssentialsPresetOpen, &controlEssentialsAdvancedOpen, &controlEssentialsMacroSlider4,
    &controlEssentialsMacroSlider3, &controlEssentialsMacroToggleCard, &controlEssentialsMacroToggle1,
    &controlEssentialsMacroToggle2, &controlEssentialsAdvancedSmoothOpen,
    &controlEssentialsAdvancedIntensityOpen, &controlEssentialsAdvancedTogglesOpen,
    &controlMacroDesktopMacroKnob0, &controlMacroDesktopMacroKnob1, &controlMacroDesktopMacroKnob2,
    &controlMacroDesktopMacroKnob3, &controlMacroPresetSlotSelector, &controlMacroPresetPresetSelector,
    &controlTopBarPresetCategory, &controlAudioPlayerOutputVolume, &controlAudioPlayerAudioSettingsMuteInput,
    &controlAudioPlayerAudioSettingsOutputDevice, &controlAudioPlayerAudioSettingsInputDevice,
    &controlAudioPlayerAudioSettingsSampleRate, &controlAudioPlayerAudioSettingsBufferSize,
    &controlAudioDevicesOutputVolume, &controlNativeAudioSettingsOutputVolume,
    &controlNativeAudioSettingsMuteInput, &controlNativeAudioSettingsOutputDevice,
    &controlNativeAudioSettingsInputDevice, &controlNativeAudioSettingsSampleRate,
    &controlNativeAudioSettingsBufferSize, &controlReservePulseFreq, &controlReserveZoom, &controlReservePan,
    &controlWaveformYAxisRange, &controlOptimizationBackgroundStyle, &controlPostDSPEQGain,
    &controlPostDSPEQWetDry, &controlPostDSPEQFirSize, &controlPostDSPEQSosOversample,
    &controlPostDSPEQGraphData, &controlConvolutionSosOversample, &controlConvolutionHtBlend,
    &controlConvolutionHtSubProfile0, &controlConvolutionHtSubProfile1, &controlConvolutionGlobCorrUp,
    &controlConvolutionGlobCorrDown, &controlConvolutionMaxCorrDb, &controlConvolutionMaxStereoCorr,
    &controlConvolutionGlobLrMono, &controlConvolutionSmooth, &controlConvolutionOutlierThresholdDb,
    &controlConvolutionMsBlend, &controlConvolutionMsAngle, &controlConvolutionMbeSelector,
    &controlConvolutionFirSize, &controlConvolutionStereoMode, &controlConvolutionLowFreqMode,
    &controlFilterGraphData, &controlCrossfeedFeedback, &controlCrossfeedWetDry, &controlCrossfeedBoost,
    &controlCrossfeedCutoff, &controlCrossfeedFocus, &controlCrossfeedWidth, &controlCrossfeedHighShelf,
    &controlCrossfeedPeakSmoother, &controlCrossfeedRmsSmoother, &controlCrossfeedLimiterRelease,
    &controlCrossfeedInput, &controlCrossfeedOutput, &controlCrossfeedTargetLevel,
    &controlAdaptGainEvalInterval, &controlAdaptGainRampRate, &controlAdaptGainVelocityFloor,
    &controlAdaptGainMaxDrive, &controlAdaptGainPeakThreshold, &controlAdaptGainTargetPercent,
    &controlAdaptGainBend, &controlAdaptGainGrEngagementEvals, &controlAdaptGainGrEngagementDb,
    &controlAdaptGainBaseline, &controlAdaptGainShadowMode, &controlAdaptGainWeightA1Momentary,
    &controlAdaptGainWeightBRms, &controlAdaptGainWeightBMomentary, &controlAdaptGainWeightCRms,
    &controlAdaptGainWeightCMomentary, &controlColorBackgroundStyle, &controlSettingsGeneralResetLevel,
    &toggleControlPass2Enable, &toggleControlMultiband, &toggleControlSoftOutToggle, &toggleControlSafety,
    &toggleControlPeakDetection, &toggleBottomMenuBufferDefense, &toggleBottomMenuAnimation,
    &toggleWaveformGraph, &toggleWaveformPause, &toggleReserveAutoView, &toggleMacroDesktopBipolar0,
    &toggleMacroDesktopBipolar1, &toggleMacroDesktopBipolar2, &toggleMacroDesktopBipolar3,
    &toggleMacroDesktopMacroToggle1, &toggleMacroDesktopMacroToggle2, &toggleConvolutionSosFilters,
    &toggleConvolutionSosFreqSpacing, &toggleConvolutionHearingCorrection, &toggleConvolutionProfileMode,
    &toggleConvolutionMsMode, &toggleConvolutionStdHq, &toggleCrossfeedEnabled,
    &toggleCrossfeedFilterEnabled, &toggleCrossfeedRegulate, &toggleCrossfeedApproach,
    &toggleCrossfeedLegacyWarping, &toggleCrossfeedInsertionPoint, &toggleAdaptGainLeveling,
    &toggleAdaptGainClampMode, &toggleAdaptGainGraphPower, &togglePostDSPEQPower,
    &toggleEssentialsMacroPower, &toggleEssentialsHearingPower, &stateActiveView, &stateLayoutSize,
    &stateCurrentPreset, &stateMeterRowFromDrive, &stateGraphsPopupVisible, &stateAiPanelVisible,
    &stateColorPanelVisible, &stateSettingsGeneralPanelVisible, &stateOptimizationDataPanelVisible,
    &stateSyncPanelVisible, &stateDevicePanelVisible, &statePlayerPanelVisible, &stateMacroGraphExpanded,
    &stateCrossfeedPanelVisible, &statePostDSPEQPanelVisible, &statePostDSPEQCurveBlob,
    &stateEssentialsPanelVisible, &stateConvolutionProfileBrowserVisible, &stateAudioPlayerMainView
};
} // namespace UITargetIds
