#pragma once

// One column of the loudness panel: a title over four cells (momentary, short-term and integrated
// loudness, loudness range), each a header, a number with one decimal and a unit. The column is
// given four value sources and pulls them when it refreshes: from its own 33-ms timer, or only from
// its owner once the owner takes the refreshes over (one timer per panel, not one per column).
// Texts change at most every 100 ms, and only labels whose text changed are written. Each cell
// explains its measurement in a tooltip that shows anywhere over the cell. The colours are taken
// on a theme refresh and on layout. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <array>
#include <functional>

class LoudnessQuadValueSection : public RoundedPanelBase,
                                 public juce::Timer,
                                 public Theme::ThemeRefreshable
{
public:
    using ValueSource = std::function<float()>;

    static constexpr int numCells = 4;
    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr int timerIntervalMs = 33;
    static constexpr int textRefreshIntervalMs = 100;

    static constexpr float titleFontHeight = 16.0f;
    static constexpr float headerFontHeight = 13.0f;
    static constexpr float valueFontHeight = 18.0f;
    static constexpr float unitFontHeight = 10.0f;

    /** The units' fixed grey (kept wherever it reads on the column). */
    static constexpr juce::uint32 unitTextColour = 0xFF808080;

    /** At or below this a value is shown as missing. */
    static constexpr float missingThreshold = -99.0f;
    static constexpr const char* missingText = "---";

    /** Values shown before any source has been read: momentary, short-term, integrated, range. */
    static constexpr std::array<float, numCells> startValues{ -100.0f, -100.0f, -100.0f, 0.0f };

    static constexpr std::array<const char*, numCells> headerKeys{ "loudnessmeter_momentary", "loudnessmeter_short_term", "loudnessmeter_integrated", "loudnessmeter_lra" };
    static constexpr std::array<const char*, numCells> unitKeys{ "loudnessmeter_lufs", "loudnessmeter_lufs", "loudnessmeter_lufs", "loudnessmeter_lu" };
    static constexpr std::array<const char*, numCells> cellTooltips{
        "Momentary loudness measured over 400ms window",
        "Short-term loudness measured over 3 second window",
        "Integrated loudness (gated) since last reset",
        "Loudness Range - dynamic range of the program",
    };

    /** Any source may be empty: its cell keeps the value it has. */
    LoudnessQuadValueSection (const juce::String& title, ValueSource momentary, ValueSource shortTerm, ValueSource integrated, ValueSource range);
    ~LoudnessQuadValueSection() override;

    void setTitle (const juce::String& newTitle);
    const juce::String& getTitle() const noexcept { return title; }

    /** Pulls the sources and shows their values; nothing without a parent, and at most once per
        100 ms of the millisecond counter. */
    void refreshValues();

    /** refreshValues past the 100-ms limit: a reset shows at once. */
    void refreshValuesNow();

    /** refreshValues at a given reading of the millisecond counter (it wraps at 2^32). */
    void refreshValuesAt (juce::uint32 nowMs);

    /** Title, headers and units in the current language. */
    void updateTexts();

    /** Title, headers and values in the meters' text colour, units in their grey, each made
        readable on the panels. */
    void applyColours();

    /** Takes the new theme's colours and repaints. */
    void refreshTheme() override;

    /** "---" for a missing (at or below -99) or non-finite value, else the value with one decimal
        and no sign for zero; writes the label only when the text differs from the cached one. */
    static void setValueText (juce::Label& label, juce::String& cachedText, float value);

    /** The text setValueText shows for a value. */
    static juce::String formatValue (float value);

    /** The owner refreshes the column from its own timer from now on: the column's timer stops. */
    void refreshFromOwner();

    void timerCallback() override { refreshValues(); }
    void resized() override;

    struct Layout
    {
        juce::Rectangle<int> title;
        std::array<juce::Rectangle<int>, numCells> cells, headers, values, units;
    };

    /** Title row of up to 20 px, a gap of up to 2 px, then four cells of a quarter of the rest
        (the last takes what the division leaves); in a cell a header of up to 18 px, a value of up
        to 22 px and a unit of up to 14 px. */
    static Layout computeLayout (int width, int height);

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getHeaderLabel (int cell) noexcept { return headerLabels[(size_t) cell]; }
    juce::Label& getUnitLabel (int cell) noexcept { return unitLabels[(size_t) cell]; }
    juce::Label& getValueLabel (int cell) noexcept { return valueLabels[(size_t) cell]; }
    LabelComponent& getHoverArea (int cell) noexcept { return hoverAreas[(size_t) cell]; }
    float getValue (int cell) const noexcept { return values[(size_t) cell]; }

private:
    void setUpLabel (juce::Label& label, const juce::Font& font);

    juce::String title;
    std::array<ValueSource, numCells> valueSources;
    std::array<float, numCells> values = startValues;
    juce::uint32 lastRefreshMs = 0; // 0: never
    std::array<juce::String, numCells> cachedValueTexts;

    juce::Font titleFont, headerFont, valueFont, unitFont;

    juce::Label titleLabel;
    std::array<juce::Label, numCells> headerLabels, unitLabels, valueLabels;
    std::array<LabelComponent, numCells> hoverAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessQuadValueSection)
};
