#pragma once

// The palette: every named, process-wide colour the editor paints with. Values follow the theme
// seeds; they are rewritten only by the theme manager on the message thread, and painting code
// reads them there with Palette::get at paint time (never cache one across a theme change unless
// the component implements Theme::ThemeRefreshable).
//
// Each name is listed with its declared default: its value before the theme manager first runs,
// which is also its value under the default dark theme.

#include "DerivedPalette.h"
#include "ThemeSeeds.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Palette
{
    enum Id : int
    {
        textPrimary, // 0xFFFFFFFF
        buttonText, // 0xFFFFFFFF
        iconTint, // 0xFFFFFFFF
        menuText, // 0xFFFFFFFF
        menuArrow, // 0xFFFFFFFF
        sliderReadoutText, // 0xFFFFFFFF
        sliderEditorText, // 0xFFFFFFFF
        knobTitleText, // 0xFFFFFFFF
        knobValueText, // 0xFFFFFFFF
        glassHoverText, // 0xFFFFFFFF
        glassSelectedText, // 0xFFFFFFFF
        shellText, // 0xFFFFFFFF
        analyserText, // 0xFFFFFFFF
        analyserAxisLabel, // 0xFFFFFFFF
        labelEditingText, // 0xFFFFFFFF
        graphText, // 0xFFFFFFFF
        tableText, // 0xFFFFFFFF
        drawerText, // 0xFFFFFFFF
        meterText, // 0xFFFFFFFF
        dialogSurfaceText, // 0xFFFFFFFF
        noticeSurfaceText, // 0xFFFFFFFF
        alwaysWhiteText, // 0xFFFFFFFF
        sliderThumbFace, // 0xFFFFFFFF
        basePaleGrey, // 0xFFE0E0E0
        sliderTitleText, // 0xFFE0E0E0
        shellTitleText, // 0xFFE0E0E0
        baseLightGrey, // 0xFFD3D3D3
        secondaryTextFixed, // 0xFFD3D3D3
        versionText, // 0xFFEDECED
        presetNameText, // 0xFFEEEEFF
        baseWhiteMuted, // 0x99FFFFFF
        headerText, // 0x99FFFFFF
        hintText, // 0x99FFFFFF
        textWash, // 0x05FFFFFF
        rowHoverTint, // 0x0DFFFFFF
        gridLineFaint, // 0x0FFFFFFF
        cardHoverTint, // 0x14FFFFFF
        dividerSoft, // 0x1AFFFFFF
        tileOutlineIdle, // 0x1AFFFFFF
        trackBackgroundSoft, // 0x1FFFFFFF
        separatorLine, // 0x1FFFFFFF
        pressedOverlayLight, // 0x26FFFFFF
        outlineFaint, // 0x26FFFFFF
        focusRingSoft, // 0x30FFFFFF
        scrollbarThumbIdle, // 0x40FFFFFF
        disabledText, // 0x40FFFFFF
        outlineMuted, // 0x4CFFFFFF
        tickMark, // 0x4CFFFFFF
        captionFaint, // 0x54FFFFFF
        placeholderText, // 0x5EFFFFFF
        meterTickText, // 0x66FFFFFF
        inactiveText, // 0x80FFFFFF
        graphLabelDim, // 0x80FFFFFF
        meterScaleText, // 0x99FFFFFF
        secondaryValueText, // 0xABFFFFFF
        tableTextDim, // 0xB2FFFFFF
        tooltipTextDim, // 0xB2FFFFFF
        tableHeaderText, // 0xCCFFFFFF
        menuItemText, // 0xCCFFFFFF
        valueTextDim, // 0xCCFFFFFF
        titleTextSoft, // 0xD9FFFFFF
        readoutText, // 0xD9FFFFFF
        meterReadoutText, // 0xE6FFFFFF
        logText, // 0xFFFFFFFF
        graphAxisText, // 0xFFFFFFFF
        linkHoverText, // 0xFFFFFFFF
        sliderTrack, // 0x2EFFFFFF
        labelTextSoft, // 0xCCFFFFFF
        accentWash, // 0x4CC315FF
        accentStrong, // 0xE6C315FF
        selectionFill, // 0xE6C315FF
        brightAccentStrong, // 0xE6C916EA
        dialogBorderEndStrong, // 0xE6C916EA
        dialogBorderEnd, // 0xFFC916EA
        dialogGlowOuter, // 0x00AA14F0
        dialogGlowInner, // 0x30AA14F0
        dialogBorderMid, // 0xFFAA14F0
        progressFill, // 0xFFAA14F0
        panelRimMiddle, // 0xFFAA14F0
        activeFillSoft, // 0x80C315FF
        volumeFillStart, // 0xD9C315FF
        volumeFillEnd, // 0xBFE519FF
        windowBackground, // 0xFF060010
        secondaryTextSoft, // 0xCCD3D3D3
        tableOutlineStart, // 0xFF511CE3
        inputOutline, // 0xFF511CE3
        waveformGainOutline, // 0xFFFF00F4
        inputBackground, // 0xFF1A1A1A
        pressedOutlineStart, // 0xFFA310BD
        baseBlack, // 0xFF000000
        panelGlowEdge, // 0x00AA14F0
        shellHairline, // 0x08FFFFFF
        rowStripe, // 0x0AFFFFFF
        cardInnerGlow, // 0x0DFFFFFF
        tileHoverTint, // 0x0DFFFFFF
        glassHoverOverlay, // 0x0EFFFFFF
        menuRowTint, // 0x0FFFFFFF
        accentWhisper, // 0x12C315FF
        scrollbarTrack, // 0x14FFFFFF
        tableGridLine, // 0x14FFFFFF
        navCardFill, // 0x14FFFFFF
        noteInfoFill, // 0x15448AFF
        noteSuccessFill, // 0x1544FF88
        noteAccentFill, // 0x15AA44FF
        noteWarningFill, // 0x15FFCC44
        textFieldBackground, // 0x1A0C0213
        graphTileFill, // 0x1AFFFFFF
        dividerLine, // 0x1AFFFFFF
        overlayWash, // 0x1FFFFFFF
        bottomBarDivider, // 0x20FFFFFF
        navSeparator, // 0x20FFFFFF
        toolbarDivider, // 0x20FFFFFF
        tooltipShadowLight, // 0x21FFFFFF
        tabUnderlineIdle, // 0x25FFFFFF
        outlineSoft, // 0x26FFFFFF
        cardShadow, // 0x2E000000
        dropShadow, // 0x2E000000
        knobTrackLight, // 0x2EFFFFFF
        graphGridMajor, // 0x2EFFFFFF
        panelGlowCentre, // 0x30AA14F0
        buttonOutlineFaint, // 0x30FFFFFF
        tileBorder, // 0x30FFFFFF
        panelSheen, // 0x30FFFFFF
        cardOutline, // 0x30FFFFFF
        menuBorder, // 0x30FFFFFF
        hoverShadow, // 0x33000000
        pressedShadow, // 0x33000000
        menuSeparatorShadow, // 0x33000000
        disabledOutline, // 0x33FFFFFF
        rowHighlight, // 0x38FFFFFF
        freePanelFill, // 0x40000000
        logBackdrop, // 0x40000000
        gridLineMinor, // 0x40FFFFFF
        scrollbarThumbHover, // 0x40FFFFFF
        cardTint, // 0x44000000
        sliderTrackBackground, // 0x4C999999
        dropDownInnerLine, // 0x4CFFFFFF
        ticksLight, // 0x4CFFFFFF
        accentSheen, // 0x4DC315FF
        outlineIdle, // 0x4DFFFFFF
        tabOutline, // 0x4DFFFFFF
        captionText, // 0x50FFFFFF
        cardFillStart, // 0x574E198E
        panelFillStart, // 0x574E198E
        meterOutlineStart, // 0x57FFFFFF
        cardEdgeStart, // 0x57FFFFFF
        pillOutlineSoft, // 0x60FFFFFF
        statusText, // 0x60FFFFFF
        shadowSoft, // 0x66000000
        shadowTile, // 0x66000000
        overlayScrim, // 0x66000000
        dropDownFill, // 0x66241031
        accentGlowSoft, // 0x66C315FF
        brightGlowSoft, // 0x66C917E9
        softHoverFillEnd, // 0x66E519FF
        menuSeparatorLight, // 0x66FFFFFF
        sliderCentreLine, // 0x66FFFFFF
        centreTick, // 0x66FFFFFF
        knobHighlight, // 0x66FFFFFF
        popupScrim, // 0x73000000
        mutedLabel, // 0x73FFFFFF
        disabledIcon, // 0x73FFFFFF
        cardFillEnd, // 0x7A3F1E4F
        panelFillEnd, // 0x7A3F1E4F
        edgeLight, // 0x7AFFFFFF
        itemSurfaceTranslucent, // 0x80060010
        tintOverlayStart, // 0x804E198E
        tintOverlayEnd, // 0x804E198E
        glassSelectedFillBottom, // 0x806A0BF2
        softHoverFillStart, // 0x80C315FF
        glassSelectedFillTop, // 0x80D00FF2
        graphLabelText, // 0x80FFFFFF
        axisTick, // 0x80FFFFFF
        meterLabelText, // 0x80FFFFFF
        dimLabel, // 0x80FFFFFF
        edgeGradientStart, // 0x857F39D0
        borderLight, // 0x85FFFFFF
        menuItemFill, // 0x8C060010
        listItemFill, // 0x8C060010
        negativeFillEnd, // 0x8C5518FF
        modalScrim, // 0x90000000
        dialogScrim, // 0x99000000
        accentMedium, // 0x99C315FF
        edgeHighlight, // 0x99DCDCDC
        labelEditingBackground, // 0xA6000000
        hoverFillEnd, // 0xA6E519FF
        subtitleText, // 0xA6FFFFFF
        warningGlow, // 0xAAFF8844
        noteText, // 0xAAFFFFFF
        backingFillEnd, // 0xAD3F1E4F
        navBackingEnd, // 0xAD3F1E4F
        backingFillStart, // 0xAD4E198E
        navBackingStart, // 0xAD4E198E
        windowLayerBackingStart, // 0xAD4E198E
        edgeShade, // 0xB2747474
        sliderFillDim, // 0xB2C315FF
        accentTrack, // 0xB2C315FF
        readoutDim, // 0xB2FFFFFF
        valueTextMuted, // 0xB2FFFFFF
        tableHeader, // 0xB3C315FF
        sliderFill, // 0xB3C315FF
        stackedBackingFillEnd, // 0xB83F1E4F
        stackedBackingFillStart, // 0xB84E198E
        bodyText, // 0xBDFFFFFF
        hoverFillStart, // 0xBFC315FF
        pillHoverStart, // 0xBFC315FF
        labelEditingOutline, // 0xBFC315FF
        activeFillEnd, // 0xBFE519FF
        pillSelectedEnd, // 0xBFE519FF
        toggleActiveEnd, // 0xBFE519FF
        meterFillEnd, // 0xBFE519FF
        volumeBarEnd, // 0xBFE519FF
        surfaceOverlay, // 0xCC0C0213
        dropDownFillStrong, // 0xCC241031
        popupFill, // 0xCC241031
        accentSolidSoft, // 0xCCC315FF
        popupBackground, // 0xD9060010
        negativeFillStart, // 0xD95518FF
        knobNegativeArc, // 0xD95518FF
        meterNegativeFill, // 0xD95518FF
        activeFillStart, // 0xD9C315FF
        knobValueArc, // 0xD9C315FF
        lockIconActive, // 0xD9C315FF
        pillSelectedStart, // 0xD9C315FF
        toggleActiveStart, // 0xD9C315FF
        meterFillStart, // 0xD9C315FF
        sliderValueFill, // 0xD9C315FF
        scrollbarThumbActive, // 0xD9C315FF
        glassText, // 0xD9FFFFFF
        tooltipBackdrop, // 0xDD000000
        windowScrim, // 0xE00A0A0A
        accentEmphasis, // 0xE6C315FF
        brightEmphasis, // 0xE6C917E9
        drawerSurface, // 0xF20C0213
        headingText, // 0xF2FFFFFF
        navTitleText, // 0xF2FFFFFF
        edgeGradientEnd, // 0xF56B1AE5
        dialogBackground, // 0xFF000000
        menuBackgroundBlack, // 0xFF000000
        logBackground, // 0xFF000000
        meterPeakCyan, // 0xFF00BFFF
        linkCyan, // 0xFF00BFFF
        vectorscopeTrace, // 0xFF00E5FF
        meterRmsCyan, // 0xFF00FFFF
        polarTrace, // 0xFF00FFFF
        baseNearBlack, // 0xFF040008
        plotBase, // 0xFF040008
        shadeFill, // 0xFF040008
        knobThumb, // 0xFF060010
        markerBoxFill, // 0xFF060010
        darkAccentText, // 0xFF060010
        ambientBase, // 0xFF060010
        baseDarkBackground, // 0xFF060010
        itemSurface, // 0xFF060010
        dropDownMenuBackground, // 0xFF060010
        menuBackground, // 0xFF060010
        deepPanel, // 0xFF0A0015
        background, // 0xFF0A0A0A
        shellBackground, // 0xFF0A0A0A
        graphBackground, // 0xFF0A0A0A
        editorBackground, // 0xFF0A0A0A
        sceneBackground, // 0xFF0A0A0A
        panelBlendDeep, // 0xFF0A0A0A
        groundTint, // 0xFF0A0A0A
        baseDarkViolet, // 0xFF0C0213
        controlBaseFill, // 0xFF0C0213
        glassToggleBody, // 0xFF0C0213
        dialogPillFill, // 0xFF0C0213
        menuSurface, // 0xFF0C0213
        listSurface, // 0xFF0D0815
        tooltipSurface, // 0xFF0D0815
        presetRowAlt, // 0xFF150A24
        tableRowEven, // 0xFF1A0A2A
        presetGroupRow, // 0xFF1A0A2A
        panelDeepTint, // 0xFF1A0A2E
        panelNight, // 0xFF1A0D2E
        surface, // 0xFF1A1A1A
        noticePanel, // 0xFF1A1A1A
        panelBlend, // 0xFF1A1A1A
        inputFieldFill, // 0xFF1A1A1A
        listBackground, // 0xFF1A1A1A
        panelOverlayLight, // 0xFF1A1A1A
        panel, // 0xFF1A1A2E
        legacyPanelFill, // 0xFF1A1A2E
        cardSurface, // 0xFF1E1E1E
        infoPanel, // 0xFF1E2B45
        rowSurface, // 0xFF222222
        dropDownPopupFill, // 0xFF241031
        segmentFill, // 0xFF241031
        chipFill, // 0xFF241031
        tableRowOdd, // 0xFF2A1A3A
        presetRowHover, // 0xFF2A1A3A
        presetRowSelectedAlt, // 0xFF2A1A3A
        buttonSurface, // 0xFF2A2A2A
        meterBackground, // 0xFF2A2A2A
        trackSurface, // 0xFF333333
        ambientGlow2, // 0xFF3D0246
        panelTintDeep, // 0xFF3F1E4F
        cardShadeTint, // 0xFF3F1E4F
        infoAccent, // 0xFF448AFF
        ambientGlow5, // 0xFF4A0E5C
        panelOutline, // 0xFF4A3A6A
        slateText, // 0xFF4B5563
        slateOutline, // 0xFF4B5563
        tintStroke, // 0xFF4E198E
        panelTint, // 0xFF4E198E
        brandTint, // 0xFF4E198E
        baseAccentSecondary, // 0xFF511CE3
        idleOutlineStart, // 0xFF511CE3
        dialogPillEdgeStart, // 0xFF511CE3
        panelRimStart, // 0xFF511CE3
        pillSeparator, // 0xFF511CE3
        spectrum0, // 0xFF511CE3
        meterGradientLow, // 0xFF511CE3
        waveformOutputFillDim, // 0xFF511CE3
        edgeAccent, // 0xFF511CE3
        violet, // 0xFF5518FF
        leftChannel, // 0xFF5518FF
        waveformOutputOutline, // 0xFF5518FF
        levelFlashSecondary, // 0xFF5518FF
        hexFlashSecondary, // 0xFF5518FF
        eqCurveLeft, // 0xFF5518FF
        violetHalo, // 0xFF5518FF
        meterGradientStart, // 0xFF5553A4
        baseGrey, // 0xFF555555
        neutralGreyDark, // 0xFF555555
        polarGrid, // 0xFF555555
        activeOutlineEnd, // 0xFF5C1CE3
        spectrum1, // 0xFF5C1CE3
        ambientGlow3, // 0xFF5D0366
        ambientGlow1, // 0xFF650074
        meterDeep, // 0xFF650074
        orbDeep, // 0xFF650074
        statusGoodLight, // 0xFF69F0AE
        indigo, // 0xFF6A0BF2
        spectrum2, // 0xFF6A0BF2
        waveformOutputFill, // 0xFF6A0BF2
        tableRowHighlight, // 0xFF6A4A8A
        presetRowSelected, // 0xFF6A4A8A
        ambientLine3, // 0xFF6B1AE5
        secondaryAccentMid, // 0xFF6B1AE5
        statusGood, // 0xFF6BCB77
        meterGreen, // 0xFF6BCB77
        accentSecondaryLight, // 0xFF7030E8
        softHoverOutlineStart, // 0xFF7030E8
        ambientGlow6, // 0xFF7B2CBF
        panelTintAccent, // 0xFF7F39D0
        userSourceText, // 0xFF88DDAA
        ambientGlow4, // 0xFF8B00FF
        ambientWashFar, // 0xFF9611FF
        ambientLine1, // 0xFF9611FF
        waveformInputFill, // 0xFF9611FF
        waveformInputOutline, // 0xFF9611FF
        rayPrimary, // 0xFF9611FF
        stripePrimary, // 0xFF9611FF
        neutralGrey, // 0xFF999999
        outlineGrey, // 0xFF999999
        menuHighlightGrey, // 0xFF999999
        midGrey, // 0xFF999999
        ambientGlow7, // 0xFF9D4EDD
        activeOutlineStart, // 0xFFA310BD
        pressedGlow, // 0xFFA310BD
        accentGlow, // 0xFFAA14F0
        dialogBorderGradientMid, // 0xFFAA14F0
        spectrum3, // 0xFFAA14F0
        accentGlowHalo, // 0xFFAA14F0
        levelFlashPrimary, // 0xFFAA14F0
        subCategoryText, // 0xFFAA88DD
        factorySourceText, // 0xFFAA88DD
        accentColour, // 0xFFC315FF
        idleOutlineEnd, // 0xFFC315FF
        menuHighlight, // 0xFFC315FF
        buttonTextAccent, // 0xFFC315FF
        scrollbarThumb, // 0xFFC315FF
        shellAccent, // 0xFFC315FF
        analyserAccent, // 0xFFC315FF
        analyserAccentText, // 0xFFC315FF
        spectrumMid, // 0xFFC315FF
        spectrum4, // 0xFFC315FF
        eqAccent, // 0xFFC315FF
        graphAccent, // 0xFFC315FF
        presetAccent, // 0xFFC315FF
        tableOutlineEnd, // 0xFFC315FF
        tableScrollbar, // 0xFFC315FF
        drawerAccent, // 0xFFC315FF
        warningAccent, // 0xFFC315FF
        sliderThumbCore, // 0xFFC315FF
        tooltipBorder, // 0xFFC315FF
        tickAccent, // 0xFFC315FF
        ambientStreak2, // 0xFFC315FF
        ambientWashNear, // 0xFFC315FF
        ambientLine2, // 0xFFC315FF
        accentHalo, // 0xFFC315FF
        accentEdge, // 0xFFC315FF
        panelRimEnd, // 0xFFC916EA
        dialogPillEdgeEnd, // 0xFFC916EA
        brightAccent, // 0xFFC916EA
        inputFocusOutline, // 0xFFC916EA
        pillOutlineEnd, // 0xFFC916EA
        brightAccentAlt, // 0xFFC917E9
        meterPeakHold, // 0xFFC917E9
        spectrumHighlight, // 0xFFC917E9
        pink, // 0xFFD00FF2
        waveformGainFill, // 0xFFD00FF2
        spectrum5, // 0xFFD00FF2
        pinkAccent, // 0xFFD00FF2
        softHoverOutlineEnd, // 0xFFD835FF
        spectrum7, // 0xFFD835FF
        accentPrimaryLight, // 0xFFE519FF
        spectrumSides, // 0xFFF702F6
        streakAlt, // 0xFFF702F6
        ambientStreak1, // 0xFFF702F6
        errorSoft, // 0xFFFF6B6B
        meterClip, // 0xFFFF6B6B
        warningOrange, // 0xFFFF8844
        meterHot, // 0xFFFF8844
        meterWarn, // 0xFFFFA500
        accentAmber, // 0xFFFFA500
        statusWarning, // 0xFFFFA500
        factoryResetTitle, // 0xFFFFA500
        highlightGold, // 0xFFFFD740
        menuEditorFill, // 0x00000000
        menuEditorOutline, // 0x00000000
        scrollbarBackground, // 0x00000000
        sliderReadoutFill, // 0x00000000
        sliderEditorFill, // 0x00000000
        sliderEditorOutline, // 0x00000000
        labelBackground, // 0x00000000
        tableHeaderFill, // 0x00000000
        tableHeaderSeparator, // 0x00000000
        magenta, // 0xFFFF00F4
        rightChannel, // 0xFFFF00F4
        eqCurveRight, // 0xFFFF00F4
        green, // 0xFF008000
        statusOk, // 0xFF008000
        orange, // 0xFFFF9800
        red, // 0xFFFF0000
        errorRed, // 0xFFFF0000
        baseViolet, // 0xFF5B15B6
        analyserAccentDeep, // 0xFF5B15B6
        spectrumStereo, // 0xFF5B15B6
        spectrumLeft, // 0xFF9932CC
        spectrumRight, // 0xFFDA70D6
        spectrumPeak, // 0xFFAA44FF
        gridGrey, // 0xFF535353
        linkAccent, // 0xFF4A90E2
        linkHover, // 0xFF4A90E2
        waveformInputFillBottom, // 0xFF5D2EA9
        alertCrimson, // 0xFFD9204C
        clipIndicator, // 0xFFD9204C
        statusGreen, // 0xFF4CAF50
        diagnosticsGood, // 0xFF4CAF50
        infoBlue, // 0xFF3A7CEA
        logOutline, // 0xFF3A7CEA
        chartBackdrop, // 0xFF2A2A44
        chartGrid, // 0xFF3D3D5C
        graphDeepBackground, // 0xFF0A0A1A
        glassFallbackLight, // 0xCCFFFFFF
        grey, // 0xFF666666
        shellGrey, // 0xFF666666
        meterSafe, // 0xFF44FF88
        meterCaution, // 0xFFFFCC44
        meterGlow, // 0xFF9932CC
        spectrumPurple, // 0xFFDA70D6
        count
    };

    namespace detail
    {
        extern std::array<juce::uint32, count> values;
    }

    /** The current value of a palette colour. Message thread. */
    inline juce::Colour get (Id id) noexcept { return juce::Colour (detail::values[(size_t) id]); }

    /** The value a palette colour holds before any theme is applied. */
    juce::Colour declaredDefault (Id id) noexcept;

    /** Whether the light-background stage is in force (the background seed is light). */
    bool isLightTheme() noexcept;

    /** Mirrors the seeds' panel-backing switch; panels that allow a backing read it at paint. */
    bool sunlightPanelBackingFlag() noexcept;

    /** Rewrites every palette colour from the seeds and their derived palette: the dark rules,
        then the alpha shades, then the light-background stage when the background seed is light.
        Called by the theme manager only. */
    void applyPaletteVariables (const ThemeSeeds& seeds, const DerivedPalette& derived);

    /** Rewrites the alpha shades from their bases (and the black that turns into the deep
        background on light themes). */
    void applyPaletteAlphaVariants (bool lightBackground);

    /** Overrides the colours that light backgrounds need: dark slate text, light surfaces and
        accent tones built from the seeds as stored. Runs inside applyPaletteVariables. */
    void applyLightBackgroundStage (const ThemeSeeds& seeds);
} // namespace Palette
